#pragma once
// The puzzle: while the player holds enough of every piece of the puzzle layer to pay one
// set (the currency manager's default amount of each), the reward button draws one prize of
// the puzzle event by weight, pays it, and shows it in the reward window once the puzzle
// screen has closed. Pieces are spent only once a draw can be made: a prize list without a
// positive weight spends nothing (logged). The preview lists every prize and leads back.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CurrencyManager;
class MultipleImageManager;
class MultipleImageMenu;
class PuzzleMenu;
class PuzzleUI;
class RewardWindow;
struct BaseRewardItem;
struct ConfiguracaoPelquin;
struct EventProperty;

class PuzzleManager : public engine::Component {
 public:
  static constexpr const char* kPreviewTittle = "prizes";
  static constexpr const char* kPreviewDescription = "preview puzzle reward bellow!";

  engine::Ref<PuzzleMenu> _menu;
  engine::Ref<PuzzleUI> _ui;
  bool rewardAvaiable = false;
  engine::Ref<MultipleImageManager> _multipleImage;
  engine::Ref<MultipleImageMenu> _multipleMenu;
  engine::Ref<RewardWindow> _reward;
  std::shared_ptr<const EventProperty> eventProperty;
  std::vector<std::shared_ptr<BaseRewardItem>> rewardData;  // the draw's tickets
  // The locator's services, set by the screen's builder.
  std::shared_ptr<const ConfiguracaoPelquin> configuration;
  engine::Ref<CurrencyManager> currencyManager;

  void Open();
  void Configure();
  void OpenReward();
  // Draws one ticket of the prize list and pays it; false (nothing drawn) without tickets.
  bool SetReward();
  void OnReward(const std::shared_ptr<BaseRewardItem>& prize);
  void PreviewReward();

 private:
  // Every piece of the puzzle layer covers one set.
  bool CanPaySet() const;
  // The prize in the reward window, once the puzzle screen has closed.
  void ShowReward(const std::shared_ptr<BaseRewardItem>& prize);
  void BuildTickets();
  bool DrawTicket();
};
