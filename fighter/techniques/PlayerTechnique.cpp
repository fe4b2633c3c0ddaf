/*
 * Turns a press of the use button into a running technique and later brings the fighter back to
 * rest. UseTechnique checks the selected entry, counts the use and reaches ExecuteTechnique,
 * either at once or through PreloadTechnique and a waiting routine; ExecuteTechnique charges the
 * energy and decides how long the technique stays current. A non-null currentTechnique marks a
 * running technique: it turns the next press into a cancel and feeds the readiness that
 * OnChangeTechnique works out for the buttons. Configure has to fill the list first, since with an
 * empty one presses and switches do nothing.
 */
#include "fighter/techniques/PlayerTechnique.h"

#include <algorithm>

#include "data/Techniques.h"
#include "engine/core/GameObject.h"
#include "fighter/ArenaLinks.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/abilities/PlayerAbility.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/effects/PlayerEffect.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/techniques/TechniqueActions.h"
#include "fighter/techniques/TechniqueIngameManager.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/hud/ArenaChat.h"
#include "multiplayer/hud/HUD.h"

namespace {
constexpr const char* kDisableTechniqueTime = "DisableTechniqueTime";
// The arena chat's code for a technique that cannot go with the ability in use.
constexpr int kErrorWithAbility = 1;
}  // namespace

void PlayerTechnique::Configure(std::vector<Technique_> techniques) {
  techniqueList.clear();
  // Null entries are dropped here, so the other methods can dereference whatever the list holds
  // without a check.
  for (Technique_& t : techniques)
    if (t) techniqueList.push_back(std::move(t));
  index = 0;
  if (TechniqueIngameManager* buttons = arenalinks::TechniqueButtons())
    buttons->Configure(techniqueList);
}

const BaseTechniqueProperty* PlayerTechnique::Selected() const {
  if (techniqueList.empty()) return nullptr;
  // The index is public, so it is clamped before use: with three techniques an index of 5 picks
  // entry 2 and -1 picks entry 0.
  return techniqueList[size_t(std::clamp<int>(index, 0, int(techniqueList.size()) - 1))].get();
}

void PlayerTechnique::ChangeTechnique() {
  if (techniqueList.empty()) return;
  // With three techniques the index runs 0, 1, 2, 0. With one it stays 0, and the readiness is
  // still refreshed.
  index = index + 1 >= int(techniqueList.size()) ? 0 : index + 1;
  OnChangeTechnique();
}

void PlayerTechnique::OnChangeEnergy() {
  if (!techniqueList.empty()) OnChangeTechnique();
}

UsageControl<const BaseTechniqueProperty*>& PlayerTechnique::GetUsedTechnique(
    const BaseTechniqueProperty& technique) {
  // Counters are matched by id, not by address, so another record with the same id shares the
  // count already run up.
  for (auto& used : usedData)
    if (used.Object && used.Object->id == technique.id) return used;
  usedData.emplace_back(&technique);
  // The reference points into the vector, so it holds only until a look-up of another technique
  // adds an entry.
  return usedData.back();
}

void PlayerTechnique::OnChangeTechnique() {
  baseTechnique = Selected();
  const BaseTechniqueProperty* t = baseTechnique;
  ::Player* p = _player.Get();
  if (!t || !p) return;
  PlayerAttributes* attributes = p->Attributes();
  ArenaConfig* arena = arenalinks::Config();
  // Each step can only turn readiness off. A technique without beastPermission is blocked while
  // the fighter is a beast, and one without onBeastMode is blocked in an arena with beastMode set.
  bool ready = t->beastPermission || !(attributes && attributes->IsBeast());
  ready = ready && (t->onBeastMode || !(arena && arena->beastMode));
  // While a technique runs, the selected one shows ready only if it can be cancelled itself and is
  // not a different technique of the running one's type. The running technique passes the type
  // test against itself, so a cancellable one keeps its button enabled for the cancelling press.
  if (ready && currentTechnique)
    ready = !(t->id != currentTechnique->id && t->type == currentTechnique->type) &&
            t->canCancelTechnique;
  // With maxTimes 2 the counts 0 and 1 pass and 2 blocks. Unlimited techniques never get a
  // counter.
  if (ready && !t->isUnlimitedUse) ready = GetUsedTechnique(*t).Value < t->maxTimes;
  ready = ready && p->Energy() >= t->mp;
  UpdateTechniqueUI(t, ready);
}

void PlayerTechnique::UpdateTechniqueUI(const BaseTechniqueProperty* technique, bool readyToUse) {
  if (!technique) return;
  if (TechniqueIngameManager* buttons = arenalinks::TechniqueButtons())
    buttons->UpdateTechnique(*technique, readyToUse);
}

