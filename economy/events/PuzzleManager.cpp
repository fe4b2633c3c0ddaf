/*
 * Runs the puzzle's prize draw between the menu, the board's UI and the currency manager. Open
 * refreshes the board and the reward button; a press goes through the menu back to OpenReward,
 * which spends one set, pays the prize and shows it. The event is loaded on demand, so the draw
 * and the preview also work before Open has found it.
 */
#include "economy/events/PuzzleManager.h"

#include "data/Configuration.h"
#include "data/Events.h"
#include "economy/events/PuzzleMenu.h"
#include "economy/events/PuzzleUI.h"
#include "economy/money/CurrencyManager.h"
#include "economy/rewards/RewardWindow.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "ui/IconChooser.h"
#include "ui/NotSaved.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

void PuzzleManager::Open() {
  // Runs before the event is checked, so counts and button are refreshed even when no event is
  // configured.
  Configure();
  eventProperty = configuration ? configuration->EventProperty : nullptr;
  if (!eventProperty) return lg::Error("puzzle: no puzzle event is configured");
  if (_ui) _ui->ConfigureDescription(*eventProperty);
}

// With a default amount of 1, holdings of 3, 1 and 0 fail at the last piece. The any flag makes a
// layer without pieces count as not payable.
bool PuzzleManager::CanPaySet() const {
  if (!currencyManager) return false;
  bool any = false;
  for (const CurrencyData& cell : currencyManager->data) {
    if (cell.Layer() != kPuzzleLayer) continue;
    if (cell.GetValue() < currencyManager->defaultValue) return false;
    any = true;
  }
  return any;
}

void PuzzleManager::Configure() {
  if (_ui) _ui->Configure();
  rewardAvaiable = CanPaySet();
  if (!_ui) return;
  engine::Ref<PuzzleMenu> menu = _menu;
  _ui->ConfigureRewardButton(rewardAvaiable ? Action([menu] {
    if (menu) menu->OpenReward();
  })
                                            : Action());
}

void PuzzleManager::BuildTickets() {
  rewardData.clear();
  if (!eventProperty) return;
  // Each prize is entered as often as its weight: weights 3 and 1 make four tickets, so the first
  // prize has three chances in four. A weight of zero or less adds none.
  for (const FortuneWheelItem& item : eventProperty->reward)
    if (item.reward)
      for (int i = 0; i < item.probability; ++i) rewardData.push_back(item.reward);
}

void PuzzleManager::OpenReward() {
  if (!rewardAvaiable || !currencyManager) return;
  if (!eventProperty) eventProperty = configuration ? configuration->EventProperty : nullptr;
  BuildTickets();
  if (rewardData.empty()) {
    lg::Error("puzzle: no prize has a positive weight; no piece is spent");
    return;
  }
  // Drawn before anything is spent, so an empty ticket list has already returned above.
  const std::shared_ptr<BaseRewardItem> prize =
      rewardData[size_t(engine::Random::Range(0, int(rewardData.size())))];
  // Spending the set and paying the prize belong to one group, and the prize is shown only after
  // the commit succeeds.
  auto group = engine::World::Current().prefs().Begin();
  if (!currencyManager->DecreaseByLayer(kPuzzleLayer)) return ShowNotSaved();
  if (prize) prize->GetReward("");
  if (!group.Commit()) return ShowNotSaved();
  ShowReward(prize);
  // Recomputes rewardAvaiable from the reduced counts; otherwise the button would keep its action
  // after the last set is spent.
  Configure();
}

// Unlike OpenReward, this spends no pieces and does not look at rewardAvaiable.
bool PuzzleManager::SetReward() {
  BuildTickets();
  return DrawTicket();
}

bool PuzzleManager::DrawTicket() {
  if (rewardData.empty()) return false;
  OnReward(rewardData[size_t(engine::Random::Range(0, int(rewardData.size())))]);
  return true;
}

void PuzzleManager::OnReward(const std::shared_ptr<BaseRewardItem>& prize) {
  if (!prize) return;
  auto group = engine::World::Current().prefs().Begin();
  prize->GetReward("");
  if (!group.Commit()) return ShowNotSaved();
  ShowReward(prize);
}

void PuzzleManager::ShowReward(const std::shared_ptr<BaseRewardItem>& prize) {
  if (!prize) return;
  engine::Ref<RewardWindow> window = _reward;
  // The window is filled now but opens only from the menu's close callback, or at once when there
  // is no menu.
  if (window) window->Configure(LoadSprite(prize->resourcePath), prize->name, nullptr);
  auto show = [window] {
    if (window) window->Open(true, nullptr);
  };
  if (_menu)
    _menu->Close(show);
  else
    show();
}

void PuzzleManager::PreviewReward() {
  if (!eventProperty) eventProperty = configuration ? configuration->EventProperty : nullptr;
  std::vector<RewardArt> rows;
  // Lists a prize once whatever its weight, even one with weight 0 that can't be drawn.
  if (eventProperty)
    for (const FortuneWheelItem& item : eventProperty->reward)
      if (item.reward)
        rows.emplace_back(LoadSprite(item.reward->resourcePath), item.reward->Description());
  if (_multipleImage) _multipleImage->SetFeedback(rows);
  engine::Ref<MultipleImageMenu> popup = _multipleMenu;
  engine::Ref<PuzzleMenu> menu = _menu;
  // The way back: the popup closes first, and its close callback reopens the puzzle, which
  // refreshes the board again.
  if (popup)
    popup->Configure(kPreviewTittle, kPreviewDescription, [popup, menu] {
      if (popup)
        popup->Close([menu] {
          if (menu) menu->Open();
        });
    });
  auto show = [popup] {
    if (popup) popup->Open(nullptr);
  };
  if (_menu)
    _menu->Close(show);
  else
    show();
}
