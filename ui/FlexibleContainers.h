/*
 * Callers gather items in a settings record and pass it to a container's Configure. Sub-elements
 * come from a pool that hands back the first one not enabled and otherwise instantiates a
 * template, so the template path has to be set before the first request. A sub-element counts as
 * taken once its own Configure has enabled it. Clear resets the pooled sub-elements without
 * destroying them, and the base Reset calls Clear before hiding the container, which makes the
 * whole list reusable.
 */
#pragma once
// Flexible-window elements that show a list of items through pooled sub-elements of their
// own: rows of buttons, texts and toggles, a grid of buttons, a grid of images and the grid of
// icon choices; and the small records callers fill such lists with.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "ui/FlexibleElements.h"
#include "ui/FlexibleWindow.h"

// The pool of sub-elements every container keeps: the first free one is reused, otherwise
// one is made from the template under the container's own content.
template <class T>
class SubElementPool {
 public:
  std::string templatePath;
  std::vector<engine::Ref<T>> elementData;

  // Scans in creation order and skips references whose object is gone, so a refill after ResetAll
  // takes the same elements in the same order. The element returned is still free until its
  // Configure enables it: two calls in a row without configuring the first result give the same
  // object.
  T* GetElement(engine::Transform* parent) {
    for (auto& e : elementData)
      if (e && !e->enabled) return e.Get();
    return CreateElement(parent);
  }
  // Passes over free elements and adds a new one to the pool. The result is null when the template
  // cannot be instantiated or carries no T, so callers have to test it.
  T* CreateElement(engine::Transform* parent) {
    engine::World& w = engine::World::Current();
    engine::GameObject* made = w.templates().Instantiate(templatePath, parent);
    T* e = made ? made->GetComponent<T>() : nullptr;
    if (!e) {
      engine::log::Error(engine::log::Cat("container template '", templatePath,
                                          "' gives no element of its class"));
      // A copy without the component would otherwise stay under the parent with no pool entry
      // through which to hide or reuse it.
      if (made) w.Destroy(made);
      return nullptr;
    }
    elementData.emplace_back(e);
    return e;
  }
  void ResetAll() {
    for (auto& e : elementData)
      if (e) e->Reset();
  }
};

// T is the sub-element class, U the settings record for the whole group and V the item that one
// sub-element is configured with; T::Configure must accept a V.
template <class T, class U, class V>
class BaseFlexibleHorizontalGroup : public BaseFlexibleElement, public IFlexibleElement<U> {
 public:
  ScrollProperty scrollProperty;
  engine::Ref<engine::LayoutElement> layoutElement;
  SubElementPool<T> pool;
  // Remembers that AlignmentContent was called, so that Reset puts the pivot back before the group
  // serves another caller.
  bool pivotOverrided = false;
  U groupSettings;

  const std::vector<engine::Ref<T>>& ElementData() const { return pool.elementData; }
  void SetTemplate(std::string path) { pool.templatePath = std::move(path); }

  T* GetElement() { return pool.GetElement(ContentTransform()); }
  T* CreateElement() { return pool.CreateElement(ContentTransform()); }
  // Reuses a free sub-element when there is one, unlike the overload without arguments, which goes
  // straight to instantiating. Null means the template failed and the item is not shown.
  T* CreateElement(const V& item) {
    T* e = GetElement();
    if (e) e->Configure(item);
    return e;
  }
  // Content grows and shrinks around its pivot, so moving the pivot changes which side of a row
  // stays put: MiddleCenter gives (0.5, 0.5), and a row that gets wider spreads equally both ways.
  void AlignmentContent(UIAligment a) {
    if (engine::RectTransform* c = scrollProperty.Content()) c->SetPivot(UITools::GetPosition(a));
    pivotOverrided = true;
  }
  void Clear() override { pool.ResetAll(); }
  // Puts the pivot back to (0, 0.5) if it was changed. The base Reset then calls Clear, which
  // frees the sub-elements, and hides the group; without that call the group would stay taken.
  void Reset() override {
    if (pivotOverrided) {
      if (engine::RectTransform* c = scrollProperty.Content())
        c->SetPivot(UITools::GetPosition(UIAligment::MiddleLeft));
      pivotOverrided = false;
    }
    BaseFlexibleElement::Reset();
  }

