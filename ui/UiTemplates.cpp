/*
 * Builds the object trees of the framework's dialogs, windows and list rows, and registers each
 * builder under its template name. Most dialogs start from a scaffold: components go on its
 * object, widgets on its panel, and the builder stores pointers to the widgets in the UI component
 * that the dialog's logic reads. List rows are templates of their own, named by the dialogs that
 * fill themselves with them. Listeners that belong to a template are added as persistent ones,
 * because WireButton clears a button's run-time listeners; actions that change with each use are
 * left to the dialogs.
 */
#include "ui/UiTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "ui/ChoiceMenus.h"
#include "ui/DynamicScrollWindow.h"
#include "ui/IconChooser.h"
#include "ui/InputMenu.h"
#include "ui/MessageMenu.h"
#include "ui/MultipleSelection.h"
#include "ui/SelectionMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

using namespace engine;
using uibuild::AddScreen;
using uibuild::CaptionButton;
using uibuild::Label;
using uibuild::MakeScaffold;
using uibuild::Picture;
using uibuild::Scaffold;

namespace uitemplates {

namespace {

// The menu and its widget holder sit on one object and are linked through _ui. The confirm caption
// is kept but left without words, as these depend on the message; the back caption is filled here.
GameObject* BuildMessageMenu(World&) {
  Scaffold s = MakeScaffold("MessageMenu", {360, 220});
  auto* ui = s.object->AddComponent<MessageMenuUI>();
  auto* menu = AddScreen<MessageMenu>(s);
  menu->_ui = ui;
  ui->messageText = Label("Message", s.panel, {320, 80}, {0, 40}, 16);
  // White with zero alpha: the icon stays invisible until its colour is changed, so a message
  // without an icon shows no blank square.
  ui->iconImage = Picture("Icon", s.panel, {40, 40}, {-120, -30}, Color{1, 1, 1, 0});
  ui->iconDescription = Label("IconDescription", s.panel, {200, 30}, {20, -30}, 12);
  // Receives the label of the button just built and is overwritten by the next call, so it has to
  // be stored or filled in between.
  Text* caption = nullptr;
  ui->confirmButton = CaptionButton("Confirm", s.panel, {120, 36}, {70, -80}, &caption);
  ui->confirmText = caption;
  ui->backButton = CaptionButton("Back", s.panel, {120, 36}, {-70, -80}, &caption);
  ui->backButton->backKey = true;
  ui->backText = caption;
  caption->SetText(Hooks().Localise("back"));
  return s.object;
}

GameObject* BuildErrorMenu(World&) {
  Scaffold s = MakeScaffold("ErrorMenu", {360, 220});
  auto* ui = s.object->AddComponent<ErrorUI>();
  auto* menu = AddScreen<ErrorMenu>(s);
  menu->_ui = ui;
  ui->errorText = Label("Error", s.panel, {320, 80}, {0, 40}, 16);
  // Markup in an error's text is shown as written instead of being interpreted as formatting.
  ui->errorText->richText = false;
  ui->iconImage = Picture("Icon", s.panel, {40, 40}, {0, -20}, Color{1, 1, 1, 0});
  Text* caption = nullptr;
  ui->confirmButton = CaptionButton("Confirm", s.panel, {120, 36}, {70, -80}, &caption);
  ui->confirmButtonText = caption;
  ui->backButton = CaptionButton("Back", s.panel, {120, 36}, {-70, -80}, &caption);
  ui->backButton->backKey = true;
  ui->backButtonText = caption;
  caption->SetText(Hooks().Localise("back"));
  return s.object;
}

// The menu and the manager share one InputMenuUI, and the menu also holds the manager. All three
// are on the scaffold's object, so they live and die together.
GameObject* BuildInputMenu(World&) {
  Scaffold s = MakeScaffold("InputMenu", {360, 240});
  auto* ui = s.object->AddComponent<InputMenuUI>();
  auto* manager = s.object->AddComponent<InputMenuManager>();
  auto* menu = AddScreen<InputMenu>(s);
  menu->_ui = ui;
  menu->_manager = manager;
  manager->_ui = ui;
  ui->tittleText = Label("Tittle", s.panel, {320, 30}, {0, 90}, 18);
  ui->descriptionText = Label("Description", s.panel, {320, 50}, {0, 45}, 14);
  ui->inputField = uibuild::Input("Input", s.panel, {300, 36}, {0, -10});
  Text* caption = nullptr;
  ui->confirmButton = CaptionButton("Confirm", s.panel, {120, 36}, {70, -80}, &caption);
  // The words are looked up while the builder runs, so they are in the language that is current at
  // that moment.
  caption->SetText(Hooks().Translate("OK"));
  ui->backButton = CaptionButton("Back", s.panel, {120, 36}, {-70, -80}, &caption);
  ui->backButton->backKey = true;
  caption->SetText(Hooks().Localise("back"));
  Ref<InputMenuManager> m(manager);
  // Runs at every change of the text, so the letters are checked while the player types and not
  // only on confirming. The Ref is tested because the listener may be called when the manager is
  // gone.
  ui->inputField->onValueChanged.AddPersistentListener([m](const std::string&) {
    if (m) m->CheckLetters();
  });
  return s.object;
}

// Here the screen component serves only as the animation: NoticeMotor holds the logic and gets the
// screen and the same params, so both act on one set of objects. The motor is one window for two
// uses, a plain notice and a notice with an input field.
GameObject* BuildNoticeWindow(World&) {
  Scaffold s = MakeScaffold("NoticeWindow", {360, 200});
  auto* screen = AddScreen<MenuCharacterUpgrade>(s);
  auto* motor = s.object->AddComponent<NoticeMotor>();
  motor->_windowAnimation = screen;
  motor->windowParam = s.params;
  NoticeMotor::UI& ui = motor->_ui;
  // The background is the image on the panel itself, so the scaffold's panel has to carry one.
  ui.backgroundImage = s.panel->GetComponent<Image>();
  // Two frames for the two uses. The first matches the panel size given above; the second is 60
  // higher, which makes room for the input field, and has an offset of 10.
  ui.noticeRect = CustomRectData{{0, 0}, {360, 200}};
  ui.inputRect = CustomRectData{{0, 10}, {360, 260}};
  ui.tittleText = Label("Tittle", s.panel, {320, 30}, {0, 70}, 18);
  ui.descriptionText = Label("Description", s.panel, {320, 60}, {0, 20}, 14);
  RectTransform* icon = uibuild::Rect("IconGroup", s.panel, {200, 40}, {0, -20});
  // Hidden along with the icon and text added to it below, so one switch on the group shows or
  // hides both.
  icon->gameObject()->SetActive(false);
  ui.iconObject = icon->gameObject();
  ui.iconImage = Picture("Icon", icon, {36, 36}, {-80, 0});
  ui.iconText = Label("IconText", icon, {150, 36}, {20, 0}, 12);
  ui.inputField = uibuild::Input("Input", s.panel, {300, 36}, {0, -30});
  // Starts hidden, as a plain notice has no field.
  ui.inputField->gameObject()->SetActive(false);
  Text* caption = nullptr;
  ui.confirmButton = CaptionButton("Confirm", s.panel, {120, 36}, {70, -75}, &caption);
  caption->SetText(Hooks().Translate("OK"));
  ui.closeButton = CaptionButton("Close", s.panel, {120, 36}, {-70, -75}, &caption);
  ui.closeButton->backKey = true;
  caption->SetText(Hooks().Translate("Close"));
  Ref<NoticeMotor> m(motor);
  ui.confirmButton->onClick.AddPersistentListener([m] {
    if (m) m->Confirm();
  });
  ui.closeButton->onClick.AddPersistentListener([m] {
    if (m) m->Close();
  });
  ui.inputField->onValueChanged.AddPersistentListener([m](const std::string&) {
    if (m) m->FinishInput();
  });
  return s.object;
}

// The arrows, the back button and the confirm button get no listeners here; the menu's caller
// differs from one opening to the next. The confirm caption is likewise kept for the caller to
// set, as the gallery does with "Choose".
GameObject* BuildSelectionMenu(World&) {
  Scaffold s = MakeScaffold("SelectionMenu", {420, 300});
  auto* ui = s.object->AddComponent<SelectionMenuUI>();
  auto* menu = AddScreen<SelectionMenu>(s);
  menu->_ui = ui;
  // An id no caller uses, so that the first opening of every caller configures the screen.
  menu->lastSelectId = -1;
  // Body text 16 high, as in the animated windows, so it stays legible in a small window.
  ui->tittle = Label("Tittle", s.panel, {380, 28}, {0, 125}, 20);
  ui->subTittle = Label("SubTittle", s.panel, {380, 22}, {0, 100}, 16);
  // Heights are taken about the centres: the icon covers y from -14 to 82 and the description from
  // -64 to -20, so they keep 6 apart. The coin line ends at -90, above the buttons, whose top is
  // at -102. Check these bands when a size changes.
  ui->iconImg = Picture("Icon", s.panel, {96, 96}, {0, 34});
  ui->description = Label("Description", s.panel, {380, 44}, {0, -42}, 16);
  ui->coinImg = Picture("CoinIcon", s.panel, {20, 20}, {-30, -80});
  ui->coinText = Label("Coin", s.panel, {60, 20}, {10, -80}, 16);
  ui->valueText = Label("Value", s.panel, {120, 20}, {120, -80}, 16);
  Text* caption = nullptr;
  ui->leftButton = CaptionButton("Left", s.panel, {40, 40}, {-180, 30}, &caption);
  caption->SetText("<");
  ui->rightButton = CaptionButton("Right", s.panel, {40, 40}, {180, 30}, &caption);
  caption->SetText(">");
  ui->closeButton = CaptionButton("Close", s.panel, {120, 36}, {-80, -120}, &caption);
  ui->closeButton->backKey = true;
  caption->SetText(Hooks().Localise("back"));
  ui->confirmButton = CaptionButton("Confirm", s.panel, {120, 36}, {80, -120}, &caption);
  ui->confirmButtonText = caption;
  return s.object;
}

// The common part of the option rows: a rectangle of 300 by 36 with a title in its left half. R
// must be a component with a tittleText field. The row has no parent yet; the rectangle comes back
// through rect so that the caller can add its control.
template <class R>
R* RowBase(const char* name, RectTransform** rect) {
  RectTransform* r = CreateUiObject(name, nullptr);
  r->SetSizeDelta({300, 36});
  auto* le = r->gameObject()->AddComponent<LayoutElement>();
  // Equal to the rectangle's height, for the layout group that stacks the rows and asks the
  // element for its height.
  le->preferredHeightValue = 36;
  R* row = r->gameObject()->AddComponent<R>();
  row->tittleText = Label("Tittle", r, {160, 32}, {-60, 0}, 14);
  *rect = r;
  return row;
}

// The whole row is the button: image and button are on the row's own object, so a click beside the
// title counts too.
GameObject* BuildButtonRow(World&) {
  RectTransform* r = nullptr;
  auto* row = RowBase<SelectButton>("SelectButton", &r);
  auto* bg = r->gameObject()->AddComponent<Image>();
  bg->color = Color{0.25f, 0.45f, 0.8f, 1};
  auto* b = r->gameObject()->AddComponent<Button>();
  b->targetGraphic = bg;
  Ref<SelectButton> self(row);
  b->onClick.AddPersistentListener([self] {
    if (self) self->OnClick();
  });
  return r->gameObject();
}

GameObject* BuildToggleRow(World&) {
  RectTransform* r = nullptr;
  auto* row = RowBase<SelectToggle>("SelectToggle", &r);
  row->toggle = uibuild::CheckBox("Toggle", r, {28, 28}, {110, 0});
  return r->gameObject();
}

// The title ends at x = 20, and the controls share the rest: the left arrow covers 36 to 64, the
// value 65 to 115 and the right arrow 116 to 144, inside the row's edge at 150.
GameObject* BuildValueRow(World&) {
  RectTransform* r = nullptr;
  auto* row = RowBase<SelectValue>("SelectValue", &r);
  Text* caption = nullptr;
  row->leftButton = CaptionButton("Left", r, {28, 28}, {50, 0}, &caption);
  caption->SetText("<");
  row->valueText = Label("Value", r, {50, 28}, {90, 0}, 14);
  row->rightButton = CaptionButton("Right", r, {28, 28}, {130, 0}, &caption);
  caption->SetText(">");
  return r->gameObject();
}

GameObject* BuildInputRow(World&) {
  RectTransform* r = nullptr;
  auto* row = RowBase<SelectInput>("SelectInput", &r);
  row->input = uibuild::Input("Input", r, {130, 30}, {80, 0});
  Ref<SelectInput> self(row);
  // Reports the text once editing ends, not at each letter as the input menu does.
  row->input->onEndEdit.AddPersistentListener([self](const std::string&) {
    if (self) self->OnFinishInput();
  });
  return r->gameObject();
}

GameObject* BuildMultipleSelection(World&) {
  Scaffold s = MakeScaffold("MultipleSelection", {360, 360});
  auto* ui = s.object->AddComponent<MultipleSelectionUI>();
  auto* m = AddScreen<MultipleSelectionManager>(s);
  m->_ui = ui;
  ui->tittleText = Label("Tittle", s.panel, {320, 30}, {0, 160}, 18);
  // Six rows of 36 with five gaps of 4 take 236 of the 240 in view; a seventh brings the list to
  // 276 and makes it scroll.
  ScrollRect* scroll = uibuild::ScrollView("Scroll", s.panel, {320, 240}, true, 4);
  scroll->GetComponent<RectTransform>()->SetAnchoredPosition({0, 10});
  m->scroll = scroll;
  m->scrollParent = uibuild::ContentOf(scroll)->gameObject();
  // These fields hold template names, not objects, so the row templates have to be registered by
  // the time the first row is made.
  m->selectButton = kSelectButtonRow;
  m->selectToggle = kSelectToggleRow;
  m->selectValue = kSelectValueRow;
  m->selectInput = kSelectInputRow;
  Text* caption = nullptr;
  ui->backButton = CaptionButton("Back", s.panel, {100, 34}, {-115, -150}, &caption);
  ui->backButton->backKey = true;
  caption->SetText(Hooks().Localise("back"));
  ui->changeButton = CaptionButton("Change", s.panel, {100, 34}, {0, -150}, &caption);
  caption->SetText(Hooks().Translate("More"));
  ui->confirmButton = CaptionButton("Confirm", s.panel, {100, 34}, {115, -150}, &caption);
  caption->SetText(Hooks().Translate("OK"));
  Ref<MultipleSelectionManager> self(m);
  // Only this button has a fixed task. What back and confirm do comes with each configuration, so
  // they get no listener here.
  ui->changeButton->onClick.AddPersistentListener([self] {
    if (self) self->ChangeData();
  });
  return s.object;
}

// Just an object with its component, without scaffold, panel or widgets.
GameObject* BuildSquareWindow(World&) {
  GameObject* g = CreateUiObject("MultipleSquareWindow", nullptr)->gameObject();
  g->AddComponent<MultipleSquareWindow>();
  return g;
}

// A row is 44 high in both its rectangle and its layout element; the scroll view stacks rows by
// the latter. thisObject lets code that holds the component reach the whole row.
GameObject* BuildRewardRow(World&) {
  RectTransform* r = CreateUiObject("RewardRow", nullptr);
  r->SetSizeDelta({300, 44});
  auto* le = r->gameObject()->AddComponent<LayoutElement>();
  le->preferredHeightValue = 44;
  auto* row = r->gameObject()->AddComponent<MultipleImageUIObject>();
  row->thisObject = r->gameObject();
  row->iconImage = Picture("Icon", r, {40, 40}, {-125, 0});
  row->descriptionText = Label("Description", r, {240, 40}, {25, 0}, 14);
  return r->gameObject();
}

GameObject* BuildMultipleImageMenu(World&) {
  Scaffold s = MakeScaffold("MultipleImageMenu", {360, 320});
  auto* ui = s.object->AddComponent<MultipleImageUI>();
  // On the same object as the menu, so that whoever holds the menu can find it with GetComponent.
  // Both work on the same widget holder.
  auto* manager = s.object->AddComponent<MultipleImageManager>();
  auto* menu = AddScreen<MultipleImageMenu>(s);
  menu->_ui = ui;
  manager->_ui = ui;
  ui->description = Label("Description", s.panel, {320, 40}, {0, 130}, 16);
  // Four rewards of 44 with three gaps of 4 take 188 of the 200 in view; a fifth makes the list
  // scroll.
  ScrollRect* scroll = uibuild::ScrollView("Rows", s.panel, {320, 200}, true, 4);
  ui->parent = uibuild::ContentOf(scroll)->gameObject();
  ui->objectReference = kRewardRow;
  Text* caption = nullptr;
  ui->backButton = CaptionButton("Back", s.panel, {120, 34}, {0, -135}, &caption);
  ui->backButton->backKey = true;
  caption->SetText(Hooks().Translate("OK"));
  return s.object;
}

GameObject* BuildDynamicScrollWindow(World&) {
  // Binds the shell's fields in the order they are declared: root, animation, surface, window.
  // self is therefore the root's rectangle, and a reordering of WindowShell would silently change
  // what surface and windowRect mean, as they have the same type.
  auto [self, anim, surface, windowRect] = uibuild::AnimatedWindow("DynamicScrollWindow");
  auto* w = self->gameObject()->AddComponent<DynamicScrollWindow>();
  // The window takes the requests and the controller holds the measures and rectangles for the
  // layout; they are on one object and linked through _window.
  auto* c = self->gameObject()->AddComponent<ScrollWindowController>();
  w->_window = c;
  w->_animationMotor = anim;
  w->animationParam = WindowParam(surface->gameObject(), windowRect->gameObject());
  Image* bg = Picture("Background", windowRect, {260, 90}, {}, Color{0.12f, 0.14f, 0.2f, 0.97f});
  // With the pivot in the middle of the top edge, a change of height moves only the bottom edge,
  // and the title band stays where it is.
  bg->rectTransform()->SetPivot({0.5f, 1});
  c->backgroundRect = bg->rectTransform();
  c->backgroundWidth = 260;
  c->scrollPadding = {20, 20};
  c->backgroundPadding = c->defaultBackgroundPadding = {0, 0};
  // As the flexible window: a title band holding the title and the back button over the list,
  // a margin under it.
  constexpr float kBand = 30, kBottom = 12;
  // 30 + 12 = 42, the height taken by the band and the margin before any row is counted.
  c->defaultBackgroundHeight = kBand + kBottom;
  // Puts the list in the middle of the space between band and margin. For a background 90 high
  // that space runs from 30 to 78 below the top, with its centre at 54; the background's own
  // centre is at 45, so the offset is -9.
  c->scrollOffset = c->defaultOffset = {0, -(kBand - kBottom) * 0.5f};
  Text* tittle = Label("Tittle", bg->rectTransform(), {220, kBand}, {0, -kBand * 0.5f}, 14);
  // Anchored to the top edge with its centre half a band below it, so the title fills the band
  // whatever height the background gets.
  tittle->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  c->tittleRect = tittle->rectTransform();
  w->ui.tittle_text = tittle;
  Text* caption = nullptr;
  Button* back = CaptionButton("Back", bg->rectTransform(), {22, 22}, {-4, -4}, &caption);
  back->backKey = true;
  caption->SetText(Hooks().Translate("X"));
  caption->fontSize = 12;
  RectTransform* br = back->GetComponent<RectTransform>();
  // Anchors and pivot both go to the top right corner, which turns the position (-4, -4) into a
  // gap of 4 from each of the two edges, at any background size.
  br->SetAnchors({1, 1}, {1, 1});
  br->SetPivot({1, 1});
  w->ui.backButton = back;
  Ref<DynamicScrollWindow> win(w);
  back->onClick.AddPersistentListener([win] {
    if (win) win->OnClickBackButton();
  });
  // The last argument turns fitContent off, unlike the other scroll views here, which keep its
  // default of true. The 60 is only a starting height; the controller gets the scroll view and its
  // rectangle below.
  ScrollRect* scroll =
      uibuild::ScrollView("Scroll", bg->rectTransform(), {240, 60}, true, 2, false);
  RectTransform* sr = scroll->GetComponent<RectTransform>();
  sr->SetAnchors({0.5f, 1}, {0.5f, 1});
  c->scroll = scroll;
  c->scrollRect = sr;
  w->scrollObject = scroll->gameObject();
  return self->gameObject();
}

// The slot is one large button, built like the option button row but with an icon. The index or
// item it stands for is not known here, so the click goes to the slot itself.
GameObject* BuildAssortmentSlot(World&) {
  RectTransform* r = CreateUiObject("AssortmentSlot", nullptr);
  r->SetSizeDelta({280, 44});
  auto* le = r->gameObject()->AddComponent<LayoutElement>();
  le->preferredHeightValue = 44;
  auto* bg = r->gameObject()->AddComponent<Image>();
  bg->color = Color{0.2f, 0.25f, 0.35f, 1};
  auto* slot = r->gameObject()->AddComponent<AssortmentSlot>();
  slot->_ui.Button = r->gameObject()->AddComponent<Button>();
  slot->_ui.Button->targetGraphic = bg;
  slot->_ui.Icon_image = Picture("Icon", r, {40, 40}, {-115, 0});
  // The icon takes no pointer hits, so they land on the row's background, which belongs to the
  // button.
  slot->_ui.Icon_image->raycastTarget = false;
  slot->_ui.Description_text = Label("Name", r, {220, 40}, {25, 0}, 14);
  Ref<AssortmentSlot> self(slot);
  slot->_ui.Button->onClick.AddPersistentListener([self] {
    if (self) self->OnButtonEvent();
  });
  return r->gameObject();
}

// As with the notice window, the screen component supplies the animation and AssortmentMenu the
// logic, with the same params given to both. The view names the slot template and the content
// rectangle the slots go into.
GameObject* BuildAssortmentMenu(World&) {
  Scaffold s = MakeScaffold("AssortmentMenu", {340, 380});
  auto* screen = AddScreen<MenuCharacterUpgrade>(s);
  auto* view = s.object->AddComponent<BaseAssortmentUI>();
  auto* menu = s.object->AddComponent<AssortmentMenu>();
  menu->_ui = view;
  menu->_animation = screen;
  menu->animationParam = s.params;
  menu->tittle_text = Label("Tittle", s.panel, {300, 30}, {0, 165}, 18);
  // Five slots of 44 with four gaps of 4 take 236 of the 280 in view; a sixth brings them to 284
  // and makes the list scroll.
  ScrollRect* scroll = uibuild::ScrollView("Slots", s.panel, {300, 280}, true, 4);
  view->parent = uibuild::ContentOf(scroll)->gameObject();
  view->scrollElement = kAssortmentSlot;
  Text* caption = nullptr;
  Button* close = CaptionButton("Close", s.panel, {120, 32}, {0, -165}, &caption);
  close->backKey = true;
  caption->SetText(Hooks().Translate("Close"));
  Ref<AssortmentMenu> self(menu);
  close->onClick.AddPersistentListener([self] {
    if (self) self->InputClose();
  });
  return s.object;
}

// A fixed page of six cells: the cells are built once, and the "More" button asks the menu to
// change what they show. The menu keeps its widgets in two holders, the cells and that button in
// ui, the title, close and apply in _ui.
GameObject* BuildChoiceMenu(World&) {
  Scaffold s = MakeScaffold("ChoiceMenu", {340, 300});
  auto* screen = AddScreen<MenuCharacterUpgrade>(s);
  auto* menu = s.object->AddComponent<ChoiceMenu>();
  menu->_animation = screen;
  menu->windowParam = s.params;
  menu->_ui.tittle_text = Label("Tittle", s.panel, {300, 30}, {0, 130}, 18);
  RectTransform* gridRect = uibuild::Rect("Cells", s.panel, {300, 180}, {0, 10});
  auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
  // Three columns of 96 with two gaps of 4 are 296 wide, within the 300 of the rectangle; two rows
  // of 88 with one gap are exactly its 180. A seventh cell would start a row outside it.
  grid->cellSize = {96, 88};
  grid->spacing = {4, 4};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  Ref<ChoiceMenu> self(menu);
  for (int i = 0; i < 6; ++i) {
    RectTransform* r = CreateUiObject("ChoiceSlot", gridRect);
    auto* cell = r->gameObject()->AddComponent<ChoiceSlot>();
    cell->background = r->gameObject()->AddComponent<Image>();
    cell->background->color = Color{0.25f, 0.3f, 0.45f, 1};
    cell->button = r->gameObject()->AddComponent<Button>();
    cell->button->targetGraphic = cell->background;
    cell->icon = Picture("Icon", r, {56, 56}, {0, 10});
    cell->icon->raycastTarget = false;
    cell->description = Label("Description", r, {92, 20}, {0, -32}, 11);
    // i is captured by value, and the cell is appended to slotData in the same pass, so the index
    // a click reports is the cell's place in slotData. Keep both in this loop, or a click would
    // select another cell.
    cell->button->onClick.AddPersistentListener([self, i] {
      if (self) self->SelectSlot(i);
    });
    menu->ui.slotData.emplace_back(cell);
  }
  Text* caption = nullptr;
  menu->ui.changeButton = CaptionButton("Change", s.panel, {90, 32}, {0, -120}, &caption);
  caption->SetText(Hooks().Translate("More"));
  menu->ui.changeButton->onClick.AddPersistentListener([self] {
    if (self) self->ChangeSlot();
  });
  menu->_ui.closeButton = CaptionButton("Close", s.panel, {90, 32}, {-110, -120}, &caption);
  menu->_ui.closeButton->backKey = true;
  caption->SetText(Hooks().Translate("Close"));
  menu->_ui.closeButton->onClick.AddPersistentListener([self] {
    if (self) self->Close();
  });
  menu->_ui.applyButton = CaptionButton("Apply", s.panel, {90, 32}, {110, -120}, &caption);
  caption->SetText("Apply");
  menu->_ui.applyButton->onClick.AddPersistentListener([self] {
    if (self) self->Apply();
  });
  return s.object;
}

}  // namespace

void RegisterFlexible(World& world);

// Stores builders under their names and builds nothing yet. It has to run before the first
// Instantiate of these names. The order among them is free, since a dialog refers to its rows by
// name and needs them only when it makes one.
void Register(World& world) {
  RegisterFlexible(world);
  Templates& t = world.templates();
  t.Register(kMessageMenu, BuildMessageMenu);
  t.Register(kErrorMenu, BuildErrorMenu);
  t.Register(kInputMenu, BuildInputMenu);
  t.Register(kNoticeWindow, BuildNoticeWindow);
  t.Register(kSelectionMenu, BuildSelectionMenu);
  t.Register(kSelectButtonRow, BuildButtonRow);
  t.Register(kSelectToggleRow, BuildToggleRow);
  t.Register(kSelectValueRow, BuildValueRow);
  t.Register(kSelectInputRow, BuildInputRow);
  t.Register(kMultipleSelection, BuildMultipleSelection);
  t.Register(kMultipleSquareWindow, BuildSquareWindow);
  t.Register(kRewardRow, BuildRewardRow);
  t.Register(kMultipleImageMenu, BuildMultipleImageMenu);
  t.Register(kDynamicScrollWindow, BuildDynamicScrollWindow);
  t.Register(kAssortmentSlot, BuildAssortmentSlot);
  t.Register(kAssortmentMenu, BuildAssortmentMenu);
  t.Register(kChoiceMenu, BuildChoiceMenu);
}

}  // namespace uitemplates
