#pragma once
// Equipment and aura keys of a character name it by one id: the uniqueId of its
// alternative's first form. Older data may sit under the id of another form of the same
// alternative (the one the store showed when it was saved); the first read of an absent key
// looks there once, so that data already saved stays readable, and the caller rewrites it
// under the first form's id.

#include <functional>
#include <string>

struct Character;
struct ConfiguracaoPelquin;

namespace engine {
class PreferenceStore;
}

// The id of another form of the alternative whose first form is firstFormId under which key
// exists, looked up in this order: shownFormId (when it is a form of that alternative), the
// other forms by level, the beast forms; "" when none has the key or the roster does not know
// firstFormId.
std::string FindFormerFormKey(const engine::PreferenceStore& prefs,
                              const ConfiguracaoPelquin* configuration,
                              const std::string& firstFormId, const std::string& shownFormId,
                              const std::function<std::string(const std::string& id)>& key);

// The uniqueId of the first form of the alternative that holds form (a transformation or a
// beast form, or the first form itself); form's own id when the roster does not hold it.
std::string FirstFormId(const ConfiguracaoPelquin* configuration, const Character& form);
