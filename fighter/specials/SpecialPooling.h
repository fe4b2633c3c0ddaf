#pragma once
// The arena's pool of special objects, one list per special type, each made from that
// type's template. An object is free when its `enable` is false; the first free one in
// creation order is reused, and a new one is made when none is free. Objects are never
// destroyed in a match. A type with no template is logged and spawns nothing.
//
// Spawn: attached or placed, configured (shot, look, layer), activated, moving under the
// arena's dispatcher when the special moves, and with its timed end when it has one. End:
// the end callback, the end effect (the special's own, else the arena's default explosion),
// then the return: trigger on again, detached from its fighter, off the dispatcher, routines
// stopped, inactive, free.
// The timed end calls its callback after the return.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}
enum class SpecialType;
struct SpecialProperty;
struct SpecialInstantiateData;
class SpecialComponents;
class EffectObject;

struct SpecialObjectData {
  SpecialType type{};
  std::string specialObject;  // template path
  SpecialType Type() const { return type; }
  const std::string& Object() const { return specialObject; }
};

struct SpecialinstantiatedConfig {
  SpecialType type{};
  std::vector<engine::Ref<SpecialComponents>> data;
  const std::vector<engine::Ref<SpecialComponents>>& Data() const { return data; }
};

class SpecialPooling : public engine::Component {
 public:
  using Callback = std::function<void(SpecialComponents*)>;

  engine::Ref<EffectObject> currentEffect;
  // By position: the entry at a type's value serves that type.
  std::vector<SpecialObjectData> specialObjectData;
  std::vector<SpecialinstantiatedConfig> instantiatedList;

  SpecialComponents* DoSpecial(engine::Transform* playerTransform, bool useTransformationColor,
                               int essence, const SpecialInstantiateData& instantiateData,
                               const SpecialProperty& property, bool fromProxy, int playerNetworkId,
                               float direction, float playerPower, int senderLayer,
                               int64_t instanceId, Callback finishCallback);
  // A free object of the type, made when none is free; null for a type without a template.
  SpecialComponents* GetSpecial(SpecialType type);
  SpecialComponents* CreateSpecial(SpecialType type);
  // The end with its effect.
  void DisableSpecial(engine::Vector2 atPosition, const SpecialProperty& property,
                      engine::GameObject* specialObject, bool hitPlayer,
                      SpecialComponents* components);
  // The return at once, without effect or callback; an attached object is detached first.
  void DisableSpecial(engine::GameObject* specialObject, SpecialComponents* components);
  // The return at once of every object in use attached under the fighter (its death or its
  // leave), so that none goes down with the fighter's objects.
  void ReleaseAttached(const engine::Transform* fighter);
  engine::RoutineHandle DisableByTime(const SpecialProperty& property,
                                      SpecialComponents* components, Callback onFinishEvent);
  // Objects in use now, of every type.
  int ActiveCount() const;

 private:
  static engine::Routine TimedEnd(engine::Ref<SpecialPooling> self, const SpecialProperty* property,
                                  engine::Ref<SpecialComponents> components, Callback onFinish);
  // The special's end effect at `at`, or the default explosion when it has none and fallback.
  void ShowEndEffect(const SpecialProperty& property, engine::Vector2 at,
                     SpecialComponents& components, bool fallback);
};
