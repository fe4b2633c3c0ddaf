#pragma once
// A headless world holding the service locator as the client builds it from the sample
// assets, started (money, currencies, missions ... loaded), and the advert stand-in's
// switches: videos last one second.
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "core/StaticComponents.h"
#include "economy/EconomyTemplates.h"
#include "economy/adverts/Propaganda.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Adverts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiService.h"
#include "ui/UiTemplates.h"

class LocatorTest : public ::testing::Test {
 protected:
  LocatorTest() {
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    RegisterCoreTemplates(world);
    ads.SetWatchSeconds(1);
  }
  // Makes the locator (its creation steps run); tests may change its components before Start.
  StaticComponents& Make() {
    if (!locator) locator = StaticComponents::Instance();
    return *locator;
  }
  // Runs the locator's start steps (the first frame).
  StaticComponents& Start() {
    Make();
    world.Step(1.f / 60);
    return *locator;
  }
  // Starts the locator with the UI and economy templates registered and animations that end
  // at once, and gives a fresh canvas for the screens under test.
  engine::Transform* StartWithCanvas() {
    world.Service<engine::UiService>().instantAnimations = true;
    uitemplates::Register(world);
    economytemplates::Register(world);
    Start();
    return world.CreateObject("Canvas")->AddComponent<engine::Canvas>()->transform();
  }
  void Seconds(float s) { world.Advance(s, 0.1f); }
  Dinheiro& Wallet(DinheiroType type) { return *locator->dinheiroManager->GetDinheiro(type); }

  engine::World world;
  engine::PreferenceStore& prefs = world.prefs();
  engine::Adverts& ads = world.Service<engine::Adverts>();
  StaticComponents* locator = nullptr;
};
