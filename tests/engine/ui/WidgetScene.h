/*
 * Builds its whole object tree in the constructor and keeps pointers to the parts a test wants to
 * poke or inspect. Small static helpers do the repeated work of placing a rectangle, colouring it,
 * labelling it and giving it a height. The left column and the scrolled rows get their final
 * rectangles from layout groups, so their sizes are settled only once a layout rebuild has run.
 * The objects belong to the world passed in, which must outlive any use of the pointers.
 */
#pragma once
// A scene with one of every widget on a 320 × 180 canvas, built the way screens build them.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::testing {

struct WidgetScene {
  Canvas* canvas = nullptr;
  Button* button = nullptr;
  Toggle* toggle = nullptr;
  Image* check = nullptr;
  Slider* slider = nullptr;
  InputField* input = nullptr;
  ScrollRect* scroll = nullptr;
  Image* radial = nullptr;
  int clicks = 0;

  static constexpr Color kBackground{0.08f, 0.08f, 0.16f, 1};
  static constexpr Color kButton{0.25f, 0.5f, 0.8f, 1};
  static constexpr Color kBox{0.75f, 0.75f, 0.75f, 1};
  static constexpr Color kCheck{0, 0.8f, 0, 1};
  static constexpr Color kTrack{0.3f, 0.3f, 0.3f, 1};
  static constexpr Color kFill{1, 0.55f, 0, 1};
  static constexpr Color kRowA{0.6f, 0.2f, 0.6f, 1};
  static constexpr Color kRowB{0.2f, 0.6f, 0.6f, 1};

  // Anchors and pivot sit at the lower left, so r is measured from the parent's lower-left corner
  // with y upwards: {170, 40, 140, 130} covers x 170 to 310 and y 40 to 170.
  static RectTransform* Place(RectTransform* parent, Rect r) {
    RectTransform* t = CreateUiObject("Widget", parent);
    t->SetAnchors({0, 0}, {0, 0});
    t->SetPivot({0, 0});
    t->SetAnchoredPosition({r.x, r.y});
    t->SetSizeDelta({r.width, r.height});
    return t;
  }
  static Image* Fill(RectTransform* t, Color c) {
    auto* img = t->gameObject()->AddComponent<Image>();
    img->color = c;
    return img;
  }
  static Text* Label(RectTransform* parent, std::string s, Color c, float size,
                     TextAnchor a = TextAnchor::MiddleCenter) {
    RectTransform* t = CreateUiObject("Label", parent);
    t->SetAnchors({0, 0}, {1, 1});
    // Stretched anchors make the size relative to the parent: as high as the parent and 4 units
    // narrower.
    t->SetSizeDelta({-4, 0});
    auto* text = t->gameObject()->AddComponent<Text>();
    text->SetText(std::move(s));
    text->color = c;
    text->fontSize = size;
    text->alignment = a;
    // Lets touches through to the graphic behind the text.
    text->raycastTarget = false;
    return text;
  }
  // Only a wish: the parent's layout group reads it and sets the real height.
  static void Height(RectTransform* t, float h) {
    t->gameObject()->AddComponent<LayoutElement>()->preferredHeightValue = h;
  }

  explicit WidgetScene(World& world) {
    canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
    canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    // The numbers below are in these units whatever the screen size; a 640 x 360 screen shows them
    // at scale 2.
    canvas->referenceResolution = {320, 180};
    RectTransform* root = canvas->rectTransform();
    RectTransform* bg = Place(root, {0, 0, 320, 180});
    Fill(bg, kBackground);

    // Left: a column laid out by a vertical group.
    RectTransform* column = Place(root, {0, 0, 160, 180});
    auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 10, 8, 8};
    v->spacing = 6;
    // The five rows need 98 units, plus 24 of spacing and 16 of padding, which makes 138 of 180.
    // Forced expansion would spread the remaining 42 over the rows.
    v->childForceExpandHeight = false;

    RectTransform* title = CreateUiObject("Title", column);
    Height(title, 20);
    Label(title, "Widgets <color=yellow>ação</color>", Color::White(), 14, TextAnchor::MiddleLeft);

    RectTransform* b = CreateUiObject("Button", column);
    Height(b, 24);
    Fill(b, kButton);
    button = b->gameObject()->AddComponent<Button>();
    // Captures this, so the scene must stay at the same address for as long as the button can be
    // clicked; do not copy or move it.
    button->onClick.AddPersistentListener([this] { ++clicks; });
    Label(b, "Press", Color::White(), 12);

    RectTransform* t = CreateUiObject("Toggle", column);
    Height(t, 20);
    Fill(t, kBox);
    toggle = t->gameObject()->AddComponent<Toggle>();
    RectTransform* mark = CreateUiObject("Check", t);
    // Anchored to the middle of the left edge: the 12-unit mark starts 4 units in and leaves 4
    // above and below in the 20-unit row.
    mark->SetAnchors({0, 0.5f}, {0, 0.5f});
    mark->SetPivot({0, 0.5f});
    mark->SetAnchoredPosition({4, 0});
    mark->SetSizeDelta({12, 12});
    check = Fill(mark, kCheck);
    check->raycastTarget = false;
    // Attached before the state is set, so that the toggle already has its mark when it is
    // switched off.
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(false);

    RectTransform* s = CreateUiObject("Slider", column);
    Height(s, 12);
    Fill(s, kTrack);
    slider = s->gameObject()->AddComponent<Slider>();
    RectTransform* fill = CreateUiObject("Fill", s);
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({0, 0});
    Fill(fill, kFill)->raycastTarget = false;
    slider->fillRect = fill;
    slider->SetValueWithoutNotify(0.25f);

    RectTransform* f = CreateUiObject("Input", column);
    Height(f, 22);
    Fill(f, Color::White());
    input = f->gameObject()->AddComponent<InputField>();
    input->SetCharacterLimit(12);
    input->contentType = InputField::ContentType::Name;
    input->textComponent = Label(f, "", Color::Black(), 12, TextAnchor::MiddleLeft);
    // Laid over the same rectangle as the typed text, with the same size and alignment, so both
    // start at the same spot.
    input->placeholder = Label(f, "name", kTrack, 12, TextAnchor::MiddleLeft);

    // Right: a masked scroll view of rows, and a radial progress.
    RectTransform* view = Place(root, {170, 40, 140, 130});
    Fill(view, kBackground);
    view->gameObject()->AddComponent<Mask>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = CreateUiObject("Content", view);
    // Hangs from the top edge of the view and takes its width; with the pivot at the top, added
    // height grows downwards.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* rows = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    rows->childForceExpandHeight = false;
    auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
    // Makes the content as high as its rows: 8 x 30 = 240 against a view of 130, which leaves 110
    // to scroll.
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 8; ++i) {
      RectTransform* row = CreateUiObject("Row", content);
      Height(row, 30);
      Fill(row, i % 2 ? kRowB : kRowA);
      // Has no listener, so clicking a row does not change clicks.
      row->gameObject()->AddComponent<Button>();
      Label(row, "Row " + std::to_string(i), Color::White(), 12);
    }
    scroll->content = content;

    radial = Fill(Place(root, {270, 4, 32, 32}), kFill);
    radial->SetType(Image::Type::Filled);
    radial->SetFillAmount(0.75f);
  }
};

}  // namespace engine::testing