 protected:
  // Without scroll content, sub-elements are parented directly to the group itself.
  engine::Transform* ContentTransform() {
    engine::RectTransform* c = scrollProperty.Content();
    return c ? c->transform() : transform();
  }
};

struct FlexibleButtonGroupSettings {
  std::vector<FlexibleButton::Record> data;  // the callers' records, shared
  float height = 0;
  bool horizontal = false;
  FlexibleButtonGroupSettings() = default;
  FlexibleButtonGroupSettings(float h, bool hor) : height(h), horizontal(hor) {}
  void Insert(FlexibleButton::Record item) { data.push_back(std::move(item)); }
  // Appends the pointers, not copies of the records, so a change the caller makes to a record
  // later is also seen through this list.
  void Insert(const std::vector<FlexibleButton::Record>& items) {
    data.insert(data.end(), items.begin(), items.end());
  }
  const std::vector<FlexibleButton::Record>& Data() const { return data; }
  float Height() const { return height; }
  bool Horizontal() const { return horizontal; }
};

struct FlexibleTextGroupSettings {
  std::vector<FlexibleTextSettings> data;
  float height = 0;
  void Insert(FlexibleTextSettings item) { data.push_back(std::move(item)); }
  const std::vector<FlexibleTextSettings>& Data() const { return data; }
  float Height() const { return height; }
};

struct FlexibleToggleGroupSettings {
  std::vector<ToggleSettings> data;
  void Insert(ToggleSettings item) { data.push_back(std::move(item)); }
  const std::vector<ToggleSettings>& Data() const { return data; }
};

class FlexibleHorizontalGroup
    : public BaseFlexibleHorizontalGroup<FlexibleButton, FlexibleButtonGroupSettings,
                                         FlexibleButton::Record> {
 public:
  void Configure(const FlexibleButtonGroupSettings& gs) override;
};

class FlexibleTextGroup
    : public BaseFlexibleHorizontalGroup<FlexibleText, FlexibleTextGroupSettings,
                                         FlexibleTextSettings> {
 public:
  void Configure(const FlexibleTextGroupSettings& gs) override;
};

class FlexibleToggleGroup
    : public BaseFlexibleHorizontalGroup<FlexibleToggle, FlexibleToggleGroupSettings,
                                         ToggleSettings> {
 public:
  void Configure(const FlexibleToggleGroupSettings& gs) override;
};

struct FlexibleGridSettings {
  float width = 0;
  float height = 33.5f;
  int cellCount = 0;
  std::vector<FlexibleGridButton::Record> data;  // the callers' records, shared
  // Stays empty until OverrideTextSettings is called, so a reader can tell "no style given" from a
  // style that happens to equal the defaults.
  std::optional<::TextSettings> textSettings;
  bool interactable = true;
  FlexibleGridSettings() = default;
  // Leaves the height at 33.5: (200, 4) means width 200 and four cells, whereas the three-argument
  // form takes the height second, as in (200, 50, 4).
  FlexibleGridSettings(float w, int count) : width(w), cellCount(count) {}
  FlexibleGridSettings(float w, float h, int count) : width(w), height(h), cellCount(count) {}
  void Insert(const std::vector<FlexibleGridButton::Record>& items) {
    data.insert(data.end(), items.begin(), items.end());
  }
  void OverrideTextSettings(const ::TextSettings& t) { textSettings = t; }
  void SetInteractable(bool b) { interactable = b; }
};

struct FlexibleImageGridSettings {
  std::vector<FlexibleImageData> Data;
  int cellCount = 0;
  float width = 0;
  ::TextSettings textSettings{engine::TextAnchor::MiddleCenter, 10, engine::Color::White()};
  FlexibleImageGridSettings() = default;
  // The count comes before the width here, the reverse of FlexibleGridSettings. Numbers convert
  // silently between int and float, so swapped arguments still compile.
  FlexibleImageGridSettings(int count, float w) : cellCount(count), width(w) {}
  FlexibleImageGridSettings(int count, float w, const ::TextSettings& t)
      : cellCount(count), width(w), textSettings(t) {}
  void Register(FlexibleImageData item) { Data.push_back(std::move(item)); }
  float Width() const { return width; }
  int CellCount() const { return cellCount; }
  // This method shares its name with the style type, which is why the type is written
  // ::TextSettings inside the struct.
  const ::TextSettings& TextSettings() const { return textSettings; }
};

