/*
 * Maps a vector of items onto a few row objects. Scroll changes arrive in ScrollMoved, which asks
 * PooledLayout for the range to show, sets the content and spacer lengths, then rebuilds, refills
 * or moves rows. Row i of active_ shows item lastCulledAbove_ + i, and the methods here rely on
 * that. A concrete list stores its data with the five-argument Init and then calls the plain Init,
 * which attaches to the scroll view.
 */
#pragma once
// A recycling scroll list: only as many rows as fit in the view plus one exist; rows that
// leave one end move to the other and show the next item, and a spacer at the head of the
// content stands for every row scrolled past.
//
// A scroll that moves by more than one row between two changes moves as many rows (or, past a
// whole view, refills every row in place), so no row shows a stale item.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

class BaseScrollRectElement : public engine::Component {
 public:
  bool horizontal = false;
  // The row's minimum length along the scroll axis.
  float ElementSize() const;
};

template <class T>
class PooledScrollRectElement : public BaseScrollRectElement {
 public:
  using Click = std::function<void(const T&, int)>;
  virtual void Setup(int placement, const std::vector<T>& allData) = 0;
  // Called once per row object, right after its first Setup, while Setup runs again whenever the
  // row takes another item. A click handler therefore has to use the row's present item, not the
  // one it began with.
  virtual void SetupEvents(Click onClick) = 0;
};

class ColorListElement : public PooledScrollRectElement<engine::Color> {
 public:
  engine::Ref<engine::Image> Img;
  void Setup(int placement, const std::vector<engine::Color>& allData) override;
  void SetupEvents(Click) override {}
};

// Free of the item and row types, so lists with different T and E can be driven through one
// pointer type.
class IPooledScrollRect {
 public:
  virtual ~IPooledScrollRect() = default;
  virtual int ElementDataCount() const = 0;
  virtual float ElementSize() const = 0;
  virtual void Clear() = 0;
  virtual void UpdateElements() = 0;
  virtual void Init() = 0;
  virtual void Disable() = 0;
  virtual void ForceReset() = 0;
  virtual void OnForceBottom() = 0;
};

// The layout arithmetic of one scroll change, kept apart so that it can be checked alone.
struct PooledLayout {
  int visible = 0;    // rows that fit in the view
  int culled = 0;     // first item that has a row
  int required = 0;   // rows needed
  float spacer = 0;   // spacer length
  float content = 0;  // content length
  // With elements of 100, no spacing, 20 items, a view of 450 and position 0.5: visible is
  // ceil(4.5) = 5, culled is floor(0.5 * 15) = 7, spacer is 700 and required is 6, so items 7 to
  // 12 have rows. rowCount is the number of rows before this change and enters only the content
  // length.
  static PooledLayout Compute(float elementSize, float spacing, int itemCount, int rowCount,
                              float viewLength, float position);
};

// E has to be a component on the template's root object with matching Setup and SetupEvents.
// Insert and OnForceBottom stay pure, so a concrete list must derive from this class and supply
// both.
template <class T, class E>
class PooledScrollRect : public engine::Component, public IPooledScrollRect {
 public:
  using Click = std::function<void(const T&, int)>;
  enum class RepurposeMethod { TopGoesToBottom = 0, BottomGoesToTop = 1 };

  float elementSize = 0;
  float spaceBetweenElements = 0;
  std::string templatePath;
  std::vector<T> elementData;
  Click onClick;
  engine::Ref<engine::ScrollRect> _scrollRect;
  bool Initialized = false;

  int VisibleElementCount() const { return visible_; }
  int ElementDataCount() const override { return int(elementData.size()); }
  int ActiveElementCount() const { return int(active_.size()); }
  float ElementSize() const override { return elementSize; }
  int LastCulledAbove() const { return lastCulledAbove_; }
  const std::vector<engine::Ref<E>>& ActiveElements() const { return active_; }

  // The data step of a concrete list: store the values and a copy of the data.
  virtual void Init(float nElementSize, float nSpacing, std::string nTemplate, std::vector<T> data,
                    Click nOnClick) {
    elementSize = nElementSize;
    spaceBetweenElements = nSpacing;
    templatePath = std::move(nTemplate);
    elementData = std::move(data);
    onClick = std::move(nOnClick);
  }
  virtual void Insert(const T& item) = 0;
  void OnForceBottom() override = 0;

