#pragma once
// The main menu's fortune wheel as a template built in code ("UI/FortuneWheelMenu": the
// turning wheel with its eight slots under a pointer, the price line, the silver-coin, advert,
// chooser and back buttons), and placing it in a scene wired to the locator's wallets and
// adverts, the scene's selection screen, reward window and advert offers, with the wheels of
// "Config/MenuWheel" (the first is the wheel shown at first).
#include <string>
#include <vector>

#include "data/FortuneWheel.h"
#include "data/LanguageRecords.h"
#include "engine/core/World.h"
#include "ui/Interfaces.h"

class AdvertisingManager;
class FortuneWheelMenu;
class MessageMenu;
class RewardWindow;
class SelectionMenu;

namespace menuwheelscreens {

inline constexpr const char* kFortuneWheelMenu = "UI/FortuneWheelMenu";
inline constexpr int kSlots = 8;

struct MenuWheelEntry {
  LanguageOptions name;
  LanguageOptions description;
  std::string icon;
  FortuneWheelObject wheel;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("description", description);
    v("icon", icon);
    v("wheel", wheel);
  }
};

struct MenuWheelData {
  TittleOptions options;                                         // the chooser's titles
  std::vector<std::string> tittle, price, spin, advert, choose;  // one per language
  std::vector<MenuWheelEntry> wheels;
  template <class V>
  void Fields(V& v) {
    v("options", options);
    v("tittle", tittle);
    v("price", price);
    v("spin", spin);
    v("advert", advert);
    v("choose", choose);
    v("wheels", wheels);
  }
};

struct SceneDialogs {
  SelectionMenu* selection = nullptr;
  MessageMenu* message = nullptr;
  RewardWindow* rewardWindow = nullptr;
  AdvertisingManager* offers = nullptr;
};

void Register(engine::World& world);
// Makes the wheel screen under parent; null (logged) when the template is missing.
FortuneWheelMenu* Add(engine::World& world, engine::Transform* parent, const SceneDialogs& dialogs);

}  // namespace menuwheelscreens
