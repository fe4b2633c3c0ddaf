/*
 * Builds UI object trees in code out of a few shared pieces and hands back pointers to the
 * components that callers fill in. Rect makes nodes of a given size and Stretch nodes that fill
 * their parent; the widget builders hang graphics and texts on these. ScreenController and
 * WindowAnimator add a tween with a hidden overlay, and AnimatedWindow and MakeScaffold combine
 * such parts into whole roots. Those roots are created without a parent and with their contents
 * inactive, so they have to be attached and shown afterwards.
 */
#include "ui/UiBuild.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelTween.h"
#include "ui/MenuAnimation.h"
#include "ui/UiSupport.h"
#include "ui/WindowAnimation.h"

using namespace engine;

namespace uibuild {

RectTransform* Rect(const char* name, RectTransform* parent, Vector2 size, Vector2 pos) {
  RectTransform* r = CreateUiObject(name, parent);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return r;
}

RectTransform* Stretch(const char* name, RectTransform* parent) {
  RectTransform* r = CreateUiObject(name, parent);
  // Anchors on opposite corners with a zero size delta make the rect match its parent and follow
  // it when it is resized.
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({0, 0});
  return r;
}

Text* Label(const char* name, RectTransform* parent, Vector2 size, Vector2 pos, float fontSize) {
  Text* t = Rect(name, parent, size, pos)->gameObject()->AddComponent<Text>();
  t->fontSize = fontSize;
  t->alignment = TextAnchor::MiddleCenter;
  // Labels often lie on top of something that can be pressed, so they must not catch the pointer
  // themselves.
  t->raycastTarget = false;
  return t;
}

Image* Picture(const char* name, RectTransform* parent, Vector2 size, Vector2 pos, Color color) {
  Image* i = Rect(name, parent, size, pos)->gameObject()->AddComponent<Image>();
  i->color = color;
  return i;
}

Button* CaptionButton(const char* name, RectTransform* parent, Vector2 size, Vector2 pos,
                      Text** caption) {
  RectTransform* r = Rect(name, parent, size, pos);
  Image* bg = r->gameObject()->AddComponent<Image>();
  bg->color = Color{0.25f, 0.45f, 0.8f, 1};
  Button* b = r->gameObject()->AddComponent<Button>();
  b->targetGraphic = bg;
  Text* t = Stretch("Text", r)->gameObject()->AddComponent<Text>();
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  // caption is optional; pass null when the text component is not needed.
  if (caption) *caption = t;
  return b;
}

InputField* Input(const char* name, RectTransform* parent, Vector2 size, Vector2 pos) {
  constexpr float kPadding = 8;  // between the frame and the text, on either side
  RectTransform* r = Rect(name, parent, size, pos);
  Image* bg = r->gameObject()->AddComponent<Image>();
  bg->color = Color{0.95f, 0.95f, 0.95f, 1};
  InputField* f = r->gameObject()->AddComponent<InputField>();
  f->targetGraphic = bg;
  auto inset = [&](const char* part) {
    RectTransform* area = Stretch(part, r);
    // On a stretched rect a negative delta is taken off the parent's size: a field 200 wide leaves
    // 200 - 16 = 184 for the text.
    area->SetSizeDelta({-2 * kPadding, 0});
    Text* t = area->gameObject()->AddComponent<Text>();
    t->alignment = TextAnchor::MiddleLeft;
    // Typed text has to appear as typed, so tags are not read as markup, and it stays on one line.
    t->richText = false;
    t->wrap = false;
    t->raycastTarget = false;
    return t;
  };
  Text* hint = inset("Placeholder");
  hint->color = Color{0.45f, 0.45f, 0.5f, 1};
  f->placeholder = hint;
  Text* t = inset("Text");
  t->color = Color{0.1f, 0.1f, 0.1f, 1};
  f->textComponent = t;
  // As a child of the text the caret is placed relative to it, with anchor and pivot at the middle
  // of the left edge, so an x offset of 0 is the start of the text area.
  RectTransform* caret = CreateUiObject("Caret", t->rectTransform());
  caret->SetAnchors({0, 0.5f}, {0, 0.5f});
  caret->SetPivot({0, 0.5f});
  // Six units stay free above and below, but the caret is never shorter than 8: a field 40 high
  // gives 28, one 16 high gives 8 instead of 4.
  caret->SetSizeDelta({2, std::max(8.f, size.y - 12)});
  Image* bar = caret->gameObject()->AddComponent<Image>();
  bar->color = Color{0.1f, 0.1f, 0.1f, 1};
  bar->raycastTarget = false;
  // Only the image is disabled, not its object; the field receives it below and can switch it on.
  bar->SetEnabled(false);
  f->caret = bar;
  return f;
}

Toggle* CheckBox(const char* name, RectTransform* parent, Vector2 size, Vector2 pos) {
  RectTransform* r = Rect(name, parent, size, pos);
  Image* bg = r->gameObject()->AddComponent<Image>();
  Toggle* t = r->gameObject()->AddComponent<Toggle>();
  t->targetGraphic = bg;
  Image* mark = Picture("Checkmark", r, size * 0.6f, {}, Color{0.2f, 0.7f, 0.3f, 1});
  // The mark covers the middle of the box, where a press has to reach the toggle's own background.
  mark->raycastTarget = false;
  t->graphic = mark;
  return t;
}

Slider* Bar(const char* name, RectTransform* parent, Vector2 size, Vector2 pos) {
  RectTransform* r = Rect(name, parent, size, pos);
  Image* bg = r->gameObject()->AddComponent<Image>();
  bg->color = Color{0.3f, 0.3f, 0.3f, 1};
  Slider* s = r->gameObject()->AddComponent<Slider>();
  s->targetGraphic = bg;
  RectTransform* fill = Stretch("Fill", r);
  fill->gameObject()->AddComponent<Image>()->raycastTarget = false;
  // No handle is built, so the fill alone shows the value. It starts at full size, and the slider
  // works on it through this reference.
  s->fillRect = fill;
  return s;
}

ScrollRect* ScrollView(const char* name, RectTransform* parent, Vector2 size, bool vertical,
                       float spacing, bool fitContent) {
  // A thin bar along the right edge (or the bottom) that shows when there is more to see; while
  // it shows, the viewport stops short of it, so no row covers it, and a list that fits keeps
  // the whole width.
  constexpr float kBar = 4, kBarGap = 2;
  RectTransform* r = Rect(name, parent, size);
  Image* bg = r->gameObject()->AddComponent<Image>();
  bg->color = Color{0, 0, 0, 0.15f};
  ScrollRect* s = r->gameObject()->AddComponent<ScrollRect>();
  RectTransform* view = Stretch("Viewport", r);
  // A stretched rect shrinks towards its pivot. With x at 0 the width given up for the bar comes
  // off the right side; with y at 1 the height comes off the bottom.
  view->SetPivot(vertical ? Vector2{0, 0.5f} : Vector2{0.5f, 1});  // the edge away from the bar
  view->gameObject()->AddComponent<Mask>();
  RectTransform* content = CreateUiObject("Content", view);
  if (vertical) {
    // Anchored and pivoted at the top edge, the content grows downwards as it gets longer and its
    // first row stays in place.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* g = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->spacing = spacing;
    // Rows keep their own height instead of sharing out spare room in a content longer than they
    // need.
    g->childForceExpandHeight = false;
    // Without a fitter nothing here sets the content's length, so the owner has to.
    // PooledScrollRect does so on every layout, and a fitter would work against it.
    if (fitContent)
      content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
          ContentSizeFitter::FitMode::PreferredSize;
  } else {
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({0, 0});
    auto* g = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->spacing = spacing;
    g->childForceExpandWidth = false;
    if (fitContent)
      content->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
          ContentSizeFitter::FitMode::PreferredSize;
  }
  s->content = content;
  s->viewport = view;
  s->horizontal = !vertical;
  s->vertical = vertical;
  s->movementType = ScrollRect::MovementType::Clamped;
  RectTransform* track = CreateUiObject(vertical ? "VerticalBar" : "HorizontalBar", r);
  track->SetAnchors(vertical ? Vector2{1, 0} : Vector2{0, 0},
                    vertical ? Vector2{1, 1} : Vector2{1, 0});
  track->SetPivot(vertical ? Vector2{1, 0.5f} : Vector2{0.5f, 0});
  track->SetSizeDelta(vertical ? Vector2{kBar, 0} : Vector2{0, kBar});
  Image* groove = track->gameObject()->AddComponent<Image>();
  groove->color = Color{1, 1, 1, 0.12f};
  // Neither groove nor handle reacts to the pointer: the bar only shows the position.
  groove->raycastTarget = false;
  RectTransform* handle = Stretch("Handle", track);
  Image* thumb = handle->gameObject()->AddComponent<Image>();
  thumb->color = Color{1, 1, 1, 0.55f};
  thumb->raycastTarget = false;
  (vertical ? s->verticalBar : s->horizontalBar) = ScrollRect::Bar{track, handle, kBar + kBarGap};
  // Starts hidden. The Bar set above tells the scroll view how much the viewport gives up while it
  // shows, 4 + 2 = 6.
  track->gameObject()->SetActive(false);
  return s;
}

RectTransform* ContentOf(ScrollRect* scroll) {
  return scroll ? scroll->content.Get() : nullptr;
}

MenuAnimationController* ScreenController(RectTransform* parent) {
  RectTransform* r = CreateUiObject("Animation", parent);
  auto* c = r->gameObject()->AddComponent<MenuAnimationController>();
  auto* tween = r->gameObject()->AddComponent<PanelTween>();
  Image* overlay = Stretch("TweenImage", r)->gameObject()->AddComponent<Image>();
  overlay->color = Color{0, 0, 0, 0};
  overlay->raycastTarget = false;
  // Transparent, inactive and closed to the pointer, the overlay neither shows nor blocks input
  // until the tween, which gets this object below, makes use of it.
  overlay->gameObject()->SetActive(false);
  tween->animatedObject = overlay->gameObject();
  tween->SetFadeValues(0, 0.5f);
  c->tween = tween;
  c->tweenImage = overlay;
  return c;
}

WindowAnimation* WindowAnimator(RectTransform* parent) {
  RectTransform* r = CreateUiObject("WindowAnimation", parent);
  auto* anim = r->gameObject()->AddComponent<WindowAnimation>();
  auto* motor = r->gameObject()->AddComponent<WindowAnimationMotor>();
  auto* tween = r->gameObject()->AddComponent<PanelTween>();
  Image* overlay = Stretch("CanvasImage", r)->gameObject()->AddComponent<Image>();
  overlay->color = Color{0, 0, 0, 0};
  overlay->raycastTarget = false;
  overlay->gameObject()->SetActive(false);
  tween->animatedObject = overlay->gameObject();
  tween->SetFadeValues(0, 0.5f);
  motor->mainTween = tween;
  motor->canvasImage = overlay;
  // Searched once, upwards from parent, so the result is null while the tree is not yet under a
  // canvas, as with the new root in AnimatedWindow.
  motor->canvas = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
  anim->_motor = motor;
  return anim;
}

WindowShell AnimatedWindow(const char* name) {
  RectTransform* self = CreateUiObject(name, nullptr);
  self->SetAnchors({0, 0}, {1, 1});
  self->SetSizeDelta({0, 0});
  WindowAnimation* anim = WindowAnimator(self);
  // Later siblings are drawn on top, so the dimming surface has to be created before the window.
  // Both start inactive, while the animator beside them stays active.
  RectTransform* surface = Stretch("Surface", self);
  surface->gameObject()->AddComponent<Image>()->color = Color{0, 0, 0, 0.4f};
  surface->gameObject()->SetActive(false);
  RectTransform* windowRect = Stretch("Window", self);
  windowRect->SetLocalScale({kWindowScale, kWindowScale});
  windowRect->gameObject()->SetActive(false);
  return {self, anim, surface, windowRect};
}

Scaffold MakeScaffold(const char* name, Vector2 panelSize) {
  Scaffold s{};
  RectTransform* self = CreateUiObject(name, nullptr);
  self->SetAnchors({0, 0}, {1, 1});
  self->SetSizeDelta({0, 0});
  s.object = self->gameObject();
  s.controller = ScreenController(self);
  RectTransform* rootRect = Stretch("Root", self);
  // Only the contents are switched off. The controller sits next to Root, not inside it, so it
  // stays active while the dialog is hidden.
  rootRect->gameObject()->SetActive(false);
  // Opaque, so no caption of the screen behind shows through the dialog's own text.
  Image* panel = Picture("Screen0", rootRect, panelSize, {}, Color{0.12f, 0.14f, 0.2f, 1});
  s.panel = panel->rectTransform();
  s.params.SetCanvasObject(rootRect->gameObject());
  s.params.AddScreen(panel->gameObject());
  return s;
}

// Takes a scaffold from MakeScaffold, which sets the canvas object read here. The veil is created
// after the panel and would cover it, so it is moved to the front of the sibling order, where it
// is drawn first.
void CoverBehind(const Scaffold& s) {
  RectTransform* root = s.params.canvasObject()->GetComponent<RectTransform>();
  RectTransform* veil = Stretch("Backdrop", root);
  veil->gameObject()->AddComponent<Image>()->color = Color{0.07f, 0.08f, 0.12f, 1};
  veil->transform()->SetAsFirstSibling();
}

std::string InLanguage(const std::vector<std::string>& texts) {
  return CatalogueText(texts);
}

engine::Text* FindText(engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  // The true argument includes inactive objects, which is needed because windows are built with
  // their contents switched off. The first match wins: each CaptionButton names its text "Text",
  // so a search for that name finds only the first of several.
  for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true))
    if (t->gameObject()->name == name) return t;
  return nullptr;
}

}  // namespace uibuild
