// Templates of the flexible window and of every element kind it stacks.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "ui/FlexibleContainers.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"
#include "ui/UiTemplates.h"

using namespace engine;
using uibuild::CaptionButton;
using uibuild::Label;
using uibuild::Picture;

namespace uitemplates {

namespace {

// An element's root: a rectangle with a preferred height for the window's column.
template <class E>
E* ElementRoot(const char* name, float height, float width = 235) {
  // The size is given twice on purpose: sizeDelta sets the rectangle itself, while the
  // LayoutElement carries the preferred size that a layout group reads. E is attached last, so the
  // rectangle and the LayoutElement are already there for callers that fetch them from the
  // returned element.
  RectTransform* r = CreateUiObject(name, nullptr);
  r->SetSizeDelta({width, height});
  auto* le = r->gameObject()->AddComponent<LayoutElement>();
  le->preferredHeightValue = height;
  le->preferredWidthValue = width;
  return r->gameObject()->AddComponent<E>();
}

// The builders below pass elements made by ElementRoot, which have a rectangle, so they use the
// result as a parent without a null check.
RectTransform* RectOf(Component* c) {
  return c->GetComponent<RectTransform>();
}

GameObject* BuildText(World&) {
  // Built without ElementRoot, so no LayoutElement pins a preferred height; 235 by 20 is just the
  // starting rectangle.
  RectTransform* r = CreateUiObject("FlexibleText", nullptr);
  r->SetSizeDelta({235, 20});
  Text* t = r->gameObject()->AddComponent<Text>();
  // The text takes no pointer hits, so a press or drag on it reaches whatever lies behind.
  t->raycastTarget = false;
  auto* e = r->gameObject()->AddComponent<FlexibleText>();
  e->text = t;
  e->type = FlexibleObjectType::Text;
  return r->gameObject();
}

GameObject* BuildInput(World&) {
  // Offsets are measured from the centre of the 56 high root: the title covers 9 to 27 above it
  // and the field runs from 6 above to 26 below, which leaves a gap of 3 between them.
  auto* e = ElementRoot<FlexibleInput>("FlexibleInput", 56);
  e->type = FlexibleObjectType::Input;
  e->tittle_text = Label("Tittle", RectOf(e), {235, 18}, {0, 18}, 12);
  // The field and, on its right, the button that confirms it.
  e->inputField = uibuild::Input("Field", RectOf(e), {185, 32}, {-25, -10});
  Text* caption = nullptr;
  e->confirmButton = CaptionButton("Confirm", RectOf(e), {44, 32}, {95, -10}, &caption);
  caption->SetText(Hooks().Translate("OK"));
  caption->fontSize = 12;
  // The listeners hold a Ref instead of the raw pointer and test it before the call, so an event
  // that arrives after the element is gone does nothing. The other builders follow the same
  // pattern.
  Ref<FlexibleInput> self(e);
  // Submitting the field and pressing the button end in the same OnFinish. The submitted string is
  // ignored here because OnFinish reads the field itself.
  e->inputField->onSubmit.AddPersistentListener([self](const std::string&) {
    if (self) self->OnFinish();
  });
  e->confirmButton->onClick.AddPersistentListener([self] {
    if (self) self->OnFinish();
  });
  return e->gameObject();
}

GameObject* BuildNumeral(World&) {
  // Across the row, measured from the centre, the title ends at 5, the left button covers 11 to
  // 39, the value 40 to 90, and the right button starts at 91. Widening one part means moving its
  // neighbours.
  auto* e = ElementRoot<FlexibleNumeral>("FlexibleNumeral", 36);
  e->tittle_text = Label("Tittle", RectOf(e), {120, 32}, {-55, 0}, 12);
  e->value_text = Label("Value", RectOf(e), {50, 32}, {65, 0}, 12);
  Ref<FlexibleNumeral> self(e);
  Button* left = CaptionButton("Left", RectOf(e), {28, 28}, {25, 0});
  Button* right = CaptionButton("Right", RectOf(e), {28, 28}, {105, 0});
  // One handler serves both buttons and tells them apart by the flag: false from the left, true
  // from the right.
  left->onClick.AddPersistentListener([self] {
    if (self) self->OnClick(false);
  });
  right->onClick.AddPersistentListener([self] {
    if (self) self->OnClick(true);
  });
  return e->gameObject();
}

GameObject* BuildSlider(World&) {
  auto* e = ElementRoot<FlexibleSlider>("FlexibleSlider", 44);
  e->text = Label("Tittle", RectOf(e), {235, 18}, {0, 12}, 12);
  e->sliderComponent = uibuild::Bar("Slider", RectOf(e), {220, 16}, {0, -10});
  Ref<FlexibleSlider> self(e);
  // Bound to the end of a drag and not to value changes, so the element hears once per drag
  // instead of at every step. The value handed over is dropped, as OnEndDrag takes no argument.
  e->sliderComponent->onEndDrag.AddPersistentListener([self](float) {
    if (self) self->OnEndDrag();
  });
  return e->gameObject();
}

GameObject* BuildToggle(World&) {
  auto* e = ElementRoot<FlexibleToggle>("FlexibleToggle", 32);
  e->tittle_text = Label("Tittle", RectOf(e), {190, 30}, {-20, 0}, 12);
  e->toggle = uibuild::CheckBox("Toggle", RectOf(e), {26, 26}, {100, 0});
  Ref<FlexibleToggle> self(e);
  e->toggle->onValueChanged.AddPersistentListener([self](bool on) {
    if (self) self->OnValueChanged(on);
  });
  return e->gameObject();
}

GameObject* BuildButton(World&) {
  auto* e = ElementRoot<FlexibleButton>("FlexibleButton", 30, 40);
  // Hands over the LayoutElement that ElementRoot attached; adding another would leave two sets of
  // preferred sizes on one object.
  e->layoutElement = e->GetComponent<LayoutElement>();
  e->background = e->gameObject()->AddComponent<Image>();
  e->button_component = e->gameObject()->AddComponent<Button>();
  e->button_component->targetGraphic = e->background;
  e->tittle_text = uibuild::Stretch("Text", RectOf(e))->gameObject()->AddComponent<Text>();
  // The label is stretched over the whole button, so with raycasts on it would take the hits meant
  // for the background image under it.
  e->tittle_text->raycastTarget = false;
  Ref<FlexibleButton> self(e);
  e->button_component->onClick.AddPersistentListener([self] {
    if (self) self->OnClick();
  });
  return e->gameObject();
}

GameObject* BuildGridButton(World&) {
  RectTransform* r = CreateUiObject("FlexibleGridButton", nullptr);
  r->SetSizeDelta({60, 33.5f});
  auto* e = r->gameObject()->AddComponent<FlexibleGridButton>();
  e->button_image = r->gameObject()->AddComponent<Image>();
  e->button_component = r->gameObject()->AddComponent<Button>();
  e->button_component->targetGraphic = e->button_image;
  e->icon_image = Picture("Icon", r, {24, 24});
  e->icon_image->raycastTarget = false;
  // The icon starts inactive, so the button shows its text alone until the icon's object is
  // activated.
  e->icon_image->gameObject()->SetActive(false);
  e->tittle_text = uibuild::Stretch("Text", r)->gameObject()->AddComponent<Text>();
  e->tittle_text->raycastTarget = false;
  Ref<FlexibleGridButton> self(e);
  e->button_component->onClick.AddPersistentListener([self] {
    if (self) self->OnClick();
  });
  return r->gameObject();
}

GameObject* BuildIcon(World&) {
  // This is the cell of the multiple-choice grid, whose pool names it as template. A
  // GridLayoutGroup sets the size of its children, so 60 by 60 holds only until the cell is laid
  // out.
  RectTransform* r = CreateUiObject("FlexibleIcon", nullptr);
  r->SetSizeDelta({60, 60});
  auto* e = r->gameObject()->AddComponent<FlexibleIcon>();
  e->background_image = r->gameObject()->AddComponent<Image>();
  e->background_image->color = Color{0.25f, 0.3f, 0.45f, 1};
  auto* button = r->gameObject()->AddComponent<Button>();
  button->targetGraphic = e->background_image;
  e->icon_image = Picture("Icon", r, {40, 40}, {0, 6});
  e->icon_image->raycastTarget = false;
  // The title keeps to the cell's lower edge whatever size a request gives the cells.
  e->tittle_text = Label("Tittle", r, {0, 16}, {0, 2}, 10);
  // With anchors spanning the lower edge, the label's width of 0 is added to the cell's width: 60
  // in a 60 wide cell, 80 in an 80 wide one. With the pivot on the label's own lower edge, the
  // offset of 2 becomes the gap beneath it.
  e->tittle_text->rectTransform()->SetAnchors({0, 0}, {1, 0});
  e->tittle_text->rectTransform()->SetPivot({0.5f, 0});
  Ref<FlexibleIcon> self(e);
  button->onClick.AddPersistentListener([self] {
    if (self) self->OnClick();
  });
  return r->gameObject();
}

GameObject* BuildImage(World&) {
  // A display cell for the image grid: it has no Button and no listener, unlike the icon cell
  // above.
  RectTransform* r = CreateUiObject("FlexibleImage", nullptr);
  r->SetSizeDelta({60, 60});
  auto* e = r->gameObject()->AddComponent<FlexibleImage>();
  e->icon_image = Picture("Icon", r, {40, 40}, {0, 6});
  // In the 60 high cell the icon ends 14 below the centre, and the title fills the strip from
  // there to the lower edge at 30.
  e->tittle_text = Label("Tittle", r, {60, 16}, {0, -22}, 10);
  return r->gameObject();
}

GameObject* BuildSimpleButton(World&) {
  auto* e = ElementRoot<FlexibleSimpleButton>("FlexibleSimpleButton", 32);
  Text* caption = nullptr;
  // The caption is returned through the last argument and becomes the element's title, so changing
  // the title relabels the inner button.
  e->button = CaptionButton("Button", RectOf(e), {200, 30}, {}, &caption);
  e->tittle_text = caption;
  Ref<FlexibleSimpleButton> self(e);
  e->button->onClick.AddPersistentListener([self] {
    if (self) self->OnClick();
  });
  return e->gameObject();
}

// Shared root of the three group elements: a 30 high element filled by a scroll view, whose
// children are made from the template named by subTemplate. ScrollView's flag means vertical,
// hence the negation.
template <class G>
G* RowRoot(const char* name, const char* subTemplate, bool horizontal) {
  auto* e = ElementRoot<G>(name, 30);
  // The template keyword is required because the type of e depends on G; without it the compiler
  // reads the angle bracket as a comparison.
  e->layoutElement = e->template GetComponent<LayoutElement>();
  ScrollRect* scroll = uibuild::ScrollView("Row", RectOf(e), {235, 30}, !horizontal);
  RectTransform* sr = scroll->template GetComponent<RectTransform>();
  // Stretched anchors with a zero sizeDelta make the scroll area match the root, so it follows
  // when the element changes height; the 235 by 30 given above no longer counts.
  sr->SetAnchors({0, 0}, {1, 1});
  sr->SetSizeDelta({0, 0});
  e->scrollProperty.scrollRect = scroll;
  e->scrollProperty.rect = sr;
  e->SetTemplate(subTemplate);
  return e;
}

GameObject* BuildHorizontalGroup(World&) {
  return RowRoot<FlexibleHorizontalGroup>("FlexibleHorizontalGroup", kFlexibleButton, true)
      ->gameObject();
}

GameObject* BuildTextGroup(World&) {
  return RowRoot<FlexibleTextGroup>("FlexibleTextGroup", kFlexibleText, false)->gameObject();
}

GameObject* BuildToggleGroup(World&) {
  return RowRoot<FlexibleToggleGroup>("FlexibleToggleGroup", kFlexibleToggle, false)->gameObject();
}

// Shared root of the grid elements. It has no LayoutElement: the fitter takes the height from the
// grid's preferred height, so the 60 is replaced and the element grows with its rows. The width
// stays at 235.
template <class G>
G* GridRoot(const char* name) {
  RectTransform* r = CreateUiObject(name, nullptr);
  r->SetSizeDelta({235, 60});
  auto* fit = r->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* grid = r->gameObject()->AddComponent<GridLayoutGroup>();
  grid->childAlignment = TextAnchor::UpperCenter;
  grid->spacing = {0, 0};
  auto* e = r->gameObject()->AddComponent<G>();
  e->gridComponent = grid;
  return e;
}

GameObject* BuildGrid(World&) {
  // No pool template is set here, in contrast to the two grids that follow.
  return GridRoot<FlexibleGrid>("FlexibleGrid")->gameObject();
}

GameObject* BuildImageGrid(World&) {
  auto* e = GridRoot<FlexibleImageGrid>("FlexibleImageGrid");
  e->pool.templatePath = kFlexibleImage;
  return e->gameObject();
}

GameObject* BuildMultipleChoice(World&) {
  auto* e = GridRoot<FlexibleMultipleChoice>("FlexibleMultipleChoice");
  e->pool.templatePath = kFlexibleIcon;
  return e->gameObject();
}

GameObject* BuildBottomButton(World&) {
  RectTransform* r = CreateUiObject("FlexibleLayoutButton", nullptr);
  r->SetSizeDelta({90, 30});
  auto* le = r->gameObject()->AddComponent<LayoutElement>();
  le->preferredWidthValue = 90;
  le->preferredHeightValue = 30;
  auto* b = r->gameObject()->AddComponent<FlexibleLayoutButton>();
  b->button_image = r->gameObject()->AddComponent<Image>();
  b->button_image->color = Color{0.25f, 0.45f, 0.8f, 1};
  b->button_component = r->gameObject()->AddComponent<Button>();
  b->button_component->targetGraphic = b->button_image;
  b->tittle_text = uibuild::Stretch("Text", r)->gameObject()->AddComponent<Text>();
  b->tittle_text->alignment = TextAnchor::MiddleCenter;
  b->tittle_text->raycastTarget = false;
  // FlexibleLayoutButton shows and hides this object when it is configured and reset. It is the
  // button's own root, the same object used there when the reference is empty.
  b->objectReference = r->gameObject();
  Ref<FlexibleLayoutButton> self(b);
  b->button_component->onClick.AddPersistentListener([self] {
    if (self) self->OnClick();
  });
  return r->gameObject();
}

GameObject* BuildFlexibleWindow(World&) {
  auto [self, anim, surface, windowRect] = uibuild::AnimatedWindow("FlexibleWindow");
  auto* w = self->gameObject()->AddComponent<FlexibleWindow>();
  w->_animationMotor = anim;
  // The motor receives this pair with each open and close, so it has to be set before the window
  // is first opened.
  w->animationParam = WindowParam(surface->gameObject(), windowRect->gameObject());
  // The panel: a title band on top holding the title and the close button, the content below
  // it, a margin under the content. The content never reaches into the band, so the close
  // button never covers text or icons; a one-line notice keeps the band and a line's height.
  constexpr float kBand = 30, kBottom = 12, kMinContent = 24, kClose = 22;
  // The scroll area leaves the icon grid's margin (its base width) free.
  w->scrollWidthOffset = 20;
  // FlexibleWindow::Configure subtracts this margin from the offset on the next line to get the
  // fixed share of the panel: 66 - 24 = 42, the band plus the bottom margin. Content of 60 then
  // gives a panel of 102, while content of 10 would give 52 and is raised to 66.
  w->scrollHeightMargin = kMinContent;
  w->scrollHeightOffset = kBand + kBottom + kMinContent;  // the smallest panel
  // The band takes 18 more than the bottom margin, so the centre of the content lies 9 below the
  // centre of the panel.
  w->scrollOffset = {0, -(kBand - kBottom) * 0.5f};

  Image* bg = Picture("Background", windowRect, {275, 100}, {}, Color{0.12f, 0.14f, 0.2f, 0.97f});
  // With the pivot on the upper edge, a change of height extends the panel downward and leaves the
  // title band where it is.
  bg->rectTransform()->SetPivot({0.5f, 1});
  w->background = bg;
  RectTransform* bgr = bg->rectTransform();
  // The title, centred in the band and clear of the close button on either side.
  Text* tittle = Label("Tittle", bgr, {0, kBand}, {0, -kBand * 0.5f}, 14);
  RectTransform* tr = tittle->rectTransform();
  tr->SetAnchors({0, 1}, {1, 1});
  // Under stretched anchors a negative width is an inset: 2 * (22 + 8) = 60, so a 275 wide panel
  // leaves 215 for the title. FlexibleWindow::Configure reads this value back when it widens the
  // panel for a long title.
  tr->SetSizeDelta({-2 * (kClose + 8), kBand});
  tittle->alignment = TextAnchor::MiddleCenter;
  // The title must stay on one line, since the band has room for just one; the panel gets wider
  // instead.
  tittle->wrap = false;
  w->tittle_text = tittle;
  Text* closeCaption = nullptr;
  Button* close =
      CaptionButton("Close", bgr, {kClose, kClose},
                    {-(kBand - kClose) * 0.5f, -(kBand - kClose) * 0.5f}, &closeCaption);
  RectTransform* cr = close->GetComponent<RectTransform>();
  // Anchor and pivot both move to the upper right corner, so the offsets of -(30 - 22) / 2 = -4
  // leave a gap of 4 above and to the right, and the button sits centred in the height of the
  // band.
  cr->SetAnchors({1, 1}, {1, 1});
  cr->SetPivot({1, 1});
  closeCaption->SetText(Hooks().Translate("X"));
  closeCaption->fontSize = 12;
  close->backKey = true;
  w->closeButton = close;
  Ref<FlexibleWindow> win(w);
  // Bound once for the life of the window; what a click does is decided by the action stored
  // through ConfigureCloseButton.
  close->onClick.AddPersistentListener([win] {
    if (win) win->InputClose();
  });

  ScrollRect* scroll = uibuild::ScrollView("Scroll", bgr, {235, 60}, true, 4);
  RectTransform* sr = scroll->GetComponent<RectTransform>();
  sr->SetAnchors({0.5f, 1}, {0.5f, 1});
  w->scrollProperty.scrollRect = scroll;
  w->scrollProperty.rect = sr;

  ScrollRect* row = uibuild::ScrollView("ButtonRow", bgr, {235, 34}, false, 6);
  RectTransform* rr = row->GetComponent<RectTransform>();
  // The row hangs from the panel's upper edge, and ConfigureScrollButtonRect relies on that when
  // it uses the negated panel height as the row's y position.
  rr->SetAnchors({0.5f, 1}, {0.5f, 1});
  // Both scroll views turn fully transparent so that the panel's background shows through; their
  // Image components stay in place.
  row->GetComponent<Image>()->color = Color{0, 0, 0, 0};
  scroll->GetComponent<Image>()->color = Color{0, 0, 0, 0};
  w->horizontalButtonProperty.scrollRect = row;
  w->horizontalButtonProperty.rect = rr;
  w->horizontalButton = kFlexibleBottomButton;
  // Has to come after both scroll views are created, because a child added later would take the
  // last place.
  close->transform()->SetAsLastSibling();  // drawn over the content

  // Ties an element type to its template name for later requests by type. The icon, the image and
  // the bottom button are absent because they are made by name, through the grid pools and
  // horizontalButton. A new kind of element needs a line here and one in RegisterFlexible.
  w->AddTemplate<FlexibleText>(kFlexibleText);
  w->AddTemplate<FlexibleInput>(kFlexibleInput);
  w->AddTemplate<FlexibleNumeral>(kFlexibleNumeral);
  w->AddTemplate<FlexibleSlider>(kFlexibleSlider);
  w->AddTemplate<FlexibleToggle>(kFlexibleToggle);
  w->AddTemplate<FlexibleButton>(kFlexibleButton);
  w->AddTemplate<FlexibleGridButton>(kFlexibleGridButton);
  w->AddTemplate<FlexibleSimpleButton>(kFlexibleSimpleButton);
  w->AddTemplate<FlexibleHorizontalGroup>(kFlexibleHorizontalGroup);
  w->AddTemplate<FlexibleTextGroup>(kFlexibleTextGroup);
  w->AddTemplate<FlexibleToggleGroup>(kFlexibleToggleGroup);
  w->AddTemplate<FlexibleGrid>(kFlexibleGrid);
  w->AddTemplate<FlexibleImageGrid>(kFlexibleImageGrid);
  w->AddTemplate<FlexibleMultipleChoice>(kFlexibleMultipleChoice);
  return self->gameObject();
}

}  // namespace

// Window, groups and grids refer to their parts by these names and not by pointer, so a name used
// above must also be registered here or its instantiation has nothing to build from.
void RegisterFlexible(World& world) {
  Templates& t = world.templates();
  t.Register(kFlexibleWindow, BuildFlexibleWindow);
  t.Register(kFlexibleText, BuildText);
  t.Register(kFlexibleInput, BuildInput);
  t.Register(kFlexibleNumeral, BuildNumeral);
  t.Register(kFlexibleSlider, BuildSlider);
  t.Register(kFlexibleToggle, BuildToggle);
  t.Register(kFlexibleButton, BuildButton);
  t.Register(kFlexibleGridButton, BuildGridButton);
  t.Register(kFlexibleIcon, BuildIcon);
  t.Register(kFlexibleImage, BuildImage);
  t.Register(kFlexibleSimpleButton, BuildSimpleButton);
  t.Register(kFlexibleHorizontalGroup, BuildHorizontalGroup);
  t.Register(kFlexibleTextGroup, BuildTextGroup);
  t.Register(kFlexibleToggleGroup, BuildToggleGroup);
  t.Register(kFlexibleGrid, BuildGrid);
  t.Register(kFlexibleImageGrid, BuildImageGrid);
  t.Register(kFlexibleMultipleChoice, BuildMultipleChoice);
  t.Register(kFlexibleBottomButton, BuildBottomButton);
}

}  // namespace uitemplates
