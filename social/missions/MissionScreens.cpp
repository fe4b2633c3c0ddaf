/*
 * Builds the mission board and the store's mission page from one shared layout and registers both
 * as templates. The builders create the components and link those on the same object; Add and
 * AddStorePage then instantiate a template and supply what comes from outside: the dialogs, the
 * store and the texts of the MissionBoardData asset. Clicks reach the managers through Refs tested
 * at each press.
 */
#include "social/missions/MissionScreens.h"

#include "economy/store/Store.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "social/missions/MissionBoardData.h"
#include "social/missions/MissionMenu.h"
#include "social/missions/MissionMenuManager.h"
#include "social/missions/MissionSelection.h"
#include "social/missions/MissionStore.h"
#include "social/missions/MissionStoreManager.h"
#include "social/missions/MissionUI.h"
#include "ui/IconChooser.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

using namespace engine;

namespace missionscreens {

namespace {

// Layout of the board.
constexpr Vector2 kPanel{640, 460};
constexpr Vector2 kIcon{110, 110};
constexpr float kLineHeight = 28;
constexpr float kFirstObjectiveY = 60;
constexpr float kFirstRewardY = -50;

Text* Line(const char* name, RectTransform* panel, float y) {
  Text* t = uibuild::Label(name, panel, {480, kLineHeight}, {0, y}, 17);
  t->alignment = TextAnchor::MiddleLeft;
  return t;
}

// The page's widgets on a scaffold: icon and title, objective and reward lines, the arrows,
// the confirm and close buttons (their actions are wired by the caller).
MissionMenu* Layout(const uibuild::Scaffold& s, QRT::MissionUI* ui) {
  // Full alpha makes the panel opaque.
  if (auto* panel = s.panel->GetComponent<Image>()) panel->color.a = 1;
  auto* menu = uibuild::AddScreen<MissionMenu>(s);
  ui->rewardImage = uibuild::Picture("RewardImage", s.panel, kIcon, {-230, 150});
  ui->rewardName = uibuild::Label("RewardName", s.panel, {400, 40}, {60, 170}, 24);
  ui->rewardName->alignment = TextAnchor::MiddleLeft;
  uibuild::Label("Objectives", s.panel, {480, kLineHeight}, {0, kFirstObjectiveY + kLineHeight}, 15)
      ->SetText("Objectives");
  // Lines run downwards from kFirstObjectiveY: the first is at y 60 and the second at 60 - 28 =
  // 32. The heading sits one line higher, at 88.
  for (int i = 0; i < kObjectiveLines; ++i)
    ui->objetiveList.push_back(
        Line("Objective", s.panel, kFirstObjectiveY - kLineHeight * static_cast<float>(i)));
  uibuild::Label("Rewards", s.panel, {480, kLineHeight}, {0, kFirstRewardY}, 15)
      ->SetText("Rewards");
  // The heading takes kFirstRewardY itself, so i + 1 puts the first reward one line below it, at
  // -50 - 28 = -78.
  for (int i = 0; i < kRewardLines; ++i)
    ui->rewardList.push_back(
        Line("Reward", s.panel, kFirstRewardY - kLineHeight * static_cast<float>(i + 1)));
  Text* caption = nullptr;
  // The left arrow is made first, at x -285, then the right one at 285. caption is set anew by
  // each CaptionButton call, so it must be used before the next button is made.
  for (bool right : {false, true}) {
    Button* arrow =
        uibuild::CaptionButton("Arrow", s.panel, {56, 56}, {right ? 285.f : -285.f, 0}, &caption);
    caption->SetText(right ? ">" : "<");
    caption->fontSize = 26;
    (right ? ui->rightButton : ui->leftButton) = arrow;
  }
  ui->confirmButton = uibuild::CaptionButton("Confirm", s.panel, {190, 46}, {110, -190}, &caption);
  // Saved now because making the close button points caption at another text. The manager changes
  // this one as the mission's state changes.
  ui->confirmButtonText = caption;
  caption->fontSize = 20;
  ui->closeButton = uibuild::CaptionButton("Close", s.panel, {150, 46}, {-110, -190}, &caption);
  ui->closeButton->backKey = true;
  caption->SetText("Back");
  caption->fontSize = 20;
  return menu;
}

// Wires the arrows and the confirm button of a page.
template <class Change, class Confirm>
void WireButtons(QRT::MissionUI* ui, Change change, Confirm confirm) {
  for (bool right : {false, true})
    (right ? ui->rightButton : ui->leftButton)->onClick.AddPersistentListener([change, right] {
      change(right);
    });
  ui->confirmButton->onClick.AddPersistentListener(confirm);
}

// Links manager, selection and menu to one another, so the board can go back to its category
// dialog. The message and rewards windows belong to the caller and are set in Add.
GameObject* BuildMissionMenu(World&) {
  uibuild::Scaffold s = uibuild::MakeScaffold("MissionMenu", kPanel);
  auto* ui = s.object->AddComponent<QRT::MissionUI>();
  MissionMenu* menu = Layout(s, ui);
  auto* manager = s.object->AddComponent<QRT::MissionMenuManager>();
  auto* selection = s.object->AddComponent<MissionSelection>();
  manager->_menu = menu;
  manager->_ui = ui;
  manager->_selection = selection;
  menu->_selection = selection;
  selection->_manager = manager;
  selection->_menu = menu;

  Ref<QRT::MissionMenuManager> m(manager);
  // ChangeMission and ButtonAction play the button sound themselves, so only the close listener
  // below adds it.
  WireButtons(
      ui,
      [m](bool right) {
        if (m) m->ChangeMission(right);
      },
      [m] {
        if (m) m->ButtonAction();
      });
  Ref<MissionMenu> self(menu);
  ui->closeButton->onClick.AddPersistentListener([self] {
    Hooks().PlayButtonSound();
    if (self) self->OpenSelection();
  });
  return s.object;
}

GameObject* BuildStoreMissionMenu(World&) {
  uibuild::Scaffold s = uibuild::MakeScaffold("StoreMissionMenu", kPanel);
  auto* ui = s.object->AddComponent<QRT::MissionUI>();
  MissionMenu* menu = Layout(s, ui);
  auto* manager = s.object->AddComponent<MissionStoreManager>();
  auto* entry = s.object->AddComponent<MissionStore>();
  manager->_menu = menu;
  manager->_ui = ui;
  entry->_manager = manager;
  entry->_menu = menu;

  Ref<MissionStoreManager> m(manager);
  Ref<MissionStore> e(entry);
  // Here the two buttons have different targets: the arrows go to the manager, the confirm button
  // to the store entry. The sound is played in the confirm listener, before ConfirmEvent.
  WireButtons(
      ui,
      [m](bool right) {
        if (m) m->ChangeMission(right);
      },
      [e] {
        Hooks().PlayButtonSound();
        if (e) e->ConfirmEvent();
      });
  Ref<MissionMenu> self(menu);
  ui->closeButton->onClick.AddPersistentListener([self] {
    Hooks().PlayButtonSound();
    // This page has no category dialog behind it, so closing opens nothing else. OpenSelection
    // would find no _selection to open.
    if (self) self->CloseWindow();
  });
  return s.object;
}

}  // namespace

// Both Add and AddStorePage call this before instantiating, so neither depends on the other having
// run.
void Register(World& world) {
  world.templates().Register(kMissionMenu, BuildMissionMenu);
  world.templates().Register(kStoreMissionMenu, BuildStoreMissionMenu);
}

// Returns null, with an error logged, if the board or one of its three components is missing. The
// caller gets the category dialog's component, since the board is entered through it.
MissionSelection* Add(World& world, Transform* parent, SelectionMenu* selection,
                      MessageMenu* message, MultipleImageMenu* rewards) {
  Register(world);
  GameObject* object = world.templates().Instantiate(kMissionMenu, parent);
  auto* categories = object ? object->GetComponent<MissionSelection>() : nullptr;
  auto* manager = object ? object->GetComponent<QRT::MissionMenuManager>() : nullptr;
  auto* ui = object ? object->GetComponent<QRT::MissionUI>() : nullptr;
  if (!categories || !manager || !ui) {
    log::Error("the mission board cannot be made");
    return nullptr;
  }
  categories->_selection = selection;
  categories->_messageMenu = message;
  manager->_messageMenu = message;
  manager->_multipleMenu = rewards;
  // The image manager is looked up on the rewards window's own object.
  if (rewards)
    manager->_multipleImage = rewards->gameObject()->GetComponent<MultipleImageManager>();
  // Without the asset the board is still returned, but with no categories, messages or line labels
  // filled in.
  if (auto asset = world.resources().Load<MissionBoardData>("Config/MissionBoard")) {
    categories->options = asset->options;
    for (const auto& c : asset->categories) {
      SelectionObject o;
      o.id = c.id;
      o.tittle = c.tittle;
      o.description = c.description;
      // The asset holds a resource path, while the dialog needs the sprite itself, so it is loaded
      // here.
      o.icon = LoadSprite(c.icon);
      categories->selectionObjectList.push_back(std::move(o));
    }
    categories->feedbackObject = asset->feedbackObject;
    // The selection and the manager each hold the board's catalogue, because each looks up
    // messages in its own copy.
    manager->feedbackObject = asset->feedbackObject;
    ui->missionDefeatTranslate = asset->missionDefeatTranslate;
    ui->missionRewardTranslate = asset->missionRewardTranslate;
  }
  return categories;
}

// Mirrors Add for the store: null if the entry or the manager is missing, and a page without texts
// if the asset does not load.
MissionStore* AddStorePage(World& world, Transform* parent, Store* store, MessageMenu* message,
                           MultipleImageMenu* rewards) {
  Register(world);
  GameObject* object = world.templates().Instantiate(kStoreMissionMenu, parent);
  auto* entry = object ? object->GetComponent<MissionStore>() : nullptr;
  auto* manager = object ? object->GetComponent<MissionStoreManager>() : nullptr;
  if (!entry || !manager) {
    log::Error("the store's mission page cannot be made");
    return nullptr;
  }
  entry->_store = store;
  entry->_messageMenu = message;
  manager->_store = store;
  manager->_multipleMenu = rewards;
  if (rewards)
    manager->_multipleImage = rewards->gameObject()->GetComponent<MultipleImageManager>();
  if (auto asset = world.resources().Load<MissionBoardData>("Config/MissionBoard")) {
    // The same asset serves both screens, but this page takes the store's own catalogue, in which
    // the pairs have other meanings.
    entry->feedbackObject = asset->storeFeedbackObject;
    manager->feedbackObject = asset->storeFeedbackObject;
    // The page's widgets are reached through the link the builder set. If it is null, only the
    // line labels are skipped.
    if (QRT::MissionUI* ui = manager->_ui.Get()) {
      ui->missionDefeatTranslate = asset->missionDefeatTranslate;
      ui->missionRewardTranslate = asset->missionRewardTranslate;
    }
  }
  return entry;
}

}  // namespace missionscreens