struct MultipleChoiceData {
  // Distinguishes a list that was never supplied from one supplied empty; test it before reading.
  std::optional<std::vector<FlexibleIconData>> elementData;
  int cellCount = 0;
  float cellSizeX = 0, cellSizeY = 0;
  SpritePtr backgroundIcon;
  ::TextSettings textSettings{engine::TextAnchor::MiddleCenter, 10, engine::Color::White()};
  MultipleChoiceData() = default;
  MultipleChoiceData(int count, float x, float y) : cellCount(count), cellSizeX(x), cellSizeY(y) {}
  // Replaces any earlier list, where the Insert methods of the group and grid settings append.
  void InsertData(std::vector<FlexibleIconData> list) { elementData = std::move(list); }
  void OverrideTextSettings(const ::TextSettings& t) { textSettings = t; }
  void OverrideBackground(SpritePtr icon) { backgroundIcon = std::move(icon); }
  const ::TextSettings& TextSettings() const { return textSettings; }
};

// Sets a grid's cell size and cells per row (at least one).
void ConfigureGrid(engine::GridLayoutGroup* grid, engine::Vector2 cell, int cellCount);

class FlexibleGrid : public BaseFlexibleElement,
                     public IFlexibleElement2<FlexibleGridSettings, FlexibleGridButton> {
 public:
  engine::Ref<engine::GridLayoutGroup> gridComponent;
  SubElementPool<FlexibleGridButton> pool;
  FlexibleGridSettings settings;

  void Configure(const FlexibleGridSettings& s, const std::string& templatePath) override;
  FlexibleGridButton* GetElement(int index) const;
  void Clear() override { pool.ResetAll(); }
};

class FlexibleImageGrid : public BaseFlexibleElement,
                          public IFlexibleElement<FlexibleImageGridSettings> {
 public:
  engine::Ref<engine::GridLayoutGroup> gridComponent;
  SubElementPool<FlexibleImage> pool;
  void Configure(const FlexibleImageGridSettings& s) override;
  void Clear() override { pool.ResetAll(); }
};

class FlexibleMultipleChoice : public BaseFlexibleElement,
                               public IFlexibleElement<MultipleChoiceData> {
 public:
  engine::Ref<engine::GridLayoutGroup> gridComponent;
  SubElementPool<FlexibleIcon> pool;
  MultipleChoiceData data;
  void Configure(const MultipleChoiceData& d) override;
  void Clear() override { pool.ResetAll(); }
};

// The chooser's item: a name and an icon.
class IDataObject : public IData {
 public:
  std::string name;
  SpritePtr icon;
  IDataObject() = default;
  explicit IDataObject(std::string n) : name(std::move(n)) {}
  IDataObject(std::string n, SpritePtr i) : name(std::move(n)), icon(std::move(i)) {}
  std::string Name() const override { return name; }
  SpritePtr Icon() const override { return icon; }
};

template <class T>
struct DynamicGenericObject {
  std::string Tittle;
  SpritePtr Icon;
  // Empty in a default-constructed object, and calling an empty std::function throws, so test it
  // before the call.
  std::function<void(const T&, int)> OnClick;
  DynamicGenericObject() = default;
  DynamicGenericObject(std::string t, SpritePtr i, std::function<void(const T&, int)> c)
      : Tittle(std::move(t)), Icon(std::move(i)), OnClick(std::move(c)) {}
};

template <class T>
struct FlexibleData {
  std::vector<T> data;
  // The reference tracks later Register calls, but pointers and iterators to single items may be
  // invalidated when the vector grows.
  const std::vector<T>& Data() const { return data; }
  void Register(T item) { data.push_back(std::move(item)); }
};