  void Init() override {
    if (Initialized) return;
    Initialized = true;
    if (!_scrollRect) _scrollRect = GetComponent<engine::ScrollRect>();
    if (!_scrollRect) {
      engine::log::Error("pooled list: no scroll view on its object");
      return;
    }
    if (!spacer_)
      MakeSpacer();
    else
      engine::log::Info("_spacer not null");
    if (_scrollRect->onValueChanged.listenerCount() > 0)
      engine::log::Error("Multiples events on scroll");
    // The scroll view can outlive this component, so the listener holds a Ref and tests it before
    // each call.
    engine::Ref<PooledScrollRect> self(this);
    listener_ = _scrollRect->onValueChanged.AddListener([self](engine::Vector2) {
      if (self) self->ScrollMoved();
    });
    // Without data the first layout waits for UpdateElements or a scroll change.
    if (!elementData.empty()) ScrollMoved();
  }

  // Rows are set up again only when the number needed or the first item changes. To replace one
  // item in place use Override, which also refreshes its row.
  void UpdateElements() override { ScrollMoved(); }

  void Override(const T& item, int index) {
    if (index < 0 || index >= ElementDataCount()) return;
    elementData[size_t(index)] = item;
    // An item out of view has no row; Setup reads its new value from elementData once a row
    // reaches it.
    if (E* row = GetElement(index)) row->Setup(index, elementData);
  }

  E* GetElement(int placement) const {
    // The upper bound is inclusive because there is one row more than visible_: first item 7 with
    // 5 visible accepts 7 to 12. The size check below covers lists that have fewer rows.
    if (placement < lastCulledAbove_ || placement > lastCulledAbove_ + visible_) return nullptr;
    size_t i = size_t(placement - lastCulledAbove_);
    return i < active_.size() ? active_[i].Get() : nullptr;
  }

  void ForceBottom() {
    engine::RectTransform* content = Content();
    if (!content) return;
    _scrollRect->StopMovement();
    float s = elementSize, n = float(ElementDataCount()), a = float(active_.size());
    float g = spaceBetweenElements;
    content->SetAnchoredPosition(
        {content->anchoredPosition().x, s * n - s * (a - 2) + s * (a - 2) * g});
  }

  void Clear() override {
    engine::World& w = gameObject()->world();
    for (auto& r : active_)
      if (r) w.Destroy(r->gameObject());
    // With active_ empty, the next layout that has data goes to Rebuild, so the old
    // lastCulledAbove_ is not used to move rows.
    active_.clear();
    if (spacer_) w.Destroy(spacer_->gameObject());
    spacer_.Reset();
    elementData.clear();
    if (_scrollRect) {
      _scrollRect->StopMovement();
      if (engine::RectTransform* c = Content()) {
        engine::Vector2 p = c->anchoredPosition();
        // Only the scroll axis goes back to 0; the other keeps its offset.
        c->SetAnchoredPosition(Vertical() ? engine::Vector2{p.x, 0} : engine::Vector2{0, p.y});
      }
    }
  }

  // Rows and data stay. A listener_ of 0 means not attached, so a second call removes nothing, and
  // the cleared flag lets Init attach again.
  void Disable() override {
    if (_scrollRect && listener_) _scrollRect->onValueChanged.RemoveListener(listener_);
    listener_ = 0;
    Initialized = false;
  }

  void ForceReset() override {
    Clear();
    Disable();
    UpdateElements();
  }

 protected:
  bool Vertical() const { return !_scrollRect || _scrollRect->vertical; }
  engine::RectTransform* Content() const {
    return _scrollRect ? _scrollRect->content.Get() : nullptr;
  }

