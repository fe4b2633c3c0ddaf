#pragma once
// Automatic layout: elements report minimum, preferred and flexible sizes; layout groups
// place and size their children from them; a content size fitter sizes its own rectangle.
//
// A rebuild works one axis at a time: sizes are gathered from the leaves up, then set from
// the root down, first horizontally and then vertically (so heights may depend on widths).
// The UI rebuilds the root canvases before drawing in every frame where anything a layout
// depends on may have changed (geometry, hierarchy, the scene's make-up, the screen, a layout
// part's settings), until a rebuild changes nothing; LayoutRebuilder rebuilds a subtree at
// once when code needs the sizes in the same frame.

#include <bit>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// A running digest of settings, in the order they are added.
struct SettingsDigest {
  uint64_t value = 1469598103934665603ull;
  template <class T>
  SettingsDigest& Add(const T& v) {
    uint64_t bits;
    if constexpr (std::is_floating_point_v<T>)
      bits = std::bit_cast<uint32_t>(float(v));
    else if constexpr (std::is_pointer_v<T>)
      bits = uint64_t(reinterpret_cast<uintptr_t>(v));
    else
      bits = uint64_t(v);
    value = (value ^ bits) * 1099511628211ull;
    return *this;
  }
};

// A layout part whose settings are public fields, which code may change without a call that
// says so: every such part is listed from its making to its end, and the UI compares the
// digest of them all once a frame to tell whether the layout must be rebuilt.
class LayoutSettings {
 public:
  virtual void AddSettings(SettingsDigest& digest) const = 0;
  // The digest of every listed part's settings.
  static uint64_t DigestOfAll();

 protected:
  LayoutSettings();
  ~LayoutSettings();
  LayoutSettings(const LayoutSettings&) = delete;
  LayoutSettings& operator=(const LayoutSettings&) = delete;

 private:
  size_t listed_;  // its place on the list
};

// Something that reports layout sizes for its object. A negative value means "no opinion";
// among the sources on one object the highest priority with an opinion wins (then the
// largest value).
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

// Something that sets rectangles during a rebuild (groups set their children, fitters
// themselves).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  virtual bool controlsSelf() const { return false; }
};

// Sizes set by hand for one element (-1: not set).
class LayoutElement : public Component, public ILayoutElement, public LayoutSettings {
 public:
  bool ignoreLayout = false;
  float minWidthValue = -1, minHeightValue = -1;
  float preferredWidthValue = -1, preferredHeightValue = -1;
  float flexibleWidthValue = -1, flexibleHeightValue = -1;

  float minWidth() const override { return minWidthValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int layoutPriority() const override { return 1; }
  void AddSettings(SettingsDigest& d) const override;
};

// Nine points of a box: upper, middle and lower rows, each left, centre and right.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// Where the anchor lies on an axis, measured from the start of a layout: on x from the left
// (0 left, 0.5 centre, 1 right), on y from the top (0 upper, 0.5 middle, 1 lower).
float AlignmentOnAxis(TextAnchor a, int axis);

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component,
                    public ILayoutElement,
                    public ILayoutController,
                    public LayoutSettings {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void AddSettings(SettingsDigest& d) const override;

  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  // The children the group lays out: active, with a rectangle, not ignoring layout.
  std::vector<RectTransform*> LayoutChildren() const;

 protected:
  RectTransform* rect() const;
  void SetLayoutInput(float min, float preferred, float flexible, int axis);
  // Start of the content along an axis for content of the given size (padding excluded).
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Places a child along an axis, pos measured from the group's left or top edge inside it.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

// Horizontal and vertical groups: children in a row or a column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void AddSettings(SettingsDigest& d) const override;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);
  void ChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                  float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, false); }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, true); }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Children in cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void AddSettings(SettingsDigest& d) const override;
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCells(0); }
  void SetLayoutVertical() override { SetCells(1); }

 private:
  void SetCells(int axis);
  // Columns and rows used for n children in the current rectangle.
  void GridShape(int n, int& columns, int& rows) const;
};

// Sizes its own rectangle to the minimum or preferred size of its content.
class ContentSizeFitter : public Component, public ILayoutController, public LayoutSettings {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void AddSettings(SettingsDigest& d) const override;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  bool controlsSelf() const override { return true; }

 private:
  void Fit(int axis);
};

namespace layout {
// The combined sizes that the sources on an object report (0 when none has an opinion);
// preferred is never below min.
float MinSize(const RectTransform* rect, int axis);
float PreferredSize(const RectTransform* rect, int axis);
float FlexibleSize(const RectTransform* rect, int axis);
}  // namespace layout

class LayoutRebuilder {
 public:
  // Rebuilds the layout of a subtree now.
  static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine
