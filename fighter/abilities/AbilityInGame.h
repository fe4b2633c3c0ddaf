#pragma once
// The ability button of the local fighter in a match, and the arena's list of every ability.
// Per life: ready (the button enabled when an ability is equipped) → used once (the button
// disabled unless a second press cancels it; a life drain and a countdown run as the ability
// says) → cancelled by that press or by the countdown's end → ready again after a death.
// The countdown and the drain run in the arena's per-frame pass while either is on.
//
// The equipped ability is read from the preference "SelectedAbility" followed by the
// selected list, character, alternative and skin in decimal; an id no ability has counts as
// none.

#include <memory>
#include <vector>

#include "core/Dispatch.h"
#include "data/Abilities.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class PlayerComponents;

class AbilityInGameUI : public engine::Component {
 public:
  engine::Ref<engine::Button> abilityButton;
  engine::Ref<engine::Image> sliderTimer;  // its fill shows the countdown

  void ConfigureButton(bool enable);
  void UpdateTime(float time);
};

class AbilityInGame : public engine::Component, public IUpdate {
 public:
  engine::Ref<AbilityInGameUI> _ui;
  std::vector<std::shared_ptr<BaseAbility>> abilityList;
  std::shared_ptr<BaseAbility> selectedAbility;
  bool abilityAvaiable = false;
  bool used = false;
  bool loseLife = false;
  bool useTimer = false;
  float time = 1;
  float timerFrequency = 0.1f;

  // The first ability with that id, or null.
  BaseAbility* GetAbility(int abilityId) const;
  // Reads the equipped ability of the player's selection.
  void Configure();
  void Configure(std::shared_ptr<BaseAbility> ability);
  void Use();
  void ResetAbility();
  void Cancel();
  void ConfigureParams(const std::vector<AbilityParam>& param);
  void ResetTime();
  void EndTime();
  void DoUpdate() override;
  void OnDestroy() override;

 private:
  PlayerComponents* LocalComponents() const;
  void SwitchUpdate(bool on);
  bool updating_ = false;
};
