/*
 * The controller measures the surface, links the boxes in a ring and has each place itself and
 * pick an element; elementData must be filled before Initialize. Drag, button and wheel input
 * moves nothing directly: it sets a remaining distance and a number of frames, which Update spends
 * by shifting every box. A box that crosses an end jumps to the other, takes the element next to
 * its neighbour's and reports the centred element through OnSelect. In a linear list the boxes
 * also keep the controller's counts of hidden boxes, from which it knows when an end is reached.
 */
#pragma once
// A list of a fixed number of boxes along a line, bent on a cosine curve and scaled up
// towards the centre, through which any number of elements scrolls: a box leaving one end
// re-enters at the other with the next or previous element. Circular (the elements wrap) or
// linear (boxes beyond the ends hide and the list stops there). Driven by dragging with a
// flick, by two move buttons or by the mouse wheel.
//
// The controller and the box are generic over the element type; a concrete pair supplies
// how a box shows an element and fades, and what happens when the centred element changes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/UiSupport.h"

enum class ListType { Circular = 0, Linear = 1 };
enum class ControlMode { Drag = 0, Button = 1, MouseWheel = 2 };
enum class Direction { Vertical = 0, Horizontal = 1 };
enum class InputPhase { Began, Moved, Ended, Other };

// Raised with the element index of a clicked box.
using ListBoxClickEvent = engine::UiEvent<int>;

template <class T>
class ListPositionCtrl;

template <class T>
class ListBox : public engine::Component {
 public:
  int listBoxID = 0;
  // Neighbours in the ring, set by the controller: in a list of 5, the last box of box 0 is box 4.
  // A box that jumps takes its new element from one of them.
  engine::Ref<ListBox> lastListBox, nextListBox;

  virtual void SetAlpha(float amount) = 0;
  virtual void UpdateDisplayContent(const T& content) = 0;

  // Copies the controller's measurements, so it has to run after they are computed; a later change
  // there reaches the box only through another Initialize.
  void Initialize(ListPositionCtrl<T>* ctrl) {
    ctrl_ = ctrl;
    engine::Vector2 max = ctrl->canvasMaxPos_L;
    maxCurvePos_ = max * ctrl->listCurvature;
    unit_ = ctrl->unitPos_L;
    lower_ = ctrl->lowerBoundPos_L;
    upper_ = ctrl->upperBoundPos_L;
    // A box jumps 0.3 of a unit before the bound. With 5 boxes and a unit of 100 the bounds are at
    // ±300, the outer boxes rest at ±200 and the jump comes past ±270.
    csLower_ = lower_ + unit_ * 0.3f;
    csUpper_ = upper_ - unit_ * 0.3f;
    cosAdjust_ = ctrl->positionAdjust;
    // Place overwrites the scale, so it is read just once; reading it again would enlarge the box
    // further on each Initialize.
    if (!scaleTaken_) {
      initialScale_ = Rect()->localScale();
      scaleTaken_ = true;
    }
    Teste();
  }

  // Places the box, picks its element and forwards its clicks (once, however often called).
  void Teste() {
    InitialPosition();
    InitialContent();
    AddClickForwarding();
  }

  int GetContentID() const { return contentID_; }
  int GetCurrentContentID() const { return contentID_; }
  // The index is not checked; the callers in this class wrap it first.
  const T& GetContent(int index) const { return ctrl_->elementData[size_t(index)]; }
  engine::Vector2 Position() const { return Rect()->localPosition(); }
  bool Shown() const { return gameObject()->activeSelf(); }

  // Runs when a box jumps from one end to the other, so OnSelect comes about once per unit of
  // movement and may repeat an index. The first filling does not pass through here and raises no
  // OnSelect.
  void OnDisplayNewElement(int index) {
    ctrl_->OnSelect(ctrl_->GetCenteredContentID());
    UpdateDisplayContent(GetContent(index));
  }

