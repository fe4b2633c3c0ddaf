/*
 * Builds a demo scene in which a column of buttons opens the framework's dialogs and lists. The
 * scene builder registers the templates, makes a canvas, instantiates the dialogs under it and
 * stores them in a UiGallery component that sits on an object of its own. A click runs CloseAll
 * and then Show with the button's index cast to Demo, so the caption array and the enum must keep
 * the same order. Show gives the chosen dialog its sample content and opens it; the callbacks it
 * hands out hold a Ref to the gallery and test it before use.
 */
#include "ui/UiGallery.h"

#include <iterator>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "ui/CircularList.h"
#include "ui/DynamicScrollWindow.h"
#include "ui/IconChooser.h"
#include "ui/InputMenu.h"
#include "ui/MessageMenu.h"
#include "ui/MultipleSelection.h"
#include "ui/SelectionMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiTemplates.h"

using namespace engine;

namespace {

// A browsing caller with three sample items.
class GalleryBrowser : public Component, public ISelection, public ISelectionMenu {
 public:
  // Set by Show before it calls OpenSelection. While it is null, opening, closing and showing an
  // item do nothing.
  Ref<SelectionMenu> menu;
  TittleOptions options;
  std::vector<SelectionObject> items;
  // Index into items of the one on show. Closing the menu does not reset it, so the next opening
  // starts at the same item.
  int position = 0;

