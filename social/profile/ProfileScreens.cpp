/*
 * Builds the profile screen in code as a template and connects a placed copy to its scene.
 * BuildProfileMenu creates the components and the links among them; Add registers the template,
 * makes a copy and then sets what depends on the scene: the dialogs, the locator's services, the
 * forbidden words and the configured form and prompts. A copy made without Add therefore has no
 * dialogs or services. Button listeners keep engine::Ref handles and test them before use.
 */
#include "social/profile/ProfileScreens.h"

#include <algorithm>

#include "core/StaticComponents.h"
#include "core/TextChecks.h"
#include "core/localisation/TranslateHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "social/Experience.h"
#include "social/profile/PlayerProfileManager.h"
#include "social/profile/PlayerProfileMenu.h"
#include "social/profile/PlayerProfileUI.h"
#include "ui/InputMenu.h"
#include "ui/MessageMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

using namespace engine;

namespace profilescreens {

namespace {

// Layout of the screen, in reference pixels.
constexpr Vector2 kPanel{720, 480};
constexpr Vector2 kTab{170, 44};
constexpr Vector2 kCaption{180, 36};
constexpr Vector2 kValue{300, 36};
constexpr Vector2 kBar{440, 14};
constexpr float kCaptionX = -150;
constexpr float kValueX = 110;

std::string T(const std::string& key) {
  return TranslateHandler::GetMessage(key);
}

// Fixed text on the left of a row, dimmed to 0.7 alpha so that it stands back from the value
// beside it. A caption and its value form a row by being given the same y, such as 100 for the
// name.
Text* Caption(RectTransform* page, const std::string& text, float y) {
  Text* t = uibuild::Label("Caption", page, kCaption, {kCaptionX, y}, 18);
  t->alignment = TextAnchor::MiddleLeft;
  t->color.a = 0.7f;
  t->SetText(text);
  return t;
}

// Returns the label without text. The page builder stores it in the component that fills it later.
Text* Value(RectTransform* page, const char* name, float y, float size = 22) {
  Text* t = uibuild::Label(name, page, kValue, {kValueX, y}, size);
  t->alignment = TextAnchor::MiddleLeft;
  return t;
}

Button* PanelButton(RectTransform* panel, const char* name, Vector2 size, Vector2 pos,
                    const std::string& text) {
  // Filled in by CaptionButton through the pointer, so it may be used only after that call.
  Text* caption = nullptr;
  Button* b = uibuild::CaptionButton(name, panel, size, pos, &caption);
  caption->fontSize = 20;
  caption->SetText(text);
  return b;
}

// Sub-page 0: name, tag and the experience block.
RectTransform* ProfilePage(RectTransform* panel, PlayerProfileUI* ui,
                           ExperienceMenuUIController* block) {
  RectTransform* page = uibuild::Rect("Profile", panel, {kPanel.x, 300}, {0, -10});
  Caption(page, T("profileName"), 100);
  ui->nameText = Value(page, "Name", 100);
  Caption(page, T("profileTag"), 55);
  ui->tagText = Value(page, "Tag", 55);
  Caption(page, T("profileLevel"), 0);
  block->uiController.experienceLevelFeedback = Value(page, "Level", 0);
  Caption(page, T("profileExperience"), -45);
  block->uiController.experienceFeedback = Value(page, "Experience", -45);
  // The faint back and the fill share the same size and position, so the back shows the part of
  // the bar not yet reached.
  uibuild::Picture("ProgressBack", page, kBar, {0, -85}, Color{1, 1, 1, 0.15f});
  Image* fill = uibuild::Picture("Progress", page, kBar, {0, -85}, Color{0.35f, 0.8f, 0.45f, 1});
  // Filled horizontally, so the experience controller can show progress through this image without
  // resizing it.
  fill->SetType(Image::Type::Filled);
  fill->SetFillMethod(Image::FillMethod::Horizontal);
  block->uiController.experienceImage = fill;
  Caption(page, T("profileNextReward"), -125);
  block->uiController.rewardNextLevel = Value(page, "NextReward", -125);
  return page;
}

// Sub-page 1: the change buttons.
RectTransform* EditPage(RectTransform* panel, PlayerProfileManager* manager) {
  RectTransform* page = uibuild::Rect("Edit", panel, {kPanel.x, 300}, {0, -10});
  Text* hint = uibuild::Label("Hint", page, {560, 60}, {0, 90}, 18);
  hint->SetText(T("profileVipHint"));
  Ref<PlayerProfileManager> m(manager);
  // These two strings are exactly what ChangeValue compares its argument with, so they must change
  // together with it. They are not shown to the player, who sees the translated captions.
  for (const char* arg : {"name", "tag"}) {
    const bool name = std::string(arg) == "name";
    Button* b =
        PanelButton(page, name ? "ChangeName" : "ChangeTag", {260, 52}, {0, name ? 15.f : -55.f},
                    T(name ? "profileChangeName" : "profileChangeTag"));
    std::string value = arg;
    b->onClick.AddPersistentListener([m, value] {
      Hooks().PlayButtonSound();
      if (m) m->ChangeValue(value);
    });
  }
  return page;
}

GameObject* BuildProfileMenu(World&) {
  uibuild::Scaffold s = uibuild::MakeScaffold("PlayerProfileMenu", kPanel);
  // Makes the panel fully opaque if it has an image.
  if (auto* panel = s.panel->GetComponent<Image>()) panel->color.a = 1;
  auto* menu = uibuild::AddScreen<PlayerProfileMenu>(s);
  // The components are added before the pages are built, because ProfilePage stores its labels in
  // ui and block, and EditPage binds its buttons to manager.
  auto* ui = s.object->AddComponent<PlayerProfileUI>();
  auto* manager = s.object->AddComponent<PlayerProfileManager>();
  auto* block = s.object->AddComponent<ExperienceMenuUIController>();
  menu->_ui = ui;
  menu->_manager = manager;
  manager->_ui = ui;
  manager->_menu = menu;
  manager->_experienceUI = block;

  uibuild::Label("Tittle", s.panel, {500, 40}, {0, 205}, 26)->SetText(T("profileTittle"));
  Ref<PlayerProfileMenu> self(menu);
  const char* tabs[] = {"profileTabInfo", "profileTabEdit"};
  // The loop index sets the tab's place and also the sub-page it opens. Tab 0 lies at x = -95 and
  // tab 1 at -95 + 190 = 95; with a width of 170 that leaves a gap of 20 between them.
  for (int i = 0; i < 2; ++i) {
    Button* tab = PanelButton(s.panel, "Tab", kTab, {-95.f + 190.f * float(i), 155}, T(tabs[i]));
    tab->onClick.AddPersistentListener([self, i] {
      Hooks().PlayButtonSound();
      if (self) self->ChangeMenu(i);
    });
  }
  // The order of these two calls gives the pages their numbers: 0 for the information and 1 for
  // the edit buttons. It must match the order of the tabs, and OpenMenu relies on page 0 being the
  // information.
  menu->subMenu.push_back(ProfilePage(s.panel, ui, block)->gameObject());
  menu->subMenu.push_back(EditPage(s.panel, manager)->gameObject());

  Button* close = PanelButton(s.panel, "Close", {160, 46}, {0, -200}, T("back"));
  close->backKey = true;
  close->onClick.AddPersistentListener([self] {
    Hooks().PlayButtonSound();
    if (self) self->CloseMenu();
  });
  return s.object;
}

// Pairs title i with description i for each language. The longer list sets the count and the
// shorter is padded with empty strings: two titles and one description give two entries, the
// second with an empty description.
InputSettings Settings(const std::vector<std::string>& tittle,
                       const std::vector<std::string>& description, int minLetters,
                       int maxLetters) {
  InputSettings settings;
  settings.minLetters = minLetters;
  settings.maxLetters = maxLetters;
  InputFeedbackData prompt;
  for (size_t i = 0; i < std::max(tittle.size(), description.size()); ++i)
    prompt.feedback.push_back({i < tittle.size() ? tittle[i] : std::string(),
                               i < description.size() ? description[i] : std::string()});
  settings.feedback.data.push_back(prompt);
  return settings;
}

}  // namespace

void Register(World& world) {
  world.templates().Register(kProfileMenu, BuildProfileMenu);
}

PlayerProfileMenu* Add(World& world, Transform* parent, InputMenu* input, MessageMenu* message) {
  Register(world);
  GameObject* object = world.templates().Instantiate(kProfileMenu, parent);
  auto* menu = object ? object->GetComponent<PlayerProfileMenu>() : nullptr;
  auto* manager = object ? object->GetComponent<PlayerProfileManager>() : nullptr;
  // Both components are needed: the menu is what the caller gets, and the manager receives all the
  // wiring below.
  if (!menu || !manager) {
    log::Error("the profile screen cannot be made");
    return nullptr;
  }
  manager->_input = input;
  manager->_message = message;
  // Without a locator the services stay unset. The screen still opens, but ChangeValue then treats
  // the player as not VIP and the identity and experience texts are not filled.
  if (StaticComponents* locator = StaticComponents::instance.Get()) {
    manager->socialManager = locator->socialManager;
    manager->vip = locator->vip;
    manager->experience = locator->experienceComponents;
  }
  // The list is copied into the manager, which checks values against its own copy from then on.
  if (auto words = world.resources().Load<AvoidWords>("Config/AvoidWords"))
    manager->avoidWords = *words;
  else
    log::Error("profile: no Config/AvoidWords; no word is refused");
  if (auto data = world.resources().Load<ProfileData>("Config/Profile")) {
    // A configuration without an address keeps the manager's built-in form, while its prompts and
    // length limits are still taken.
    if (!data->form.url.empty()) manager->form = data->form;
    manager->nameSettings = Settings(data->nameTittle, data->nameDescription, data->nameMinLetters,
                                     data->nameMaxLetters);
    manager->tagSettings =
        Settings(data->tagTittle, data->tagDescription, data->tagMinLetters, data->tagMaxLetters);
  } else {
    log::Error("profile: no Config/Profile; the change dialogs show no texts");
  }
  return menu;
}

}  // namespace profilescreens