  void ScrollMoved() {
    if (!_scrollRect) _scrollRect = GetComponent<engine::ScrollRect>();
    engine::RectTransform* content = Content();
    if (!content) return;
    if (!spacer_) MakeSpacer();  // a layout after Clear has none yet
    bool vertical = Vertical();
    int axis = vertical ? 1 : 0;
    auto* own = GetComponent<engine::RectTransform>();
    float view = own ? (vertical ? own->size().y : own->size().x) : 0;
    // Flipped for vertical lists so that 0 means the head of the list on both axes, as Compute
    // expects.
    float pos = vertical ? 1 - _scrollRect->verticalNormalizedPosition()
                         : _scrollRect->horizontalNormalizedPosition();
    PooledLayout l = PooledLayout::Compute(elementSize, spaceBetweenElements, ElementDataCount(),
                                           int(active_.size()), view, pos);
    content->SetSizeWithCurrentAnchors(axis, l.content);
    visible_ = l.visible;
    if (spacer_) {
      if (vertical)
        spacer_->minHeightValue = l.spacer;
      else
        spacer_->minWidthValue = l.spacer;
    }
    int k = l.culled;
    // A new row count, as after a resize or a change in data length, remakes every row; the branch
    // below can then rely on the count being right.
    if (l.required != int(active_.size())) {
      Rebuild(l.required, k);
    } else if (k != lastCulledAbove_ && !active_.empty() && lastCulledAbove_ >= 0) {
      int moved = std::abs(k - lastCulledAbove_);
      // Old and new ranges share no item here: from 7 to 14 with 6 rows, items 7 to 12 give way to
      // 14 to 19, so refilling in place saves moving rows.
      if (moved >= int(active_.size())) {
        for (size_t j = 0; j < active_.size(); ++j)
          if (active_[j]) active_[j]->Setup(k + int(j), elementData);
      } else {
        // One row per step, each with the item of its new place.
        int first = lastCulledAbove_;
        // From 7 to 9 with 6 rows, the row of item 7 becomes 13, then the row of item 8 becomes
        // 14. first changes before the call because Repurpose takes the new first item.
        while (first != k) {
          if (k > first) {
            ++first;
            Repurpose(RepurposeMethod::TopGoesToBottom, first);
          } else {
            --first;
            Repurpose(RepurposeMethod::BottomGoesToTop, first);
          }
        }
      }
    }
    // Stored last, since the branches above compare against the old first item.
    lastCulledAbove_ = k;
  }

 private:
  void MakeSpacer() {
    engine::RectTransform* content = Content();
    if (!content) return;
    engine::RectTransform* r = engine::CreateUiObject("Spacer", content);
    // It has to come before the rows, because its length is what pushes them along the content.
    r->transform()->SetAsFirstSibling();
    auto* le = r->gameObject()->AddComponent<engine::LayoutElement>();
    // A starting length only; the next ScrollMoved overwrites it.
    if (Vertical())
      le->minHeightValue = 100;
    else
      le->minWidthValue = 100;
    spacer_ = le;
  }

  void Rebuild(int rows, int k) {
    engine::World& w = gameObject()->world();
    for (auto& r : active_)
      if (r) w.Destroy(r->gameObject());
    active_.clear();
    engine::RectTransform* content = Content();
    for (int j = 0; j < rows && k + j < ElementDataCount(); ++j) {
      engine::GameObject* made = w.templates().Instantiate(templatePath, content->transform());
      E* row = made ? made->GetComponent<E>() : nullptr;
      // Stopping here leaves active_ shorter than required, so the next layout sees a different
      // count and tries again.
      if (!row) {
        engine::log::Error(
            engine::log::Cat("pooled list: row template '", templatePath, "' is missing"));
        if (made) w.Destroy(made);
        return;
      }
      row->Setup(k + j, elementData);
      row->SetupEvents(onClick);
      active_.emplace_back(row);
    }
  }

  void Repurpose(RepurposeMethod how, int k) {
    // Taking out the only row would leave active_ empty, and front() or back() on an empty vector
    // is undefined.
    if (active_.size() == 1) {
      if (active_[0]) active_[0]->Setup(k, elementData);
      return;
    }
    if (how == RepurposeMethod::BottomGoesToTop) {
      engine::Ref<E> row = active_.back();
      active_.pop_back();
      int index = active_.front() ? active_.front()->transform()->GetSiblingIndex() : 0;
      active_.insert(active_.begin(), row);
      if (row) {
        row->transform()->SetSiblingIndex(index);
        row->Setup(k, elementData);
      }
    } else {
      engine::Ref<E> row = active_.front();
      active_.erase(active_.begin());
      // Sibling order decides where a layout group places the row, so it has to change together
      // with active_.
      int index = active_.back() ? active_.back()->transform()->GetSiblingIndex() : 0;
      active_.push_back(row);
      if (row) {
        row->transform()->SetSiblingIndex(index);
        // The row is already back in active_, so size() counts it and the sum is the last item
        // shown.
        row->Setup(k + int(active_.size()) - 1, elementData);
      }
    }
  }

  engine::Ref<engine::LayoutElement> spacer_;
  std::vector<engine::Ref<E>> active_;
  // Stays -1 until the first layout, so no move is counted from it.
  int lastCulledAbove_ = -1;
  int visible_ = 0;
  int listener_ = 0;
};
