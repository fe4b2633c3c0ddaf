/*
 * Drives two option menus, GameOptions and the older Options panel, inside one engine world, and
 * checks what they display, what they store in the preferences and how they change the sound
 * manager and the language tables. The fixture builds the locator, the sound manager and the
 * multiple-selection dialog once per test. NewGameOptions puts a new GameOptions on that shared
 * dialog, so calling it again within a test acts as reopening the menu over the preferences saved
 * so far.
 */
#include "core/options/OptionsMenus.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/SoundManager.h"
#include "core/StaticComponents.h"
#include "core/localisation/TranslateHandler.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiService.h"
#include "ui/UiTemplates.h"

namespace {

class OptionsTest : public ::testing::Test {
 protected:
  // The order matters: the asset root and the templates are set up before Instantiate, whose
  // result is dereferenced at once. The tests never step the world, so whatever they read must
  // already be in place when a call returns.
  OptionsTest() {
    auto& ui = world.Service<engine::UiService>();
    ui.SetScreenSize({800, 600});
    ui.instantAnimations = true;
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    uitemplates::Register(world);
    auto* locatorObject = world.CreateObject("Static Components");
    auto* locator = locatorObject->AddComponent<StaticComponents>();
    sound = locatorObject->AddComponent<SoundManager>();
    locator->soundManager = sound;
    auto* canvas = world.CreateObject("Canvas")->AddComponent<engine::Canvas>();
    dialog = world.templates()
                 .Instantiate(uitemplates::kMultipleSelection, canvas->transform())
                 ->GetComponent<MultipleSelectionManager>();
  }
  // The instance pointer is static and outlives the fixture. This body runs before the world
  // member is destroyed, so no later test starts with a pointer to a component of this world.
  ~OptionsTest() override { StaticComponents::instance = nullptr; }

  // The dialog has to be assigned before ConfigureGenericOption runs. Each call adds another
  // GameOptions object to the world, while the dialog and the preferences are shared with earlier
  // ones.
  GameOptions* NewGameOptions() {
    auto* o = world.CreateObject("GameOptions")->AddComponent<GameOptions>();
    o->_multipleSelection = dialog;
    dialog->code = 0;  // another page was shown last
    o->ConfigureGenericOption();
    return o;
  }
  std::string Shown(GameOptions* o) { return o->buttonAlphaComponent->valueText->text(); }

