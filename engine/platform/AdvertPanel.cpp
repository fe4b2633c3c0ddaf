/*
 * Builds and updates the advert screen and the two banner strips as UI objects under one canvas.
 * The first Open or Banner call creates everything hidden; later calls only change texts and
 * switch objects on or off. Open stores the caller's callback, the close button runs it, and Close
 * drops it and hides the video part. Banners are switched separately, so opening or closing an
 * advert leaves their state alone.
 */
#include "engine/platform/AdvertPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Layout of the panel, in units of a 1280 × 720 screen.
constexpr Vector2 kPanelSize{560, 300};
constexpr float kBannerHeight = 56;
constexpr int kSortingOrder = 32000;  // above every canvas of the game

Text* AddLabel(const char* name, RectTransform* parent, Vector2 size, Vector2 pos, float fontSize,
               const char* text) {
  RectTransform* r = CreateUiObject(name, parent);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  Text* t = r->gameObject()->AddComponent<Text>();
  t->fontSize = fontSize;
  t->alignment = TextAnchor::MiddleCenter;
  // The label takes no clicks itself, so a click on the Close text reaches the button beneath it.
  t->raycastTarget = false;
  t->SetText(text);
  return t;
}

RectTransform* AddBanner(const char* name, RectTransform* parent, bool top) {
  RectTransform* r = CreateUiObject(name, parent);
  // The anchors span the parent's full width, so a width delta of 0 means as wide as the screen.
  // Anchor and pivot share the same y, 1 for the top and 0 for the bottom, which keeps the strip
  // inside the edge it sits on.
  r->SetAnchors({0, top ? 1.f : 0.f}, {1, top ? 1.f : 0.f});
  r->SetPivot({0.5f, top ? 1.f : 0.f});
  r->SetSizeDelta({0, kBannerHeight});
  r->SetAnchoredPosition({0, 0});
  r->gameObject()->AddComponent<Image>()->color = Color{0.93f, 0.78f, 0.25f, 1};
  Text* label = AddLabel("Label", r, {600, kBannerHeight}, {}, 22, "Advert banner (stand-in)");
  label->color = Color{0.15f, 0.12f, 0.05f, 1};
  r->gameObject()->SetActive(false);
  return r;
}

}  // namespace

void AdvertPanel::Build() {
  // Open and Banner both call Build each time, so this test keeps a second set of objects from
  // being made.
  if (root_) return;
  GameObject* root = world_.CreateObject("Advert Panel");
  world_.DontDestroyOnLoad(root);
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  // Halfway between matching width and height, so neither side of the window alone decides the
  // scale.
  canvas->matchWidthOrHeight = 0.5f;
  RectTransform* rootRect = EnsureRect(root);
  root_ = root;

  RectTransform* video = CreateUiObject("Video", rootRect);
  video->SetAnchors({0, 0}, {1, 1});
  video->SetSizeDelta({0, 0});
  // The dimmed screen takes every click, as a full-screen advert does.
  video->gameObject()->AddComponent<Image>()->color = Color{0, 0, 0, 0.82f};
  // The panel is a child of the video object, so switching that one object shows or hides the
  // dimmed screen, texts and button together.
  RectTransform* panel = CreateUiObject("Panel", video);
  panel->SetSizeDelta(kPanelSize);
  panel->gameObject()->AddComponent<Image>()->color = Color{0.16f, 0.18f, 0.24f, 1};
  // Rows are spaced by their centres and heights: the title covers 75 to 125, the countdown 0 to
  // 60, the hint -48 to -12 and the button -124 to -76, so none overlap.
  title_ = AddLabel("Title", panel, {520, 50}, {0, 100}, 30, "");
  countdown_ = AddLabel("Countdown", panel, {520, 60}, {0, 30}, 40, "");
  hint_ = AddLabel("Hint", panel, {520, 36}, {0, -30}, 18, "");
  hint_->color = Color{0.8f, 0.82f, 0.88f, 1};

  RectTransform* close = CreateUiObject("Close", panel);
  close->SetSizeDelta({180, 48});
  close->SetAnchoredPosition({0, -100});
  Image* closeImage = close->gameObject()->AddComponent<Image>();
  closeImage->color = Color{0.75f, 0.28f, 0.25f, 1};
  Button* button = close->gameObject()->AddComponent<Button>();
  button->targetGraphic = closeImage;
  AddLabel("Text", close, {180, 48}, {}, 22, "Close");
  button->onClick.AddListener([this] {
    // Close empties the callback, so a click after the advert has ended does nothing.
    if (closeEarly_) {
      auto closeEarly = closeEarly_;  // the handler closes the panel, which clears it
      closeEarly();
    }
  });
  video->gameObject()->SetActive(false);
  video_ = video->gameObject();

  // The enum value is the array index, Top 0 and Bottom 1; a further position would need a larger
  // banners_ array.
  banners_[int(BannerPosition::Top)] = AddBanner("TopBanner", rootRect, true)->gameObject();
  banners_[int(BannerPosition::Bottom)] = AddBanner("BottomBanner", rootRect, false)->gameObject();
  video->transform()->SetAsLastSibling();  // the video covers the banners
}

// The countdown text is not set here, so the caller should follow with Countdown, as Adverts::Show
// does; otherwise the previous advert's last text would show.
void AdvertPanel::Open(AdvertKind kind, std::function<void()> closeEarly) {
  Build();
  kind_ = kind;
  closeEarly_ = std::move(closeEarly);
  if (title_)
    title_->SetText(kind == AdvertKind::Rewarded ? "Rewarded video (stand-in)"
                                                 : "Advert (stand-in)");
  if (hint_)
    hint_->SetText(kind == AdvertKind::Rewarded ? "Closing before the end gives no reward"
                                                : "The game goes on when the advert ends");
  if (video_) video_->SetActive(true);
}

void AdvertPanel::Countdown(float secondsLeft) {
  if (!countdown_) return;
  // Rounding up keeps 0 for the very end: 2.1 seconds left shows 3, and 0.2 shows 1. Negative time
  // is clamped to 0 first.
  int left = static_cast<int>(std::ceil(std::max(secondsLeft, 0.f)));
  countdown_->SetText((kind_ == AdvertKind::Rewarded ? "Reward in " : "Ends in ") +
                      std::to_string(left) + " s");
}

void AdvertPanel::Close() {
  closeEarly_ = nullptr;
  if (video_) video_->SetActive(false);
}

void AdvertPanel::Banner(BannerPosition position, bool shown) {
  Build();
  if (GameObject* b = banners_[static_cast<int>(position)].Get()) b->SetActive(shown);
}

const std::string& AdvertPanel::countdownText() const {
  // The method returns a reference, so the fallback must outlive the call; a local string would
  // leave it dangling.
  static const std::string empty;
  return countdown_ ? countdown_->text() : empty;
}

}  // namespace engine
