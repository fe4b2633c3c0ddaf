/*
 * Runs the equipped ability from button press to cancel. Configure picks it and ResetAbility makes
 * it ready; Use then applies it through AbilityActions and lets its parameters switch on the drain
 * and the countdown. DoUpdate advances both until Cancel or EndTime stops them. The flag used
 * stays true after a cancel, so only ResetAbility allows another use.
 */
#include "fighter/abilities/AbilityInGame.h"

#include <string>

#include "core/StaticComponents.h"
#include "core/UpdateManager.h"
#include "data/Configuration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "fighter/ArenaLinks.h"
#include "fighter/Player.h"
#include "fighter/abilities/AbilityActions.h"
#include "fighter/combat/PlayerLife.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/techniques/PlayerTechnique.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/hud/ArenaChat.h"

namespace {
// Life lost per second while an ability drains it.
constexpr float kDrain = -0.02f;
// The arena chat's code for an ability pressed while a technique runs.
constexpr int kErrorWithTechnique = 0;
}  // namespace

void AbilityInGameUI::ConfigureButton(bool enable) {
  engine::Button* button = abilityButton.Get();
  if (!button) return;
  StaticComponents* statics = StaticComponents::instance.Get();
  if (statics && statics->others) statics->others->ButtonInteractable(button, enable);
  button->SetInteractable(enable);
}

void AbilityInGameUI::UpdateTime(float value) {
  if (engine::Image* mask = sliderTimer.Get()) mask->SetFillAmount(value);
}

BaseAbility* AbilityInGame::GetAbility(int abilityId) const {
  for (const auto& a : abilityList)
    if (a && a->id == abilityId) return a.get();
  return nullptr;
}

void AbilityInGame::Configure() {
  StaticComponents* statics = StaticComponents::instance.Get();
  PlayerInfo* info = statics ? statics->playerAttributes.Get() : nullptr;
  int id = 0;
  if (info) {
    const PlayerProperties& p = info->PlayerProperties;
    // The parts are joined without separators in the order character, alternative, skin, list: 12,
    // 1, 0 and 3 give "SelectedAbility12103". Whatever writes the preference must build the same
    // key.
    const std::string key = "SelectedAbility" + std::to_string(p.selectedCharacterID) +
                            std::to_string(p.selectedAlternative) +
                            std::to_string(p.selectedCharacterSkin) +
                            std::to_string(p.selectedCharacterList);
    // A missing preference reads as 0, which means no ability; the search below never matches that
    // id.
    id = gameObject()->world().prefs().GetInt(key, 0);
    info->SetSelectedCharacterAbility(id);
  }
  for (const auto& a : abilityList)
    if (id != 0 && a && a->id == id) return Configure(a);
  if (id != 0) engine::log::Warning(engine::log::Cat("ability: no ability has the id ", id));
  abilityAvaiable = false;
  selectedAbility = nullptr;
  if (AbilityInGameUI* ui = _ui.Get()) ui->ConfigureButton(false);
}

// Shares ownership with abilityList. A null ability is accepted: it turns the button off, and
// ResetAbility then leaves it off.
void AbilityInGame::Configure(std::shared_ptr<BaseAbility> ability) {
  selectedAbility = std::move(ability);
  abilityAvaiable = selectedAbility != nullptr;
  if (AbilityInGameUI* ui = _ui.Get()) ui->ConfigureButton(abilityAvaiable);
  ResetAbility();
}

void AbilityInGame::ResetAbility() {
  if (abilityAvaiable)
    if (AbilityInGameUI* ui = _ui.Get()) ui->ConfigureButton(true);
  ResetTime();
  used = loseLife = useTimer = false;
  SwitchUpdate(false);
}

// Looked up at each call, so no pointer to a fighter that has since been removed is kept.
PlayerComponents* AbilityInGame::LocalComponents() const {
  Player* p = arenalinks::LocalPlayer();
  return p ? p->_components.Get() : nullptr;
}

