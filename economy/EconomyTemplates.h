#pragma once
// The economy's screens as templates built in code and registered under their resource
// paths: the reward popup, the advert offers screen and the advert window.
#include "engine/core/World.h"

class AdvertisingManager;
class AdvertisingWindow;
class FlexibleWindow;
class MessageMenu;
class MultipleSquareWindow;
class Propaganda;
class SelectionMenu;

namespace economytemplates {

inline constexpr const char* kRewardWindow = "UI/RewardWindow";

// Registers every template of the economy in the world (again is harmless).
void Register(engine::World& world);

// The advert offers screen and the advert window of a scene, on one object under parent,
// wired to the scene's shared dialogs, with the offers and entries of "Config/Adverts".
struct AdvertScreens {
  AdvertisingManager* offers = nullptr;
  AdvertisingWindow* window = nullptr;
};
struct SceneDialogs {
  SelectionMenu* selection = nullptr;
  MessageMenu* message = nullptr;
  FlexibleWindow* flexible = nullptr;
  MultipleSquareWindow* iconGrid = nullptr;
};
AdvertScreens AddAdvertScreens(engine::World& world, engine::Transform* parent,
                               Propaganda* propaganda, const SceneDialogs& dialogs);

}  // namespace economytemplates
