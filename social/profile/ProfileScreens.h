#pragma once
// The profile screen as a template built in code ("UI/PlayerProfileMenu": tabs, the profile
// sub-page with name, tag and experience block, the sub-page with the change buttons, the
// close button), and placing it in a scene wired to the locator's services and the scene's
// input and message dialogs, with the form, prompts and limits of "Config/Profile" and the
// words of "Config/AvoidWords".
#include <string>
#include <vector>

#include "core/backend/PHPForms.h"
#include "engine/core/World.h"

class InputMenu;
class MessageMenu;
class PlayerProfileMenu;

namespace profilescreens {

inline constexpr const char* kProfileMenu = "UI/PlayerProfileMenu";

// The editor data of the profile ("Config/Profile").
struct ProfileData {
  ComplexPHPForm form;
  // The prompts of the change dialogs, one per language (English first).
  std::vector<std::string> nameTittle, nameDescription;
  std::vector<std::string> tagTittle, tagDescription;
  int nameMinLetters = 3, nameMaxLetters = 16;
  int tagMinLetters = 3, tagMaxLetters = 4;
  template <class V>
  void Fields(V& v) {
    v("form", form);
    v("nameTittle", nameTittle);
    v("nameDescription", nameDescription);
    v("tagTittle", tagTittle);
    v("tagDescription", tagDescription);
    v("nameMinLetters", nameMinLetters);
    v("nameMaxLetters", nameMaxLetters);
    v("tagMinLetters", tagMinLetters);
    v("tagMaxLetters", tagMaxLetters);
  }
};

void Register(engine::World& world);
// Makes the screen under parent; null (logged) when the template is missing.
PlayerProfileMenu* Add(engine::World& world, engine::Transform* parent, InputMenu* input,
                       MessageMenu* message);

}  // namespace profilescreens
