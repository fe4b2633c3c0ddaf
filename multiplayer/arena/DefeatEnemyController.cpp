/*
 * Pays out a kill by the own player, moves the kill table on one step and shows the banner.
 * OnDefeatPlayer drives it inside one group of preference writes, so the rewards are saved
 * together or not at all. defeatCount is the shared state: payment, banner texts and effect read
 * the step it points to, and it may advance only after them. BuildKillBanner creates the panel and
 * wires the services; the own-fighter callbacks and the match score are wired elsewhere.
 */
#include "multiplayer/arena/DefeatEnemyController.h"

#include "core/SoundManager.h"
#include "core/StaticComponents.h"
#include "data/Roster.h"
#include "economy/money/Dinheiro.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelTween.h"
#include "engine/ui/Text.h"
#include "social/Experience.h"
#include "social/MissionScoreManager.h"
#include "social/RankingCharacter.h"
#include "social/ranking/RankingScore.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

namespace {

// Empty entries in a reward list are skipped.
void Pay(const std::vector<std::shared_ptr<BaseRewardItem>>& rewards) {
  for (const auto& reward : rewards)
    if (reward) reward->GetReward("");
}

}  // namespace

// Null for a count outside the table, which covers an empty table. The pointer goes into
// defeatConfig and is valid as long as that list is not changed.
const KillProps* DefeatEnemyController::CurrentStep() const {
  if (defeatCount < 0 || static_cast<size_t>(defeatCount) >= defeatConfig.size()) return nullptr;
  return &defeatConfig[static_cast<size_t>(defeatCount)];
}

void DefeatEnemyController::OnDefeatPlayer() {
  auto group = gameObject()->world().prefs().Begin();
  if (experience) experience->SetPlayerExperience();
  // The result is kept because defeatCount has moved on by the time the banner is decided.
  const bool hasStep = ConfigureDefeatScreen();
  if (const Character* character = ownCharacter ? ownCharacter() : nullptr) {
    if (ranking) ranking->IncreaseRank(Rank::Kill);
    if (missionScore) missionScore->AddScore(character->isBeast, character->uniqueId);
    if (rankingScore) rankingScore->currentCharacter = character->uniqueId;
  }
  // Still the step that was just paid, since the count is raised below. The effect needs both
  // callbacks set and a living fighter.
  if (const KillProps* step = CurrentStep())
    if (playOwnEffect && ownFighterAlive && ownFighterAlive()) playOwnEffect(step->effect);
  IncreaseDefeatCount();
  IncreaseTotalDefeat();
  if (rankingScore) rankingScore->IncreaseScore();
  if (!group.Commit()) engine::log::Error("a kill's rewards could not be saved; none were kept");
  // While a banner is running its texts have already been replaced above, so a second fade is not
  // started. The flag is cleared by the callback given to FadeIn.
  if (!hasStep || isPlayingAnimation) return;
  isPlayingAnimation = true;
  engine::Ref<DefeatEnemyController> self(this);
  FadeIn(1, {[self] {
           if (self) self->isPlayingAnimation = false;
         }});
}

bool DefeatEnemyController::ConfigureDefeatScreen() {
  // Paid before the step is looked up, so a map's rewards do not depend on the kill table.
  Pay(mapRewards);
  const KillProps* step = CurrentStep();
  if (!step) return false;
  Pay(step->reward);
  Dinheiro* wallet = dinheiroManager ? dinheiroManager->GetDinheiro(step->dinheiroType) : nullptr;
  // Without a matching wallet the icon is set to null, so it does not keep the currency of an
  // earlier kill. The value text below is emptied in the same way when the step has no reward.
  if (defeatDiamondImg)
    SetSprite(defeatDiamondImg.Get(), wallet ? LoadSprite(wallet->dinheiroDiamondIcon) : nullptr);
  if (defeatMessageTxt) defeatMessageTxt->SetText(step->killMessage);
  const BaseRewardItem* first = step->reward.empty() ? nullptr : step->reward.front().get();
  if (defeatValueTxt) defeatValueTxt->SetText(first ? first->Name() : std::string());
  if (!step->killSound.empty() && soundManager)
    soundManager->PlaySound(
        gameObject()->world().resources().Load<engine::AudioClip>(step->killSound));
  return true;
}

void DefeatEnemyController::IncreaseDefeatCount() {
  const int steps = static_cast<int>(defeatConfig.size());
  // With three steps the count runs 0, 1, 2 and back to 0. The size is converted to int first: for
  // an empty table steps - 1 is then -1 and the count stays 0, where an unsigned size would wrap
  // to a huge number.
  defeatCount = defeatCount < steps - 1 ? defeatCount + 1 : 0;
}

DefeatEnemyController* BuildKillBanner(engine::World& world, engine::RectTransform* parent,
                                       const StaticComponents* locator) {
  engine::RectTransform* banner = uibuild::Rect("KillBanner", parent, {360, 64}, {0, 150});
  banner->gameObject()->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.55f};
  auto* tween = banner->gameObject()->AddComponent<engine::PanelTween>();
  // The panel starts in its hidden state, until the first kill fades it in.
  tween->SetState(false);
  auto* controller = banner->gameObject()->AddComponent<DefeatEnemyController>();
  controller->tween = tween;
  controller->defeatDiamondImg = uibuild::Picture("Icon", banner, {40, 40}, {-150, 0});
  controller->defeatMessageTxt = uibuild::Label("Message", banner, {280, 30}, {20, 12}, 20);
  controller->defeatValueTxt = uibuild::Label("Value", banner, {280, 22}, {20, -16}, 15);
  // Reward names are shown literally, so markup characters in a name are not read as formatting.
  controller->defeatValueTxt->richText = false;
  // If the asset cannot be loaded the table stays empty, and kills are still paid and counted,
  // without a banner.
  if (auto streaks = world.resources().Load<KillStreaks>("Config/KillStreaks"))
    controller->defeatConfig = streaks->defeatConfig;
  // With no locator these references stay empty, and OnDefeatPlayer skips what each would have
  // done. mapRewards comes later, from ArenaConfig::SetArenaConfig.
  if (locator) {
    controller->experience = locator->experienceComponents;
    controller->dinheiroManager = locator->dinheiroManager;
    controller->ranking = locator->ranking;
    controller->missionScore = locator->MissionScore;
    controller->soundManager = locator->soundManager;
  }
  return controller;
}