  void UpdatePosition(engine::Vector2 d) {
    engine::Vector2 p = Position();
    if (Vertical()) {
      p.y += d.y;
      if (p.y < csLower_.y) {
        // The jump spans the whole ring and keeps the overshoot: with 5 boxes, a unit of 100 and
        // bounds of ±300, -280 becomes -280 + 300 + 200 = 220, which is 5 units up.
        p.y = p.y - lower_.y + (upper_.y - unit_.y);
        // The box is placed before its element changes, because OnSelect then looks for the
        // centred box by position.
        Place(p);
        PreviousElement();
      } else if (p.y > csUpper_.y) {
        p.y = p.y - upper_.y + (lower_.y + unit_.y);
        Place(p);
        NextElement();
      }
    } else {
      p.x += d.x;
      if (p.x < csLower_.x) {
        p.x = p.x - lower_.x + (upper_.x - unit_.x);
        Place(p);
        // Elements run from left to right, so a box leaving on the left returns on the right with
        // the next element; in a vertical list the box leaving at the bottom returns on top with
        // the previous one.
        NextElement();
      } else if (p.x > csUpper_.x) {
        p.x = p.x - upper_.x + (lower_.x + unit_.x);
        Place(p);
        PreviousElement();
      }
    }
    Place(p);
  }

 private:
  engine::RectTransform* Rect() const { return engine::EnsureRect(gameObject()); }
  bool Vertical() const { return ctrl_->direction == Direction::Vertical; }
  int Count() const { return int(ctrl_->elementData.size()); }

  // Bends the box off the line and scales it by its distance from the centre; a bound of
  // zero (no surface yet) counts as the centre.
  void Place(engine::Vector2 p) {
    constexpr float kHalfPi = 1.5707963f;
    float along = Vertical() ? p.y : p.x;
    float bound = Vertical() ? upper_.y : upper_.x;
    // The ratio is 0 at the centre and ±1 at the bounds, where the cosine falls from 1 to 0. With
    // the default adjust of -0.7 the offset goes from 0.3 to -0.7 of maxCurvePos_.
    float ratio = bound != 0 ? along / bound : 0;
    if (Vertical())
      p.x = maxCurvePos_.x * (cosAdjust_ + std::cos(ratio * kHalfPi));
    else
      p.y = maxCurvePos_.y * (cosAdjust_ + std::cos(ratio * kHalfPi));
    Rect()->SetLocalPosition(p);
    // t is 1 at the centre and 0 at or beyond the bounds, so with a ratio of 0.32 the centre box
    // is 1.32 times its first size and one halfway out 1.16 times. A zero bound leaves the size
    // unchanged.
    float t = bound != 0 ? std::clamp(1 - std::abs(along) / std::abs(bound), 0.f, 1.f) : 0.f;
    Rect()->SetLocalScale(initialScale_ * (1 + ctrl_->centerBoxScaleRatio * t));
  }

  void InitialPosition() {
    int n = int(ctrl_->listBoxes.size());
    int i = listBoxID;
    engine::Vector2 p{};
    if (Vertical()) {
      // Box 0 is on top: 5 boxes stand at 2, 1, 0, -1 and -2 units. With 4 the half-unit shift
      // gives 1.5, 0.5, -0.5 and -1.5, so none is exactly in the middle.
      p.y = unit_.y * float(n / 2 - i);
      if (n % 2 == 0) p.y -= unit_.y / 2;
    } else {
      p.x = unit_.x * float(i - n / 2);
      if (n % 2 == 0) p.x += unit_.x / 2;
    }
    Place(p);
  }

  void InitialContent() {
    int n = int(ctrl_->listBoxes.size()), m = Count();
    // The middle box gets the centred element: with 5 boxes, 10 elements and element 0 centred the
    // ids are -2 to 2, which wrap to 8, 9, 0, 1 and 2. In a linear list the first two are hidden
    // instead.
    contentID_ = ctrl_->centeredContentID + listBoxID - n / 2;
    if (ctrl_->listType == ListType::Linear) {
      if (contentID_ < 0) {
        // Adds to the controller's count, which must therefore be cleared before the boxes are
        // filled again.
        ++ctrl_->numOfUpperDisabledBoxes;
        SetShown(gameObject(), false);
      } else if (contentID_ >= m) {
        ++ctrl_->numOfLowerDisabledBoxes;
        SetShown(gameObject(), false);
      }
    }
    // A hidden box gets a valid index too, since its neighbours later count on from it. The
    // element count must not be zero here; the controller refuses empty lists before it calls the
    // boxes.
    contentID_ = ((contentID_ % m) + m) % m;
    UpdateDisplayContent(GetContent(contentID_));
  }

  static int WrapContent(int id, int m) { return ((id % m) + m) % m; }