  int Id() const override { return 900; }
  const TittleOptions& Options() const override { return options; }
  void ChangeEvent(bool right) override {
    int n = int(items.size());
    // Wraps at both ends. In C++ -1 % 3 is -1, so n is added before the second modulo: from
    // position 0 of three items a step left gives (-1 + 3) % 3 = 2, and a step right from 2 gives
    // 0. The list must hold at least one item, since n is the divisor.
    position = ((position + (right ? 1 : -1)) % n + n) % n;
    ShowItem();
  }
  void SelectEvent() override {}
  void BackEvent() override {
    if (menu) menu->Close(nullptr);
  }
  void OpenSelection() override {
    if (!menu) return;
    // The menu opens with this object as its caller; the current item is pushed in afterwards, as
    // the opening call is not given one.
    menu->OpenSelection(this);
    UpdateInterface();
  }
  void UpdateInterface() override { ShowItem(); }
  void ShowItem() {
    if (!menu) return;
    const SelectionObject& item = items[size_t(position)];
    menu->UpdateInterface(item);
    // Points into items, which Show fills before the first opening and leaves unchanged after it,
    // so the address holds as long as the browser does.
    menu->SetMoneyInfo(&item.moneyInfo);
    menu->SetValue(nullptr);
    menu->SetButtonText("Choose");
  }
};

// A recycling list of colour rows.
class GalleryColorList : public PooledScrollRect<Color, ColorListElement> {
 public:
  void Insert(const Color& item) override {
    elementData.push_back(item);
    UpdateElements();
  }
  void OnForceBottom() override {}
};

constexpr const char* kGalleryColorRow = "UI/Gallery/ColorRow";

// The row's minimum and preferred heights are both 30, the same number that is given to
// AddTemplate when the scroll window learns of this row. Change the two together.
GameObject* BuildColorRow(World&) {
  RectTransform* r = CreateUiObject("ColorRow", nullptr);
  auto* le = r->gameObject()->AddComponent<LayoutElement>();
  le->minHeightValue = le->preferredHeightValue = 30;
  auto* row = r->gameObject()->AddComponent<ColorListElement>();
  row->Img = r->gameObject()->AddComponent<Image>();
  return r->gameObject();
}

// A circular list of names: each box is a captioned button.
class GalleryBox : public ListBox<std::string> {
 public:
  Ref<Text> label;
  // Fades the caption alone; the button's image keeps its own alpha.
  void SetAlpha(float amount) override {
    if (label) label->color.a = amount;
  }
  void UpdateDisplayContent(const std::string& content) override {
    if (label) label->SetText(content);
  }
};

class GalleryListCtrl : public ListPositionCtrl<std::string> {
 public:
  Ref<Text> centred;
  // The sign is tested before the cast to size_t, because a negative index would turn into a huge
  // unsigned one.
  void OnSelect(int index) override {
    if (centred && index >= 0 && size_t(index) < elementData.size())
      centred->SetText(elementData[size_t(index)]);
  }
};

// Builds the panel with its boxes, buttons and names, and leaves it hidden. Show reveals it later
// and initialises the list on the first showing.
GameObject* BuildCircularDemo(RectTransform* root) {
  RectTransform* panel = uibuild::Stretch("CircularDemo", root);
  panel->gameObject()->AddComponent<Image>()->color = Color{0.08f, 0.1f, 0.14f, 0.96f};
  RectTransform* listRect = uibuild::Rect("List", panel, {10, 10}, {80, 0});
  auto* ctrl = listRect->gameObject()->AddComponent<GalleryListCtrl>();
  ctrl->controlMode = ControlMode::Button;
  for (int i = 0; i < 5; ++i) {
    Text* caption = nullptr;
    Button* b = uibuild::CaptionButton("Box", listRect, {160, 44}, {}, &caption);
    b->gameObject()->AddComponent<GalleryBox>()->label = caption;
  }
  ctrl->centred = uibuild::Label("Centred", panel, {200, 30}, {-230, 250}, 16);
  // Reused for the three buttons below: CaptionButton points it at the new button's label, so the
  // words must be set before the next call.
  Text* caption = nullptr;
  Button* up = uibuild::CaptionButton("Up", panel, {80, 34}, {-230, 40}, &caption);
  caption->SetText("Up");
  Button* down = uibuild::CaptionButton("Down", panel, {80, 34}, {-230, -10}, &caption);
  caption->SetText("Down");
  ctrl->controlButtons = {up, down};
  Button* back = uibuild::CaptionButton("Back", panel, {80, 34}, {-230, -200}, &caption);
  back->backKey = true;
  caption->SetText("Back");
  // The listener needs no null test of its own, since SetShown ignores a null object.
  Ref<GameObject> panelObject(panel->gameObject());
  back->onClick.AddListener([panelObject] { SetShown(panelObject.Get(), false); });
  Ref<GalleryListCtrl> c(ctrl);
  up->onClick.AddListener([c] {
    if (c) c->MoveOneUnitUp();
  });
  down->onClick.AddListener([c] {
    if (c) c->MoveOneUnitDown();
  });
  // Eight names for five boxes, so the boxes have to change their content for the whole list to be
  // seen.
  ctrl->Configure({"Kael", "Mira", "Torv", "Sable", "Brann", "Oryn", "Vessa", "Quill"});
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

// Sample art: the gallery has no pictures of its own, so these draw as labelled placeholders.
SpritePtr Art(const std::string& name) {
  engine::World* w = engine::World::CurrentOrNull();
  return w ? w->resources().Load<Sprite>("Gallery/" + name) : nullptr;
}

std::vector<IDataObject> GalleryIcons() {
  std::vector<IDataObject> out;
  for (const char* n : {"Kael", "Mira", "Torv", "Sable", "Brann"}) out.emplace_back(n, Art(n));
  return out;
}

void BuildGalleryScene(World& world) {
  // Must come first: the Instantiate calls below look the templates up by these names.
  uitemplates::Register(world);
  Canvas* canvas = world.CreateObject("GalleryCanvas")->AddComponent<Canvas>();
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {800, 600};
  canvas->matchWidthOrHeight = 1;
  RectTransform* root = EnsureRect(canvas->gameObject());
  uibuild::Stretch("Backdrop", root)->gameObject()->AddComponent<Image>()->color =
      Color{0.05f, 0.06f, 0.09f, 1};

  auto* gallery = world.CreateObject("UiGallery")->AddComponent<UiGallery>();
  Transform* parent = root->transform();
  Templates& t = world.templates();
  gallery->message = t.Instantiate(uitemplates::kMessageMenu, parent)->GetComponent<MessageMenu>();
  gallery->error = t.Instantiate(uitemplates::kErrorMenu, parent)->GetComponent<ErrorMenu>();
  gallery->input = t.Instantiate(uitemplates::kInputMenu, parent)->GetComponent<InputMenu>();
  gallery->selection =
      t.Instantiate(uitemplates::kSelectionMenu, parent)->GetComponent<SelectionMenu>();
  gallery->options = t.Instantiate(uitemplates::kMultipleSelection, parent)
                         ->GetComponent<MultipleSelectionManager>();
  gallery->rewards =
      t.Instantiate(uitemplates::kMultipleImageMenu, parent)->GetComponent<MultipleImageMenu>();
  gallery->flexible =
      t.Instantiate(uitemplates::kFlexibleWindow, parent)->GetComponent<FlexibleWindow>();
  gallery->iconGrid = t.Instantiate(uitemplates::kMultipleSquareWindow, parent)
                          ->GetComponent<MultipleSquareWindow>();
  // Registered here and not with the framework's templates, as only the gallery uses it;
  // AddTemplate below then refers to it by name.
  t.Register(kGalleryColorRow, BuildColorRow);
  gallery->scrollWindow =
      t.Instantiate(uitemplates::kDynamicScrollWindow, parent)->GetComponent<DynamicScrollWindow>();
  gallery->scrollWindow->AddTemplate<ColorListElement>(kGalleryColorRow, 30);
  gallery->circular = BuildCircularDemo(root);

  // In the order of UiGallery::Demo, because the index becomes the enum value: "Colours" is at
  // index 8, and so is Demo::Colours.
  const char* names[] = {"Message",   "Error",   "Input",   "Selection", "Notice",
                         "Icon grid", "Options", "Rewards", "Colours",   "Circular"};
  Ref<UiGallery> self(gallery);
  for (int i = 0; i < int(std::size(names)); ++i) {
    Text* caption = nullptr;
    Button* b = uibuild::CaptionButton("DemoButton", root, {130, 34}, {0, 0}, &caption);
    RectTransform* r = b->GetComponent<RectTransform>();
    // Anchor and pivot are both the top left corner, so the position is the gap from that corner.
    // Buttons are 34 high and 40 apart: the fourth (i = 3) starts 130 down, and the tenth ends at
    // 10 + 360 + 34 = 404, within the reference height of 600.
    r->SetAnchors({0, 1}, {0, 1});
    r->SetPivot({0, 1});
    r->SetAnchoredPosition({10, -10 - 40.f * float(i)});
    // The dialogs are already children of the root. Moving a button to the front of the sibling
    // order has it drawn before them, so an open dialog covers the column.
    r->transform()->SetAsFirstSibling();
    caption->SetText(names[i]);
    b->onClick.AddListener([self, i] {
      if (!self) return;
      self->CloseAll();
      self->Show(static_cast<UiGallery::Demo>(i));
    });
  }
  // The backdrop stays behind the buttons.
  for (Transform* c : root->transform()->children())
    if (c->gameObject()->name == "Backdrop") c->SetAsFirstSibling();
}

}  // namespace

// A dialog is closed only while its canvas object is active, or while it reports itself open, so a
// hidden one does not get a Close call. The circular list has no animation to play and is simply
// hidden.
void UiGallery::CloseAll() {
  if (message && message->animationParams.canvasObject()->activeSelf()) message->Close(nullptr);
  if (error && error->animationParams.canvasObject()->activeSelf()) error->Close(nullptr);
  if (input && input->animationParams.canvasObject()->activeSelf()) input->Close(nullptr);
  if (selection && selection->animationParams.canvasObject()->activeSelf())
    selection->Close(nullptr);
  if (options && options->animationParams.canvasObject()->activeSelf()) options->Close(nullptr);
  if (rewards && rewards->animationParams.canvasObject()->activeSelf()) rewards->Close(nullptr);
  if (flexible && flexible->Openned()) flexible->ExternalClose(nullptr);
  if (scrollWindow && scrollWindow->Oppened()) scrollWindow->ExternalClose(nullptr);
  if (circular) SetShown(circular.Get(), false);
}

// Each case returns quietly when its dialog is missing. Show does not close what was open before;
// the buttons call CloseAll first, and other callers who want a single demo on screen must do the
// same.
void UiGallery::Show(Demo demo) {
  Ref<UiGallery> self(this);
  switch (demo) {
    case Demo::Message:
      if (!message) return;
      // The two callbacks do the same, so either button closes the message. Text and captions are
      // set before Open, so that the menu appears already filled.
      message->Configure("Your room is ready.", MessageConfiguration(
                                                    [self] {
                                                      if (self) self->message->Close(nullptr);
                                                    },
                                                    [self] {
                                                      if (self) self->message->Close(nullptr);
                                                    }));
      message->ConfigureButtonTittle("Play");
      message->Open(nullptr);
      break;
    case Demo::Error:
      if (!error) return;
      error->Open("The server did not answer.",
                  ButtonProperty("Retry",
                                 [self] {
                                   if (self) self->error->Close(nullptr);
                                 }),
                  nullptr);
      break;
    case Demo::Input: {
      if (!input) return;
      InputSettings settings;
      // The limits are repeated in words in the hint below, which is plain text and has to be
      // changed with them.
      settings.minLetters = 3;
      settings.maxLetters = 16;
      InputFeedbackData texts;
      texts.id = 1;
      texts.feedback.push_back({"Nickname", "Choose a name of 3 to 16 letters"});
      settings.feedback.data.push_back(texts);
      input->OpenInput(
          1,
          [self](const std::string&) {
            if (self) self->input->Close(nullptr);
          },
          settings, nullptr);
      break;
    }
    case Demo::Selection: {
      if (!selection) return;
      auto* browser = GetComponent<GalleryBrowser>();
      if (!browser) {
        // Made on the first opening and found again by GetComponent afterwards. The items are
        // therefore added once, and the browser still knows which fighter was shown last.
        browser = gameObject()->AddComponent<GalleryBrowser>();
        browser->options.param = {{"", "Characters", "Pick a fighter"}};
        for (const char* n : {"Kael", "Mira", "Torv"}) {
          SelectionObject o;
          o.tittle.param = {{"", n}};
          o.description.param = {{"", std::string("The fighter ") + n}};
          o.icon = Art(n);
          o.moneyInfo = MoneyInfo(Art("Coin"), 1500);
          browser->items.push_back(o);
        }
      }
      browser->menu = selection;
      browser->OpenSelection();
      break;
    }
    case Demo::Notice:
      if (!flexible) return;
      flexible->OnRequestNotice("Notice", "The flexible window sizes itself to its text.", nullptr,
                                nullptr);
      break;
    case Demo::IconGrid:
      if (!iconGrid) return;
      iconGrid->ConfigureUI("Choose");
      // The pick is ignored: the callback takes the index and does nothing with it.
      iconGrid->RequestWindow(
          GalleryIcons(), [](int) {}, nullptr);
      break;
    case Demo::Options:
      if (!options) return;
      // The rows depend on this test, while the title and the closing action below are set at
      // every opening.
      if (options->IsValidParam(1)) {
        options->CreateToggle(SelectToggleConfig("Sound", nullptr), true);
        options->CreateValue(SelectValueConfig(
            "Buttons", "0.50", [] {}, [] {}));
        options->CreateInput(SelectInputProperty("Name", [](const std::string&) {}));
      }
      options->ConfigureUI(MultipleSelectionConfiguration(
          "Options",
          [self] {
            if (self) self->options->Close(nullptr);
          },
          nullptr));
      options->Open(nullptr);
      break;
    case Demo::Colours: {
      if (!scrollWindow) return;
      std::vector<Color> colours;
      // Red steps through 8 values and green through 5. The pair repeats only after 40 rows, so
      // all 40 colours differ: row 13 has red 5/7 and green 3/4, row 39 has red 1 and green 1.
      for (int i = 0; i < 40; ++i)
        colours.push_back(Color{float(i % 8) / 7.f, float(i % 5) / 4.f, 0.6f, 1});
      scrollWindow->ui.SetTittle("Colours");
      scrollWindow->ConfigureBackButton([self] {
        if (self && self->scrollWindow) self->scrollWindow->ExternalClose(nullptr);
      });
      // 260 is also the background width that the window's template starts with. The untyped
      // request comes before the typed one that brings the rows, and the window is centred and
      // opened last, once its content is known.
      scrollWindow->RequestWindow(260, false);
      scrollWindow->RequestWindow<GalleryColorList, ColorListElement, Color>(colours, nullptr);
      scrollWindow->Centralize();
      scrollWindow->ExternalOpen(nullptr);
      break;
    }
    case Demo::Circular: {
      if (!circular) return;
      SetShown(circular.Get(), true);
      auto* ctrl = circular->GetComponentInChildren<GalleryListCtrl>();
      // The panel was built inactive, so the list is set up here, after it is shown. The flag
      // keeps a second showing from initialising it again.
      if (ctrl && !ctrl->initialized) ctrl->Initialize();
      break;
    }
    case Demo::Rewards: {
      if (!rewards) return;
      // Locals whose addresses go to SetFeedback; they live to the end of this case, so they still
      // exist while Open runs.
      SlotObject a("100 coins", Art("Coin")), b("A new aura", Art("Aura"));
      rewards->Configure("", "You received", [self] {
        if (self) self->rewards->Close(nullptr);
      });
      // The template puts the manager on the same object as the menu, which is why it is found
      // from there.
      if (auto* manager = rewards->GetComponent<MultipleImageManager>())
        manager->SetFeedback({&a, &b});
      rewards->Open(nullptr);
      break;
    }
  }
}

// Stores only the builder. The templates are registered when the scene is built, not by this call.
void RegisterUiGallery(World& world) {
  world.scenes().Register(kUiGalleryScene, 90, &BuildGalleryScene);
}