  engine::World world;
  SoundManager* sound = nullptr;
  MultipleSelectionManager* dialog = nullptr;
};

TEST_F(OptionsTest, TransparencyStepsInTenthsIsSavedAndRestored) {
  GameOptions* o = NewGameOptions();
  EXPECT_EQ(Shown(o), "0.80");
  std::string seen;
  // Seven steps of 0.1 lead from 0.80 to 0.10; the eighth finds the lower limit and leaves the
  // value there.
  for (int i = 0; i < 8; ++i) {
    o->OnChangeButtonAlpha(false);
    seen += Shown(o) + " ";
  }
  EXPECT_EQ(seen, "0.70 0.60 0.50 0.40 0.30 0.20 0.10 0.10 ");
  EXPECT_FLOAT_EQ(world.prefs().GetFloat("buttonAlpha"), 0.1f);
  // Nine steps would be enough to climb from 0.1 to 1.0, so the last three press against the upper
  // limit.
  for (int i = 0; i < 12; ++i) o->OnChangeButtonAlpha(true);
  EXPECT_EQ(Shown(o), "1.00");
  // An exact comparison, unlike the one for 0.1: the top value has to be 1 itself, not a sum of
  // tenths that comes close.
  EXPECT_EQ(world.prefs().GetFloat("buttonAlpha"), 1.0f);
  o->OnChangeButtonAlpha(false);
  o->OnChangeButtonAlpha(false);
  EXPECT_EQ(Shown(NewGameOptions()), "0.80");  // restored from the saved 0.8

  // A saved value that makes no sense falls back to the default and is rewritten.
  for (float bad : {5.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
    // 5 lies above the range and -1 below it. NaN needs its own case because every ordered
    // comparison with it is false, so a plain limit check can let it through.
    world.prefs().SetFloat("buttonAlpha", bad);
    EXPECT_EQ(Shown(NewGameOptions()), "0.80") << bad;
    EXPECT_FLOAT_EQ(world.prefs().GetFloat("buttonAlpha"), 0.8f);
  }
}

TEST_F(OptionsTest, SoundSwitchesTakeEffectAtOnceInBothMenusAndAreSaved) {
  GameOptions* o = NewGameOptions();
  o->OnChangeSoundToggle(false);
  EXPECT_FALSE(sound->SoundEnable());
  // The stored value is true while sound is on, whatever the key's name suggests. The fallback
  // passed here is the opposite of the expected value, so a key that was never written fails the
  // check.
  EXPECT_FALSE(world.prefs().GetBool("isMuteSound", true));

  auto* panelObject = world.CreateObject("Options");
  auto* panel = panelObject->AddComponent<Options>();
  panel->musicToggle = panelObject->AddComponent<engine::Toggle>();
  // Removing the key recreates a first start, after the lines above had saved "off".
  world.prefs().DeleteKey("isMuteSound");
  panel->LoadOptions(nullptr);
  EXPECT_TRUE(world.prefs().GetBool("isMuteSound", false));  // first start writes "on"
  EXPECT_TRUE(panel->musicToggle->isOn());
  // Sets the toggle without calling its listeners, so the explicit ChangeSound call is what
  // carries the new state to the manager and the preferences.
  panel->musicToggle->SetIsOnWithoutNotify(false);
  panel->ChangeSound();
  EXPECT_FALSE(sound->SoundEnable());
  EXPECT_FALSE(world.prefs().GetBool("isMuteSound", true));
  // The dialog's sound row starts from the sound manager's state.
  NewGameOptions();
  ASSERT_FALSE(dialog->toggleConfigList.empty());
  EXPECT_FALSE(dialog->toggleConfigList[0]->toggle->isOn());
}

TEST_F(OptionsTest, LanguageChoicesSaveAndSwitchTheTables) {
  auto& tables = world.Service<LocalizationTables>();
  ASSERT_TRUE(tables.SetLanguage("en"));
  GameOptions* o = NewGameOptions();
  // Index 0 stands for "en" and 1 for "pt". Index 2 is stored as the player's choice too, but the
  // active table stays at "pt".
  o->OnSelectLanguage(1);
  EXPECT_EQ(tables.language(), "pt");
  EXPECT_EQ(world.prefs().GetInt("languageId"), 1);
  o->OnSelectLanguage(2);
  EXPECT_EQ(tables.language(), "pt");
  EXPECT_EQ(world.prefs().GetInt("languageId"), 2);
  o->OnSelectLanguage(0);
  EXPECT_EQ(tables.language(), "en");

  // Stepping wraps at both ends: 2 of 3 going right gives 0, and 0 of 3 going left gives 2. A
  // single language stays at 0, and a current index outside the list, 5 of 3, ends on the last
  // valid one, 2.
  struct Case {
    int current, count;
    bool right;
    int next;
  } cases[] = {{0, 3, true, 1},  {2, 3, true, 0}, {0, 3, false, 2},
               {1, 3, false, 0}, {0, 1, true, 0}, {5, 3, false, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(Options::StepLanguage(c.current, c.count, c.right), c.next)
        << c.current << " of " << c.count;
  // The older panel with no language listed changes nothing and does not fail.
  auto* panelObject = world.CreateObject("Options");
  auto* panel = panelObject->AddComponent<Options>();
  panel->_language = panelObject->AddComponent<Language>();
  panel->ChangeLanguage(true);
  EXPECT_EQ(panel->_language->LanguageId(), 0);
}

}  // namespace