  void AddClickForwarding() {
    auto* button = GetComponent<engine::Button>();
    if (!button || clickListener_) return;
    engine::Ref<ListBox> self(this);
    // The element is read at the time of the click, so one listener serves whatever the box shows
    // after scrolling.
    clickListener_ = button->onClick.AddListener([self] {
      if (self && self->ctrl_) self->ctrl_->onBoxClick.Invoke(self->contentID_);
    });
  }

  void PreviousElement() {
    int m = Count();
    // The box now stands before its next neighbour and takes the element ahead of that one:
    // neighbour 4 gives 3, and neighbour 0 gives the last element.
    contentID_ = (nextListBox ? nextListBox->contentID_ : contentID_) - 1;
    if (contentID_ < 0) contentID_ = m - 1;
    // A neighbour may still show an element of a longer list the owner has since replaced.
    contentID_ = WrapContent(contentID_, m);
    if (ctrl_->listType == ListType::Linear) {
      bool nextShown = nextListBox && nextListBox->Shown();
      // Landing on the last element means the count went past the first, and a hidden neighbour
      // means the list had already ended; either way this box has nothing to show.
      if (contentID_ != m - 1 && nextShown) {
        if (!Shown()) {
          SetShown(gameObject(), true);
          --ctrl_->numOfLowerDisabledBoxes;
        }
      } else {
        // A box hidden at the lower end and now hidden at the upper end moves from one count to
        // the other, so that it is never counted twice.
        if (!Shown()) --ctrl_->numOfLowerDisabledBoxes;
        SetShown(gameObject(), false);
        ++ctrl_->numOfUpperDisabledBoxes;
      }
    }
    OnDisplayNewElement(contentID_);
  }

  // Mirror of PreviousElement: the element follows that of the last neighbour, and reaching
  // element 0 marks the end of a linear list.
  void NextElement() {
    int m = Count();
    contentID_ = (lastListBox ? lastListBox->contentID_ : contentID_) + 1;
    if (contentID_ == m) contentID_ = 0;
    contentID_ = WrapContent(contentID_, m);
    if (ctrl_->listType == ListType::Linear) {
      bool lastShown = lastListBox && lastListBox->Shown();
      if (contentID_ != 0 && lastShown) {
        if (!Shown()) {
          SetShown(gameObject(), true);
          --ctrl_->numOfUpperDisabledBoxes;
        }
      } else {
        if (!Shown()) --ctrl_->numOfUpperDisabledBoxes;
        SetShown(gameObject(), false);
        ++ctrl_->numOfLowerDisabledBoxes;
      }
    }
    OnDisplayNewElement(contentID_);
  }

  // Not owned and null until Initialize; the controller must outlive the scrolling of its boxes.
  ListPositionCtrl<T>* ctrl_ = nullptr;
  int contentID_ = 0;
  engine::Vector2 maxCurvePos_{}, unit_{}, lower_{}, upper_{}, csLower_{}, csUpper_{};
  float cosAdjust_ = 0;
  engine::Vector2 initialScale_{1, 1};
  bool scaleTaken_ = false;
  int clickListener_ = 0;
};