void AbilityInGame::Use() {
  PlayerComponents* components = LocalComponents();
  Player* p = arenalinks::LocalPlayer();
  // The button acts only for a live fighter that is in play.
  if (!selectedAbility || !components || !p || !p->Initialized || p->isDead) return;
  PlayerTechnique* techniques = p->Techniques();
  if (techniques && techniques->OnTechnique()) {
    if (ArenaChat* chat = arenalinks::Chat()) chat->OnError(kErrorWithTechnique);
    return;
  }
  const bool cancelable = selectedAbility->Has(AbilityParam::Cancel);
  AbilityInGameUI* ui = _ui.Get();
  // A second press ends here whether or not it cancels, and the button goes off in both cases.
  if (used) {
    if (cancelable) {
      AbilityActions::CancelAbility(*selectedAbility, *components);
      Cancel();
    }
    if (ui) ui->ConfigureButton(false);
    return;
  }
  // Parameters take hold only for a use that happens.
  if (!AbilityActions::UseAbility(*selectedAbility, *components)) return;
  ConfigureParams(selectedAbility->param);
  // A cancelable ability keeps its button enabled, because the second press must be able to reach
  // the branch above.
  if (!cancelable && ui) ui->ConfigureButton(false);
  used = true;
}

// Flags are only switched on here; Cancel and ResetAbility clear them. Any entry starts the
// per-frame pass, even a lone Cancel, for which DoUpdate finds nothing to advance.
void AbilityInGame::ConfigureParams(const std::vector<AbilityParam>& param) {
  if (param.empty()) return;
  for (AbilityParam p : param) {
    if (p == AbilityParam::LoseLife) loseLife = true;
    if (p == AbilityParam::Timer) useTimer = true;
  }
  SwitchUpdate(true);
}

void AbilityInGame::Cancel() {
  loseLife = useTimer = false;
  SwitchUpdate(false);
}

void AbilityInGame::ResetTime() {
  time = 1;
  if (AbilityInGameUI* ui = _ui.Get()) ui->UpdateTime(time);
}

// The countdown's end is a whole cancel: the drain stops too, and the used ability's button
// is off, so no later press cancels it a second time.
void AbilityInGame::EndTime() {
  PlayerComponents* components = LocalComponents();
  if (selectedAbility && components) AbilityActions::CancelAbility(*selectedAbility, *components);
  // Runs even when the local fighter is gone, so the per-frame pass stops in that case too.
  Cancel();
  if (AbilityInGameUI* ui = _ui.Get()) ui->ConfigureButton(false);
}

void AbilityInGame::DoUpdate() {
  const float dt = gameObject()->world().time().deltaTime;
  if (loseLife)
    if (Player* p = arenalinks::LocalPlayer())
      if (PlayerLife* life = p->Life()) life->SmoothDecreaseLife(kDrain);
  if (!useTimer) return;
  // Time falls from 1 by timerFrequency per second: at 0.1 a frame of 0.02 s takes off 0.002, and
  // the countdown lasts about 10 s.
  time -= timerFrequency * dt;
  if (AbilityInGameUI* ui = _ui.Get()) ui->UpdateTime(time);
  // The last step can overshoot below 0, hence the <= test. EndTime removes this object from the
  // dispatcher during the dispatcher's own pass, so UpdateManager has to allow removal there.
  if (time <= 0) EndTime();
}

void AbilityInGame::SwitchUpdate(bool on) {
  // Since updating_ mirrors the registration, repeated calls neither register twice nor remove
  // twice.
  if (on == updating_) return;
  ArenaComponents* arena = ArenaComponents::Get();
  UpdateManager* dispatcher = arena ? arena->update.Get() : nullptr;
  // Leaving updating_ unchanged without a dispatcher lets a later call try again.
  if (!dispatcher) return;
  updating_ = on;
  if (on)
    dispatcher->Register(static_cast<IUpdate*>(this));
  else
    dispatcher->Remove(static_cast<IUpdate*>(this));
}

void AbilityInGame::OnDestroy() {
  // The dispatcher holds a raw pointer to this object, which would dangle if it stayed registered.
  SwitchUpdate(false);
}
