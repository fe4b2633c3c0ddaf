#include "economy/EconomyTemplates.h"

#include "economy/AdvertisingManager.h"
#include "economy/AdvertisingWindow.h"
#include "economy/Propaganda.h"
#include "economy/RewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "ui/FlexibleWindow.h"
#include "ui/IconChooser.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiBuild.h"

using namespace engine;

namespace economytemplates {

namespace {

// The reward popup: a small panel with the reward's icon above its text.
GameObject* BuildRewardWindow(World&) {
  uibuild::Scaffold s = uibuild::MakeScaffold("RewardWindow", {300, 180});
  auto* animation = uibuild::AddScreen<MenuCharacterUpgrade>(s);
  auto* ui = s.object->AddComponent<RewardWindowUI>();
  auto* window = s.object->AddComponent<RewardWindow>();
  window->_ui = ui;
  window->_animation = animation;
  window->animationParam = s.params;
  ui->icon_image = uibuild::Picture("Icon", s.panel, {72, 72}, {0, 30});
  ui->description_text = uibuild::Label("Description", s.panel, {280, 50}, {0, -50}, 18);
  return s.object;
}

}  // namespace

void Register(World& world) {
  world.templates().Register(kRewardWindow, BuildRewardWindow);
}

AdvertScreens AddAdvertScreens(World& world, Transform* parent, Propaganda* propaganda,
                               const SceneDialogs& dialogs) {
  GameObject* object = world.CreateObject("Adverts", parent);
  AdvertScreens screens;
  screens.offers = object->AddComponent<AdvertisingManager>();
  screens.offers->_selection = dialogs.selection;
  screens.offers->_message = dialogs.message;
  screens.offers->propaganda = propaganda;
  screens.window = object->AddComponent<AdvertisingWindow>();
  screens.window->propaganda = propaganda;
  screens.window->flexibleWindow = dialogs.flexible;
  screens.window->squareWindow = dialogs.iconGrid;
  if (auto offers = world.resources().Load<AdvertisingOffers>("Config/Adverts")) {
    screens.offers->rewardDescription = offers->rewardDescription;
    screens.offers->rewardList = offers->rewardList;
    screens.offers->options = offers->options;
  }
  if (auto entries = world.resources().Load<AdvertisingWindowData>("Config/Adverts"))
    screens.window->advertsingData = entries->advertsingData;
  return screens;
}

}  // namespace economytemplates