template <class T>
class ListPositionCtrl : public engine::Component,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler,
                         public engine::IScrollHandler {
 public:
  ListType listType = ListType::Circular;
  ControlMode controlMode = ControlMode::Drag;
  bool alignMiddle = false;
  Direction direction = Direction::Vertical;
  // The element to start from, read when the boxes are filled. Scrolling does not update it;
  // GetCenteredContentID tells the current one.
  int centeredContentID = 0;
  std::vector<engine::Ref<ListBox<T>>> listBoxes;
  ListBoxClickEvent onBoxClick;
  std::vector<engine::Ref<engine::Button>> controlButtons;
  std::vector<T> elementData;
  // Half the surface divided by this is the distance between boxes: a height of 1000 and a factor
  // of 2 give 250.
  float boxGapFactor = 2;
  int boxSlidingFrames = 35;
  // Share of the remaining distance covered per frame, so a slide starts fast and slows down: of
  // 100 units the first frame covers 20 and the second 16. The last frame covers what is left.
  float boxSlidingSpeedFactor = 0.2f;
  float listCurvature = 0.3f;
  float positionAdjust = -0.7f;
  float centerBoxScaleRatio = 0.32f;
  // Turns off the wheel as well as dragging; the move methods ignore it.
  bool IsDraggable = true;
  engine::Vector2 canvasMaxPos_L{}, unitPos_L{}, lowerBoundPos_L{}, upperBoundPos_L{};
  // Kept by the boxes as they hide and show, and compared with maxDisabled_ to stop a linear list.
  int numOfUpperDisabledBoxes = 0, numOfLowerDisabledBoxes = 0;
  bool initialized = false;

  virtual void OnSelect(int index) = 0;

  // Only stores the elements; boxes show them after Initialize or Reset, or one by one as they
  // jump.
  void Configure(std::vector<T> data) { elementData = std::move(data); }

  // Sets the list up from the controller's children; running it again starts from scratch.
  void Initialize() {
    if (elementData.empty()) {
      engine::log::Error("circular list: no elements to show");
      return;
    }
    listBoxes.clear();
    for (engine::Transform* child : transform()->children())
      if (auto* box = child->gameObject()->GetComponent<ListBox<T>>()) listBoxes.emplace_back(box);
    int n = int(listBoxes.size());
    if (n == 0) {
      engine::log::Error("circular list: no boxes");
      return;
    }
    auto* canvas = GetComponentInParent<engine::Canvas>();
    // Without a canvas the size is zero, so units and bounds are zero and the boxes lie on top of
    // each other.
    engine::Vector2 surface =
        canvas && canvas->rectTransform() ? canvas->rectTransform()->size() : engine::Vector2{};
    canvasMaxPos_L = surface * 0.5f;
    unitPos_L = boxGapFactor != 0 ? canvasMaxPos_L / boxGapFactor : engine::Vector2{};
    // The bounds lie one unit beyond the outer boxes: 5 boxes give ±3 units. For 4 boxes the
    // correction below turns ±3 into ±2.5, with the outer boxes at ±1.5.
    lowerBoundPos_L = unitPos_L * float(-n / 2 - 1);
    upperBoundPos_L = unitPos_L * float(n / 2 + 1);
    if (n % 2 == 0) {
      lowerBoundPos_L = lowerBoundPos_L + unitPos_L * 0.5f;
      upperBoundPos_L = upperBoundPos_L - unitPos_L * 0.5f;
    }
    for (auto& b : controlButtons)
      if (b) SetShown(b.Get(), controlMode == ControlMode::Button);
    for (int i = 0; i < n; ++i) {
      listBoxes[size_t(i)]->listBoxID = i;
      listBoxes[size_t(i)]->lastListBox = listBoxes[size_t((i + n - 1) % n)];
      listBoxes[size_t(i)]->nextListBox = listBoxes[size_t((i + 1) % n)];
    }
    // With 5 boxes, 2 hidden on one side mean that the first or last element stands in the centre.
    maxDisabled_ = n / 2;
    ClearHidden();
    // Comes after the bounds, links and cleared counts, all of which the boxes read or change.
    for (auto& b : listBoxes) b->Initialize(this);
    slidingFramesLeft_ = 0;
    initialized = true;
  }

  // Refills every box from the elements, from a clean state.
  void Reset() {
    if (elementData.empty() || !initialized) {
      engine::log::Error("circular list: nothing to reset");
      return;
    }
    ClearHidden();
    for (auto& b : listBoxes) b->Teste();
  }

  void SetAlpha(float amount) {
    for (auto& b : listBoxes)
      if (b) b->SetAlpha(amount);
  }

  // Component-wise quotient; a zero divisor gives 0 on that axis.
  static engine::Vector2 DivideComponent(engine::Vector2 a, engine::Vector2 b) {
    return {b.x != 0 ? a.x / b.x : 0.f, b.y != 0 ? a.y / b.y : 0.f};
  }

  // Up moves the boxes up (vertical) or right (horizontal): the previous element comes to the
  // centre. Down brings the next one.
  void MoveOneUnitUp() { MoveOneUnit(1); }
  void MoveOneUnitDown() { MoveOneUnit(-1); }
  // Slides the shown box of that element nearest the centre to the centre; nothing when no
  // shown box holds it.
  void CentreOn(int contentID) {
    const ListBox<T>* best = nullptr;
    for (auto& b : listBoxes)
      if (b && b->Shown() && b->GetContentID() == contentID &&
          (!best || std::abs(Axis(b->Position())) < std::abs(Axis(best->Position()))))
        best = b.Get();
    if (!best) return;
    const float p = Axis(best->Position());
    // Replaces any slide still under way: a box at 200 sets a distance of -200.
    slidingDistanceLeft_ =
        direction == Direction::Vertical ? engine::Vector2{0, -p} : engine::Vector2{-p, 0};
    slidingFramesLeft_ = boxSlidingFrames;
  }

  // Hidden boxes are included here, unlike in the searches that centre a box.
  ListBox<T>* GetCenteredBox() const {
    ListBox<T>* best = nullptr;
    float bestDist = 0;
    for (auto& b : listBoxes) {
      if (!b) continue;
      float d = std::abs(Axis(b->Position()));
      if (!best || d < bestDist) {
        best = b.Get();
        bestDist = d;
      }
    }
    return best;
  }
  int GetCenteredContentID() const {
    ListBox<T>* b = GetCenteredBox();
    return b ? b->GetContentID() : 0;
  }
  int slidingFramesLeft() const { return slidingFramesLeft_; }

  void OnBeginDrag(engine::PointerEventData& e) override {
    if (IsDraggable) InputPosition(e, InputPhase::Began);
  }
  void OnDrag(engine::PointerEventData& e) override {
    if (IsDraggable) InputPosition(e, InputPhase::Moved);
  }
  void OnEndDrag(engine::PointerEventData& e) override {
    if (IsDraggable) InputPosition(e, InputPhase::Ended);
  }
  void OnScroll(engine::PointerEventData& e) override {
    if (IsDraggable && controlMode == ControlMode::MouseWheel) Wheel(e.scrollDelta);
  }

  void Update() override {
    if (Hooks().developerKeys) {
      auto& input = gameObject()->world().template Service<engine::Input>();
      if (input.GetKeyDown(engine::KeyCode::Space)) Initialize();
      if (input.GetKeyDown(engine::KeyCode::P)) Reset();
    }
    if (!initialized || slidingFramesLeft_ <= 0) return;
    if (elementData.empty()) {
      // The owner emptied the elements: nothing can be shown, so the slide stops.
      slidingFramesLeft_ = 0;
      return;
    }
    // Must come before the frame count is read, since it may raise that count.
    if (listType == ListType::Linear) StopAtEnds();
    int f = slidingFramesLeft_;
    slidingFramesLeft_ = f - 1;
    if (f != 1) {
      slidingDistance_ = slidingDistanceLeft_ * boxSlidingSpeedFactor;
    } else if (needToAlignToCenter_) {
      // The flick has run out, so a new slide to the centre begins. This frame repeats the
      // previous step, and the subtraction at the end takes it off the new distance.
      needToAlignToCenter_ = false;
      SettleOnCentre();
    } else {
      slidingDistance_ = slidingDistanceLeft_;
    }
    for (auto& b : listBoxes)
      if (b) b->UpdatePosition(slidingDistance_);
    slidingDistanceLeft_ = slidingDistanceLeft_ - slidingDistance_;
  }

 private:
  float Axis(engine::Vector2 v) const { return direction == Direction::Vertical ? v.y : v.x; }
  float Scale() const {
    auto* c = GetComponentInParent<engine::Canvas>();
    float s = c ? c->scaleFactor() : 1;
    // Pointer positions are divided by this: at a scale of 2, a drag of 100 moves the boxes by 50.
    // A scale of zero or less counts as 1.
    return s > 0 ? s : 1;
  }
  void ClearHidden() {
    numOfUpperDisabledBoxes = numOfLowerDisabledBoxes = 0;
    for (auto& b : listBoxes)
      if (b) SetShown(b.Get(), true);
  }

  void MoveOneUnit(int sign) {
    engine::Vector2 move = unitPos_L * float(sign);
    // What is left of a running slide is added, so quick presses still end on a whole unit: 60
    // left plus a new 100 makes 160.
    if (slidingFramesLeft_ != 0) move = move + slidingDistanceLeft_;
    slidingDistanceLeft_ = move;
    slidingFramesLeft_ = boxSlidingFrames;
  }

  void Wheel(engine::Vector2 s) {
    if (s.y == 0) return;
    // Later elements lie below or to the right, so a positive scroll moves the boxes up or left
    // and brings the next element to the centre in both directions.
    bool up = direction == Direction::Vertical ? s.y > 0 : s.y < 0;
    MoveOneUnit(up ? 1 : -1);
  }

  void InputPosition(engine::PointerEventData& e, InputPhase phase) {
    if (controlMode != ControlMode::Drag) return;
    float scale = Scale();
    switch (phase) {
      case InputPhase::Began:
        numOfInputFrames_ = 0;
        startInput_ = e.position / scale;
        // Touching the list stops a slide under way.
        slidingFramesLeft_ = 0;
        break;
      case InputPhase::Moved:
        ++numOfInputFrames_;
        deltaInput_ = e.delta / scale;
        slidingDistanceLeft_ = deltaInput_;
        // A single frame makes the next Update apply the whole movement, so the boxes follow the
        // pointer without easing.
        slidingFramesLeft_ = 1;
        break;
      case InputPhase::Ended:
        endInput_ = e.position / scale;
        Flick();
        break;
      case InputPhase::Other:
        break;
    }
  }

  void Flick() {
    engine::Vector2 step = deltaInput_;
    engine::Vector2 distance = endInput_ - startInput_;
    // Fast means at most 14 drag events covering over two thirds of half the surface: with a half
    // of 300, more than 200.
    bool fast = numOfInputFrames_ <= 14 && std::abs(Axis(distance)) > Axis(canvasMaxPos_L) * 2 / 3;
    if (fast) step = step * 5.f;
    slidingDistanceLeft_ = step;
    if (alignMiddle) {
      needToAlignToCenter_ = true;
      // With 35 sliding frames the flick lasts 17 or 8 frames before the boxes settle on the
      // centre; without alignment it lasts 70 or 35 and stops where it ends.
      slidingFramesLeft_ = fast ? boxSlidingFrames / 2 : boxSlidingFrames / 4;
    } else {
      slidingFramesLeft_ = fast ? boxSlidingFrames * 2 : boxSlidingFrames;
    }
  }

  // The delta that brings the nearest shown box to the centre.
  engine::Vector2 DeltaToCentre() const {
    const ListBox<T>* best = nullptr;
    float bestDist = 0;
    for (auto& b : listBoxes) {
      // Hidden boxes lie past the end of a linear list, and centring one would leave the middle
      // empty.
      if (!b || !b->Shown()) continue;
      float d = std::abs(Axis(b->Position()));
      if (!best || d < bestDist) {
        best = b.Get();
        bestDist = d;
      }
    }
    if (!best) return {};
    float p = Axis(best->Position());
    return direction == Direction::Vertical ? engine::Vector2{0, -p} : engine::Vector2{-p, 0};
  }

  void SettleOnCentre() {
    slidingDistanceLeft_ = DeltaToCentre();
    slidingFramesLeft_ = boxSlidingFrames;
  }

  void StopAtEnds() {
    bool upperFull = numOfUpperDisabledBoxes >= maxDisabled_;
    bool lowerFull = numOfLowerDisabledBoxes >= maxDisabled_;
    if (direction == Direction::Vertical) {
      float y = slidingDistanceLeft_.y;
      // With the upper side full the first element is in the centre, and moving further down would
      // open a gap, so the distance is replaced by the way back to the centre. In a horizontal
      // list the upper side is the left one, which is why the signs below are reversed.
      if ((upperFull && y < 0) || (lowerFull && y > 0)) {
        slidingDistanceLeft_.y = DeltaToCentre().y;
        // A drag leaves just one frame, in which the boxes would jump all the way back; more
        // frames turn that into a slide.
        if (slidingFramesLeft_ == 1) slidingFramesLeft_ = boxSlidingFrames;
      }
    } else {
      float x = slidingDistanceLeft_.x;
      if ((upperFull && x > 0) || (lowerFull && x < 0)) slidingDistanceLeft_.x = DeltaToCentre().x;
    }
  }

  engine::Vector2 startInput_{}, endInput_{}, deltaInput_{};
  // Counts drag events since the press, which is how Flick tells a quick swipe from a slow drag.
  int numOfInputFrames_ = 0;
  int slidingFramesLeft_ = 0;
  // The step of the current frame and the distance still to go; a slide is over when its frames
  // run out, not when the distance reaches zero.
  engine::Vector2 slidingDistance_{}, slidingDistanceLeft_{};
  bool needToAlignToCenter_ = false;
  int maxDisabled_ = 0;
};

// A sprite of the list's look; carries nothing.
class ListSprite : public engine::Component {};
