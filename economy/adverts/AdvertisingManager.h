#pragma once
// The advert offers screen: the shared selection screen browsing money offers; confirming one
// asks in the message dialog whether to watch a video for it. A video watched to its end pays
// the offer (through Propaganda) and the dialog closes unless another video is ready.
// With no offers configured the screen offers nothing: it says adverts are not available.

#include <string>
#include <vector>

#include "data/LanguageRecords.h"
#include "economy/adverts/AdvertisingReward.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class MessageMenu;
class Propaganda;
class SelectionMenu;

class AdvertisingManager : public engine::Component, public ISelection, public ISelectionMenu {
 public:
  static constexpr const char* kWatchQuestion = "Want to watch a video to win free diamonds?";
  static constexpr const char* kNotAvailable = "Advertising not avaiable, try again later";

  engine::Ref<SelectionMenu> _selection;
  engine::Ref<MessageMenu> _message;
  engine::Ref<Propaganda> propaganda;
  LanguageOptions rewardDescription;  // "xxx" is replaced by the offer's amount
  std::vector<AdvertisingReward> rewardList;
  TittleOptions options;
  // The selection dialog's chooser id; every chooser sharing the dialog has its own.
  int id = 3;
  int index = 0;

  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void ChangeEvent(bool right) override;
  void SelectEvent() override;
  void BackEvent() override;
  void OpenSelection() override;
  void UpdateInterface() override;
  void WatchReward();
  // After a video: closes the question unless another video is ready.
  void OnRewardFinish();
  // After a video that paid: says what it paid (picture, amount, money), then asks again
  // while another video is ready.
  void OnRewardFinish(const AdvertisingReward& paid);

 private:
  bool IsRewardLoaded() const;
  void ShowMessage(const char* text, Action confirm);
};

// The advert offers as a data asset ("Config/Adverts"), with the advert window's entries.
struct AdvertisingOffers {
  LanguageOptions rewardDescription;
  std::vector<AdvertisingReward> rewardList;
  TittleOptions options;
  template <class V>
  void Fields(V& v) {
    v("rewardDescription", rewardDescription);
    v("rewardList", rewardList);
    v("options", options);
  }
};
