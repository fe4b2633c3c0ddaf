/*
 * Lets the player pick a kind of money from a grid, asks whether to watch a video for it and pays
 * the wallet once the video is watched. RequestWindow shows the grid, whose choice goes to
 * OnSelect, while RequestAdvertising skips the grid when a video is ready. Both hand an entry to
 * OpenAdvertisingWindow, which requests a video with no reward attached, so the paying is left to
 * GetReward. The lambdas hold a Ref and test it before use, because they can run after the window
 * is gone.
 */
#include "economy/adverts/AdvertisingWindow.h"

#include "economy/adverts/Propaganda.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "ui/FlexibleWindow.h"
#include "ui/IconChooser.h"
#include "ui/UiSupport.h"

namespace {

// The scene's advert window, kept once found.
struct AdvertisingWindowRegistry : engine::WorldService {
  explicit AdvertisingWindowRegistry(engine::World&) {}
  engine::Ref<AdvertisingWindow> instance;
};

}  // namespace

SpritePtr AdvertisingWindow::Advertising::Icon() const {
  return LoadSprite(icon);
}

AdvertisingWindow* AdvertisingWindow::instance() {
  engine::World* w = engine::World::CurrentOrNull();
  if (!w) return nullptr;
  auto& registry = w->Service<AdvertisingWindowRegistry>();
  // An empty Ref means either the first call or that the kept window was destroyed, so both cases
  // search the world again.
  if (!registry.instance) registry.instance = w->FindObjectOfType<AdvertisingWindow>(true);
  return registry.instance.Get();
}

void AdvertisingWindow::OnDestroy() {
  // Only the registered window clears the entry; destroying a second one leaves the kept reference
  // alone.
  if (auto* registry = gameObject()->world().FindService<AdvertisingWindowRegistry>())
    if (registry->instance.Get() == this) registry->instance.Reset();
}

FlexibleWindow* AdvertisingWindow::Flexible() const {
  return flexibleWindow ? flexibleWindow.Get() : FlexibleWindow::instance();
}

MultipleSquareWindow* AdvertisingWindow::Grid() const {
  return squareWindow ? squareWindow.Get() : MultipleSquareWindow::instance();
}

bool AdvertisingWindow::IsRewardLoaded() const {
  return propaganda && propaganda->IsRewardLoaded();
}

void AdvertisingWindow::RequestWindow() {
  MultipleSquareWindow* grid = Grid();
  if (!grid) {
    engine::log::Error("advert window: the scene has no icon grid");
    return;
  }
  engine::Ref<AdvertisingWindow> self(this);
  grid->ConfigureUI(Hooks().Translate("reward"));
  grid->OverrideSettings(4, 60, 60, nullptr);
  grid->RequestWindow(
      advertsingData,
      [self](int index) {
        if (self) self->OnSelect(index);
      },
      [self] {
        if (self) self->OnCloseEvent();
      });
  if (propaganda) propaganda->RequestBanner(true, true);
}

void AdvertisingWindow::RequestAdvertising(DinheiroType type) {
  // With no video ready the asked-for kind is dropped and the player gets the whole grid instead.
  if (!IsRewardLoaded()) return RequestWindow();
  const Advertising* entry = GetAdvertising(type);
  if (!entry) return;
  if (FlexibleWindow* flexible = Flexible()) flexible->Clear();
  OpenAdvertisingWindow(*entry);
}

const AdvertisingWindow::Advertising* AdvertisingWindow::GetAdvertising(DinheiroType type) const {
  // The first entry of a kind wins if the list holds duplicates. The pointer leads into
  // advertsingData, so it must not be kept across a change of that list.
  for (const auto& entry : advertsingData)
    if (entry.type == type) return &entry;
  return nullptr;
}

void AdvertisingWindow::OnSelect(int index) {
  if (index < 0 || static_cast<size_t>(index) >= advertsingData.size()) {
    engine::log::Error(engine::log::Cat("advert window: no entry ", index));
    return;
  }
  FlexibleWindow* flexible = Flexible();
  if (!flexible) return;
  engine::Ref<AdvertisingWindow> self(this);
  if (IsRewardLoaded()) {
    flexible->Clear();
    OpenAdvertisingWindow(advertsingData[static_cast<size_t>(index)]);
    return;
  }
  // Choosing an entry without a loaded video gives a notice, and its action reopens the grid.
  flexible->OnRequestNotice(
      Hooks().Translate("error"), Hooks().Translate(kNotAvailable),
      [self] {
        if (self) self->RequestWindow();
      },
      nullptr);
}

void AdvertisingWindow::OpenAdvertisingWindow(const Advertising& entry) {
  FlexibleWindow* flexible = Flexible();
  if (!flexible) return;
  engine::Ref<AdvertisingWindow> self(this);
  engine::Ref<FlexibleWindow> window(flexible);
  const Advertising chosen = entry;  // the list may change before the player answers
  // The grid is requested from Close's callback rather than straight after it, so the question
  // window goes first. The close button and the finished video share this path.
  auto backToGrid = [self, window] {
    if (self && window)
      window->Close([self] {
        if (self) self->RequestWindow();
      });
  };
  flexible->ExternalOpen([self, window, chosen, backToGrid] {
    if (!self || !window) return;
    window->ConfigureTittle("rewarded video");
    window->Clear();
    window->textComponent = window->RequestElement<FlexibleText>(FlexibleTextSettings(kQuestion));
    window->backgroundOffset = {0, 30};
    window->Configure(275);
    window->ConfigureFlexibleButton({FlexibleButtonData(
        "Watch",
        [self, chosen, backToGrid] {
          if (!self || !self->propaganda) return;
          engine::Ref<AdvertisingWindow> owner = self;
          // RequestRewarded passes no reward to Propaganda, which therefore pays nothing itself.
          // Switching to ShowRewarded with a reward would pay twice, as GetReward already pays
          // here.
          self->propaganda->RequestRewarded([owner, chosen, backToGrid] {
            if (!owner) return;
            owner->GetReward(chosen);
            // While another video is loaded the question stays open, so the player can watch
            // again.
            if (!owner->IsRewardLoaded()) backToGrid();
          });
        },
        true)});
    window->ConfigureCloseButton(backToGrid);
  });
}

void AdvertisingWindow::GetReward(const Advertising& entry) {
  DinheiroManager* money = propaganda ? propaganda->dinheiroManager.Get() : nullptr;
  Dinheiro* wallet = money ? money->GetDinheiro(entry.type) : nullptr;
  // A wallet can only be reached through propaganda, so passing this check also means propaganda
  // is set for the Payout call below.
  if (!wallet) {
    engine::log::Error("advert window: no wallet to pay " + entry.name + " into");
    return;
  }
  wallet->Adicionar(propaganda->Payout(entry.amount), true);
}

void AdvertisingWindow::OnCloseEvent() {
  if (propaganda) propaganda->RequestBanner(false, true);
}

void HideBanner::Start() {
  // IsShowBanner acts on the top banner, so the bottom one that RequestWindow asks for is not
  // addressed here.
  if (propaganda) propaganda->IsShowBanner(false);
}
