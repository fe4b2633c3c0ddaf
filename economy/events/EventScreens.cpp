/*
 * Builds the four event screens in code and links them to each other and to the scene. Add first
 * registers the builders under their template paths, because Make can only instantiate a path that
 * is known, then hands each finished screen the dialogs and locator services it works with. The
 * events board comes last, since its buttons capture the three other screens. Click callbacks hold
 * a Ref and test it before use, so a press does nothing once its target is gone.
 */
#include "economy/events/EventScreens.h"

#include <algorithm>

#include "core/StaticComponents.h"
#include "economy/events/ChristmasEventManager.h"
#include "economy/events/CollectEventManager.h"
#include "economy/events/CollectEventUI.h"
#include "economy/events/PuzzleManager.h"
#include "economy/events/PuzzleMenu.h"
#include "economy/events/PuzzleRow.h"
#include "economy/events/PuzzleUI.h"
#include "economy/rewards/RewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "ui/FlexibleWindow.h"
#include "ui/IconChooser.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

using namespace engine;

namespace eventscreens {

namespace {

// Layout, in reference pixels of the screens' canvas.
constexpr Vector2 kCollectPanel{560, 380};
constexpr Vector2 kPuzzlePanel{560, 440};
constexpr Vector2 kDarkPanel{520, 340};
constexpr Vector2 kPiece{96, 96};
// Centre to centre: with pieces 96 wide this leaves a gap of 24.
constexpr float kPieceStep = 120;
constexpr int kPiecesPerRow = 4;
constexpr Vector2 kBoardPanel{400, 340};
constexpr Vector2 kBoardButton{280, 50};
constexpr float kBoardStep = 62;

std::string T(const char* key) {
  return Hooks().Localise(key);
}

// Makes a captioned button on the panel. An empty onClick adds no listener, which is how the
// puzzle's reward button and the board's entries are left to be wired later. When text is given it
// receives the caption's label, so that the caller can change the title afterwards.
Button* PanelButton(RectTransform* panel, const char* name, Vector2 size, Vector2 pos,
                    const std::string& caption, Action onClick, Text** text = nullptr) {
  Text* label = nullptr;
  Button* b = uibuild::CaptionButton(name, panel, size, pos, &label);
  label->SetText(caption);
  label->fontSize = 18;
  if (onClick) b->onClick.AddPersistentListener(std::move(onClick));
  if (text) *text = label;
  return b;
}

// Sits 34 above the panel's bottom edge whatever its height: for the collect panel, 380 high, y is
// -190 + 34 = -156.
Button* CloseButton(RectTransform* panel, Vector2 panelSize, Action onClick) {
  Button* b = PanelButton(panel, "Close", {130, 40}, {0, -panelSize.y / 2 + 34}, T("back"),
                          std::move(onClick));
  b->backKey = true;
  return b;
}

// Title and icon across the top, description and count beside the icon, the main button and
// the watch-advert button side by side, the way back at the bottom.
GameObject* BuildCollectEvent(World&) {
  uibuild::Scaffold s = uibuild::MakeScaffold("CollectEvent", kCollectPanel);
  uibuild::CoverBehind(s);
  auto* animation = uibuild::AddScreen<MenuCharacterUpgrade>(s);
  auto* ui = s.object->AddComponent<CollectEventUI>();
  auto* manager = s.object->AddComponent<CollectEventManager>();
  manager->_ui = ui;
  manager->_animation = animation;
  manager->_windowParam = s.params;
  ui->_tittle = uibuild::Label("Tittle", s.panel, {520, 36}, {0, 160}, 24);
  ui->_icon = uibuild::Picture("Icon", s.panel, {110, 110}, {-190, 60});
  ui->_description = uibuild::Label("Description", s.panel, {320, 90}, {80, 80}, 18);
  ui->_target = uibuild::Label("Target", s.panel, {320, 36}, {80, 10}, 22);
  Ref<CollectEventManager> self(manager);
  Text* caption = nullptr;
  // Starts with the accept caption; the label handed back through caption becomes _buttonTittle,
  // which CollectEventUI::ConfigureButton rewrites later.
  ui->_button = PanelButton(
      s.panel, "Main", {200, 46}, {-115, -70}, Hooks().Translate(CollectEventManager::kAccept),
      [self] {
        if (self) self->ButtonEvent();
      },
      &caption);
  ui->_buttonTittle = caption;
  Button* watch =
      PanelButton(s.panel, "Watch", {200, 46}, {115, -70}, T("eventWatchVideo"), [self] {
        if (self) self->RequestRewardedVideo();
      });
  ui->_rewardButton = watch->gameObject();
  CloseButton(s.panel, kCollectPanel, [self] {
    if (self) self->Close();
  });
  return s.object;
}

// The board's pieces in rows of four, centred on the board.
void BuildBoard(World& world, RectTransform* board, PuzzleUI& ui) {
  auto data = world.resources().Load<PuzzleBoard>("Config/Puzzle");
  // The screen itself is still built and opens without pieces.
  if (!data) return log::Error("puzzle: no Config/Puzzle; the board is empty");
  const int count = int(data->rows.size());
  for (int i = 0; i < count; ++i) {
    // Pieces fill the rows in the order of the configuration: index 5 lands in row 1, column 1.
    const int row = i / kPiecesPerRow, column = i % kPiecesPerRow;
    // The last row may be short, and it is centred by its own length: with 6 pieces, row 1 holds
    // min(4, 6 - 4) = 2.
    const int inRow = std::min(kPiecesPerRow, count - row * kPiecesPerRow);
    // Division rounded up: 6 pieces give (6 + 3) / 4 = 2 rows.
    const int rows = (count + kPiecesPerRow - 1) / kPiecesPerRow;
    // Offsets from the board's centre, with y growing upwards so that row 0 is on top. Index 5 of
    // 6 gets x = (1 - 0.5) * 120 = 60 and y = (0.5 - 1) * 120 = -60.
    const Vector2 at{(float(column) - float(inRow - 1) / 2) * kPieceStep,
                     (float(rows - 1) / 2 - float(row)) * kPieceStep};
    RectTransform* r = uibuild::Rect("Piece", board, kPiece, at);
    auto* piece = r->gameObject()->AddComponent<PuzzleRow>();
    piece->currencyType = data->rows[size_t(i)].type;
    piece->icon_image = uibuild::Picture("Icon", r, kPiece);
    piece->value_text = uibuild::Label("Value", r, {40, 28}, {30, -32}, 20);
    // PuzzleUI walks these entries to refresh the board, so a piece that is not added here would
    // never get its count or picture.
    PuzzleUIProperty p;
    p.Type = data->rows[size_t(i)].type;
    p.Row = piece;
    p.onIcon = LoadSprite(data->rows[size_t(i)].onIcon);
    p.offIcon = LoadSprite(data->rows[size_t(i)].offIcon);
    ui.rowData.push_back(std::move(p));
  }
}

GameObject* BuildPuzzle(World& world) {
  uibuild::Scaffold s = uibuild::MakeScaffold("Puzzle", kPuzzlePanel);
  uibuild::CoverBehind(s);
  auto* menu = uibuild::AddScreen<PuzzleMenu>(s);
  auto* ui = s.object->AddComponent<PuzzleUI>();
  auto* manager = s.object->AddComponent<PuzzleManager>();
  // Menu and manager refer to each other: opening the menu refreshes through the manager, and the
  // manager closes the menu before it shows a prize or the preview.
  menu->_manager = manager;
  manager->_menu = menu;
  manager->_ui = ui;
  ui->tittle_text = uibuild::Label("Tittle", s.panel, {520, 36}, {0, 190}, 24);
  ui->description_text = uibuild::Label("Description", s.panel, {520, 40}, {0, 150}, 18);
  // The rectangle is 480 by 240, room for two rows of four; a ninth piece would start a third row
  // that reaches beyond it.
  BuildBoard(world,
             uibuild::Rect("Board", s.panel, {kPieceStep * kPiecesPerRow, 2 * kPieceStep}, {0, 20}),
             *ui);
  Ref<PuzzleManager> self(manager);
  // Gets no listener here: PuzzleManager::Configure sets the action each time, depending on
  // whether a set can be paid.
  ui->reward_button =
      PanelButton(s.panel, "Reward", {200, 46}, {-115, -120}, T("puzzleReward"), nullptr);
  PanelButton(s.panel, "Preview", {200, 46}, {115, -120}, T("puzzlePreview"), [self] {
    if (self) self->PreviewReward();
  });
  Ref<PuzzleMenu> m(menu);
  CloseButton(s.panel, kPuzzlePanel, [m] {
    if (m) m->Close();
  });
  return s.object;
}

GameObject* BuildDarkEvent(World&) {
  uibuild::Scaffold s = uibuild::MakeScaffold("DarkEvent", kDarkPanel);
  uibuild::CoverBehind(s);
  auto* animation = uibuild::AddScreen<MenuCharacterUpgrade>(s);
  auto* manager = s.object->AddComponent<ChristmasEventManager>();
  manager->_animation = animation;
  manager->_windowParam = s.params;
  uibuild::Label("Tittle", s.panel, {480, 36}, {0, 130}, 24)->SetText(T("darkEventTittle"));
  manager->descriptionText = uibuild::Label("Description", s.panel, {460, 150}, {0, 30}, 18);
  Ref<ChristmasEventManager> self(manager);
  PanelButton(s.panel, "Join", {200, 46}, {0, -80}, T("darkEventJoin"), [self] {
    if (self) self->RequestConnectToEvent();
  });
  CloseButton(s.panel, kDarkPanel, [self] {
    if (self) self->Close();
  });
  return s.object;
}

// The board's buttons are wired by Add, which knows the screens they lead to.
GameObject* BuildEventBoard(World&) {
  uibuild::Scaffold s = uibuild::MakeScaffold("EventBoard", kBoardPanel);
  uibuild::CoverBehind(s);
  auto* board = uibuild::AddScreen<MenuCharacterUpgrade>(s);
  uibuild::Label("Tittle", s.panel, {360, 36}, {0, 130}, 24)->SetText(T("menuEvents"));
  // Each entry serves both as the button's object name and as its caption's key. Add passes the
  // same names to Lead, so a renamed entry has to be changed there too.
  const char* entries[] = {"eventCollect", "eventPuzzle", "eventDark"};
  // The buttons stand at y 60, -2 and -64; a step of 62 leaves 12 between buttons 50 high.
  for (size_t i = 0; i < std::size(entries); ++i)
    PanelButton(s.panel, entries[i], kBoardButton, {0, 60 - kBoardStep * float(i)}, T(entries[i]),
                nullptr);
  Ref<MenuCharacterUpgrade> self(board);
  CloseButton(s.panel, kBoardPanel, [self] {
    if (self) self->Close(self->animationParams, nullptr);
  });
  return s.object;
}

// Wires a board button to close the board and, once it is closed, run open.
void Lead(MenuCharacterUpgrade* board, const char* button, Action open) {
  // The lookup relies on the panel's place in the scaffold's hierarchy. If that path or the
  // button's name changes, the button is only logged as missing and stays without an action.
  Transform* found = board->transform()->Find("Root/Screen0/" + std::string(button));
  Button* b = found ? found->gameObject()->GetComponent<Button>() : nullptr;
  if (!b) return log::Error(std::string("events board: no button ") + button);
  Ref<MenuCharacterUpgrade> self(board);
  b->onClick.AddPersistentListener([self, open] {
    Hooks().PlayButtonSound();
    // Passes a copy of open, so the captured one is still there for the next press.
    if (self) self->Close(self->animationParams, open);
  });
}

// Null when the template yields no object or the object lacks the component. Callers test the
// result, so one screen that fails does not keep the others from being set up.
template <class T>
T* Make(World& world, const char* path, Transform* parent) {
  GameObject* o = world.templates().Instantiate(path, parent);
  T* component = o ? o->GetComponent<T>() : nullptr;
  if (!component) log::Error(std::string("event screens: ") + path + " cannot be made");
  return component;
}

}  // namespace

void Register(World& world) {
  world.templates().Register(kCollectEvent, BuildCollectEvent);
  world.templates().Register(kPuzzle, BuildPuzzle);
  world.templates().Register(kDarkEvent, BuildDarkEvent);
  world.templates().Register(kEventBoard, BuildEventBoard);
}

// Pointers in the result stay null for screens that could not be made. Without a locator the
// screens are still made and get their dialogs, but not the configuration or the managers.
Screens Add(World& world, Transform* parent, const SceneDialogs& dialogs) {
  Register(world);
  StaticComponents* locator = StaticComponents::instance.Get();
  Screens screens;
  if (auto* collect = screens.collect = Make<CollectEventManager>(world, kCollectEvent, parent)) {
    collect->_rewardWindow = dialogs.rewardWindow;
    if (locator) {
      collect->configuration = locator->configuracaoPelquin;
      collect->eventManager = locator->_eventManager;
      collect->currencyManager = locator->CurrencyManager;
      collect->propaganda = locator->propaganda;
    }
  }
  if (auto* puzzle = screens.puzzle = Make<PuzzleMenu>(world, kPuzzle, parent)) {
    // Needs no null test, because BuildPuzzle sets _manager on every puzzle menu it makes.
    PuzzleManager* manager = puzzle->_manager.Get();
    manager->_reward = dialogs.rewardWindow;
    manager->_multipleMenu = dialogs.rewards;
    // The image list is looked up on the popup's own object, so it is set only when there is a
    // rewards popup.
    if (dialogs.rewards)
      manager->_multipleImage = dialogs.rewards->gameObject()->GetComponent<MultipleImageManager>();
    if (locator) {
      manager->configuration = locator->configuracaoPelquin;
      manager->currencyManager = locator->CurrencyManager;
      // Both halves need the currency manager: the UI reads the counts to draw, while the manager
      // decides whether a set can be paid and spends it.
      if (PuzzleUI* ui = manager->_ui.Get()) ui->currencyManager = locator->CurrencyManager;
    }
  }
  if (auto* dark = screens.dark = Make<ChristmasEventManager>(world, kDarkEvent, parent))
    dark->_window = dialogs.flexible;
  if (auto* board = screens.board = Make<MenuCharacterUpgrade>(world, kEventBoard, parent)) {
    // The Ref may be empty when that screen could not be made; its button then just closes the
    // board.
    Ref<CollectEventManager> collect(screens.collect);
    Lead(board, "eventCollect", [collect] {
      if (collect) collect->Init();
    });
    Ref<PuzzleMenu> puzzle(screens.puzzle);
    Lead(board, "eventPuzzle", [puzzle] {
      if (puzzle) puzzle->Open();
    });
    Ref<ChristmasEventManager> dark(screens.dark);
    Lead(board, "eventDark", [dark] {
      if (dark) dark->RequestWindow();
    });
  }
  return screens;
}

}  // namespace eventscreens