void PlayerTechnique::UseTechnique() {
  const BaseTechniqueProperty* t = Selected();
  ::Player* p = _player.Get();
  if (!t || !p) return;
  PlayerComponents* components = p->_components.Get();
  PlayerAbility* ability = components ? components->playerAbility.Get() : nullptr;
  // This test comes before the cancel below, so during an ability a selected technique that cannot
  // be combined with it blocks the cancelling press too.
  if (!t->combineWithAbility && ability && ability->usingAbility) {
    if (ArenaChat* chat = arenalinks::Chat()) chat->OnError(kErrorWithAbility);
    return;
  }
  // A press while a technique runs cancels it, at its price once more (never below empty),
  // whatever the selected technique's limit.
  if (currentTechnique) {
    // With an mp of 3 and 10 energy, the start leaves 7 and this cancel leaves 4.
    if (PlayerEnergize* energy = p->_energize.Get()) energy->IncreaseEnergy(-currentTechnique->mp);
    CancelTechnique();
    return;
  }
  // Only a press that passes the energy check counts as a use.
  UsageControl<const BaseTechniqueProperty*>* used =
      t->isUnlimitedUse ? nullptr : &GetUsedTechnique(*t);
  if (used && used->Value >= t->maxTimes) return;
  if (p->Energy() < t->mp) return;
  // The use is counted at the press, while the energy is taken later in ExecuteTechnique, so with
  // a delay the two happen at different times.
  if (used) used->Increase();
  if (t->delayBeforeExecute)
    PreloadTechnique(*t);
  else
    ExecuteTechnique(*t);
}

void PlayerTechnique::PreloadTechnique(const BaseTechniqueProperty& technique) {
  ::Player* p = _player.Get();
  if (!p) return;
  p->StopMoving();
  p->DoAnimation(technique.animationHash);
  p->onTechniqueCallback = true;
  if (technique.effectOnStart && technique.effectStart)
    if (PlayerEffect* effect = p->EffectManager()) effect->DoEffect(*technique.effectStart);
  // Held as a shared pointer, so a list changed meanwhile leaves the routine a live record.
  for (const Technique_& owned : techniqueList)
    if (owned.get() == &technique) StartRoutine(TechniqueTime(this, owned));
}

engine::Routine PlayerTechnique::TechniqueTime(engine::Ref<PlayerTechnique> self,
                                               Technique_ technique) {
  co_await engine::WaitForSeconds{technique->beforeDelay};
  PlayerTechnique* t = self.Get();
  if (!t) co_return;
  // The energy and the limit are not checked again after the wait; the checks made at the press
  // stand.
  t->ExecuteTechnique(*technique);
  t->OnFinishTechnique();
}

void PlayerTechnique::ExecuteTechnique(const BaseTechniqueProperty& technique) {
  ::Player* p = _player.Get();
  if (!p) return;
  // Set before the action runs, so OnTechnique() is already true for code that DoTechnique
  // reaches.
  currentTechnique = &technique;
  // A refused start leaves nothing current, so the next press starts afresh.
  if (!TechniqueActions::DoTechnique(technique, p, true)) {
    currentTechnique = nullptr;
    p->onTechniqueCallback = false;
    return;
  }
  if (PlayerEnergize* energy = p->_energize.Get()) energy->IncreaseEnergy(-technique.mp);
  // This branch comes first, so a cancellable technique gets no timer even if disableAfterExecute
  // is set. It stays current until a press cancels it.
  if (technique.canCancelTechnique) {
    UpdateTechniqueUI(&technique, p->Energy() >= technique.mp);
    return;
  }
  if (technique.disableAfterExecute) {
    // The button shown may belong to another selection than the running technique, so the selected
    // one is greyed when known.
    UpdateTechniqueUI(baseTechnique ? baseTechnique : &technique, false);
    // The routine is started under a fixed name and the previous one stopped first; otherwise an
    // older timer would run out early and end the technique started after it.
    StopRoutine(kDisableTechniqueTime);
    StartRoutine(DisableTechniqueTime(this, technique.afterDelay), kDisableTechniqueTime);
    return;
  }
  // Neither cancellable nor timed, the technique is over as soon as it has acted, so nothing stays
  // current.
  UpdateTechniqueUI(&technique, p->Energy() >= technique.mp);
  p->onTechniqueCallback = false;
  currentTechnique = nullptr;
}

engine::Routine PlayerTechnique::DisableTechniqueTime(engine::Ref<PlayerTechnique> self,
                                                      float seconds) {
  if (HUD* hud = arenalinks::Hud()) hud->ConfigureTimer(seconds);
  self->afterTimer = true;
  co_await engine::WaitForSeconds{seconds};
  // The component may be gone after the wait, so the reference is resolved again before it is
  // touched.
  PlayerTechnique* t = self.Get();
  if (!t) co_return;
  t->afterTimer = false;
  // A press may have ended the technique before the timer ran out, in which case there is nothing
  // left to cancel.
  if (t->currentTechnique) t->CancelTechnique();
}

void PlayerTechnique::OnFinishTechnique() {
  ::Player* p = _player.Get();
  if (!p) return;
  p->onTechniqueCallback = false;
  BasePlayerMovement* movement = p->_movement.Get();
  // A direction still held takes over from the idle animation.
  if (movement && movement->ResumeHeldDirection()) return;
  p->DoIdleAnimation();
}

bool PlayerTechnique::CancelTechnique() {
  if (const BaseTechniqueProperty* t = currentTechnique) {
    // Cleared before the effects are undone and before the refresh below, which would otherwise
    // judge the selected technique against one that has ended.
    currentTechnique = nullptr;
    TechniqueActions::CancelTechnique(*t, _player.Get(), true);
  }
  OnChangeTechnique();
  return true;
}

void PlayerTechnique::OnInstanceDeath() {
  if (afterTimer) {
    StopRoutine(kDisableTechniqueTime);
    afterTimer = false;
  }
  if (HUD* hud = arenalinks::Hud()) hud->ResetTimer();
}
