/*
 * Connects a data list to the window's size through templates that share the dialog's state.
 * AddTemplate has to come first, since RequestWindow finds the row path and length by row type.
 * RequestWindow then makes one list active, and the insert, override and lookup calls act on a
 * list only while it is that one. CalculeContentSize turns row count and row length into a
 * viewport length, which the controller applies before the rows are updated.
 */
#pragma once
// An animated dialog with a title, a back button and one scroll view showing a recycling list
// of any row type. One window serves several list classes (one list component per class,
// added on first use); a request switches the active list, sizes the window to the content
// within a limit and lays the rows out. The scroll view can turn vertical or horizontal.
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/PooledScrollRect.h"
#include "ui/WindowAnimation.h"

// How limitValue caps the viewport: None ignores it, Size treats it as a length adjusted to the
// canvas height, ElementCount as a number of rows.
enum class Limit { None = 0, Size = 1, ElementCount = 2 };
enum class OverrideVector { Both = 0, Y = 1, X = 2 };

class ScrollWindowController : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::RectTransform> rootScreen;
  // The default values are what Clear goes back to after an override.
  engine::Vector2 scrollOffset{}, defaultOffset{};
  engine::Vector2 backgroundPadding{}, defaultBackgroundPadding{};
  engine::Vector2 scrollPadding{}, defaultPadding{};
  engine::Ref<engine::RectTransform> tittleRect, backgroundRect, scrollRect;
  float backgroundWidth = 90, backgroundHeight = 90;
  float baseScreenHeight = 339.4f;
  float defaultBackgroundHeight = 90;
  float defaultBackgroundWidth = 90;
  bool backgroundPaddingOverrided = false, offsetOverrided = false;

  engine::ScrollRect* Scroll() const { return scroll.Get(); }
  float CanvasHeight() const;
  engine::GameObject* BackgroundObject() const {
    return backgroundRect ? backgroundRect->gameObject() : nullptr;
  }
  float BaseScreenHeight() const { return baseScreenHeight; }
  float DefaultHeight() const { return defaultBackgroundHeight; }
  // Without a scroll view this is false, so UpdateWindowRenderer sizes along the horizontal axis.
  bool IsVertical() const { return scroll && scroll->vertical; }

  void Configure(float width);
  void Configure(float value, bool vertical);
  void UpdateWindowRenderer(float contentSize);
  void CentralizeScroll();
  void CentralizeWindow(engine::Vector2 offset);
  void OverrideBackgroundPadding(float x, float y, OverrideVector how);
  void OverrideOffset(float x, float y, OverrideVector how);
  void Clear();
  void ResetComponent();
  void SetVertical();
  void SetHorizontal();
};

class DynamicScrollWindow : public engine::Component {
 public:
  struct InternalUI {
    engine::Ref<engine::Text> tittle_text;
    engine::Ref<engine::Button> backButton;
    void SetTittle(const std::string& t) {
      if (tittle_text) tittle_text->SetText(t);
    }
  };
  // elementSize is the row's length along the scroll direction. Lookup returns the first match, so
  // a second entry for the same row class is not used.
  struct RowTemplate {
    std::type_index type;
    std::string path;
    float elementSize;
  };

  engine::Ref<ScrollWindowController> _window;
  engine::Ref<engine::GameObject> scrollObject;
  float spaceBetweenElements = 2;
  std::vector<RowTemplate> templateData;
  InternalUI ui;
  std::vector<engine::Ref<engine::Component>> componentData;
  IPooledScrollRect* componentInterface = nullptr;
  std::optional<std::type_index> type;
  Limit limit = Limit::Size;
  float limitValue = 220;
  const Limit defaultLimit = Limit::Size;
  const float defaultLimitValue = 220;
  // overrideLimit marks a limit waiting for the next list request; overridedLimit marks one that a
  // request has taken and a later one will undo.
  bool overrideLimit = false, overridedLimit = false;
  engine::Ref<WindowAnimation> _animationMotor;
  WindowParam animationParam;
  engine::Vector2 backgroundOffset{};
  Action onBackButtonEvent;

  ScrollWindowController* Window() const { return _window.Get(); }
  InternalUI& UI() { return ui; }
  bool Oppened() const { return oppened_; }

  template <class R>
  void AddTemplate(std::string path, float elementSize) {
    templateData.push_back({typeid(R), std::move(path), elementSize});
  }

  // Shows data in a list of class L with rows of class R; false (logged, nothing changed)
  // when the window has no template of R.
  template <class L, class R, class T>
  bool RequestWindow(const std::vector<T>& data, std::function<void(const T&, int)> onClick) {
    const RowTemplate* tmpl = FindTemplate<R>();
    if (!tmpl) {
      engine::log::Error("template null");
      return false;
    }
    // An override lasts for one list request: after OverrideLimit(Limit::ElementCount, 3) the next
    // request is capped at 3 rows, and the one after returns to Size and 220 unless overridden
    // again.
    if (overrideLimit) {
      overrideLimit = false;
      overridedLimit = true;
    } else if (overridedLimit) {
      overridedLimit = false;
      limit = defaultLimit;
      limitValue = defaultLimitValue;
    }
    // Released before the lookup, so a list of the same class is cleared before it is filled
    // again.
    ReleaseActive();
    L* list = FindList<L>();
    if (!list) {
      if (!scrollObject) {
        engine::log::Error("dynamic scroll window has no scroll object");
        return false;
      }
      list = scrollObject->AddComponent<L>();
      componentData.emplace_back(list);
    }
    type = std::type_index(typeid(L));
    componentInterface = list;
    activeList_ = list;
    list->Init(tmpl->elementSize, spaceBetweenElements, tmpl->path, data, std::move(onClick));
    list->Init();
    // Init comes first because the length depends on the list's row count and row size; the rows
    // are updated once the viewport has its new size.
    if (_window) _window->UpdateWindowRenderer(CalculeContentSize<L>());
    list->UpdateElements();
    return true;
  }

  template <class L, class R, class T>
  void InsertElement(const T& item, bool forceBottom) {
    L* list = ActiveList<L>();
    if (!list) return;
    list->Insert(item);
    if (_window) _window->UpdateWindowRenderer(CalculeContentSize<L>());
    list->UpdateElements();
    if (forceBottom) list->OnForceBottom();
  }

  template <class L, class R, class T>
  void OverrideElement(const T& item, int index) {
    if (L* list = ActiveList<L>()) {
      list->Override(item, index);
      list->UpdateElements();
    }
  }

  template <class L, class R, class T>
  R* GetTemplateElement(int placement) {
    L* list = ActiveList<L>();
    return list ? list->GetElement(placement) : nullptr;
  }

  template <class L>
  float CalculeContentSize() {
    L* list = FindList<L>();
    if (!list) {
      engine::log::Error("Component not initialized!");
      return -1;
    }
    float n = float(list->ElementDataCount());
    // A limit of 3.7 counts as 3 rows, a negative one as 0, and one above the row count changes
    // nothing.
    if (limit == Limit::ElementCount && limitValue <= n) n = std::max(std::trunc(limitValue), 0.f);
    float s = list->ElementSize(), g = spaceBetweenElements;
    // Five rows of 30 with gaps of 2 give 4 + (150 + 10) + 0.2 = 164.2.
    float length = 2 * g + (s * n + g * n) + 0.2f;
    if (limit == Limit::Size && _window) {
      // With a canvas height of 400 and the default fields this is 400 - 339.4 + (220 - 90) =
      // 190.6, so 164.2 fits and longer content is capped. A canvas height of 0 makes it negative,
      // which the max below turns into 0.
      float cap = _window->CanvasHeight() - _window->BaseScreenHeight() +
                  (limitValue - _window->DefaultHeight());
      return std::min(length, std::max(cap, 0.f));
    }
    return length;
  }

  void OverrideLimit(Limit nType, float value);
  void Request(float value, bool vertical);
  void RequestWindow(float width, bool centralize);
  void Centralize();
  void OverrideOffset(float x, float y) { backgroundOffset = {x, y}; }
  // The orientation is applied at the end of the frame; the last request of a frame wins.
  void SetVertical();
  void SetHorizontal();
  void ConfigureBackButton(Action action);
  void ExternalOpen(Action then);
  void ExternalClose(Action then);
  void ResetComponent();
  void OnClickBackButton();

 private:
  template <class R>
  const RowTemplate* FindTemplate() const {
    for (auto& t : templateData)
      if (t.type == std::type_index(typeid(R))) return &t;
    return nullptr;
  }
  template <class L>
  L* FindList() const {
    for (auto& c : componentData)
      if (c && typeid(*c.Get()) == typeid(L)) return static_cast<L*>(c.Get());
    return nullptr;
  }
  // The list of class L only when it is the active one.
  template <class L>
  L* ActiveList() const {
    L* list = FindList<L>();
    if (!list) {
      engine::log::Error("Component not initialized!");
      return nullptr;
    }
    // Inserting into a hidden list would otherwise resize the window to content it is not showing.
    if (list != activeList_.Get()) {
      engine::log::Warning("dynamic scroll window: that list is not the one shown");
      return nullptr;
    }
    return list;
  }
  void ReleaseActive();
  void ApplyOrientation();
  engine::Routine SwitchAtEndOfFrame();

  engine::Ref<engine::Component> activeList_;
  bool oppened_ = false;
  // True for vertical, false for horizontal; empty means there is nothing to apply.
  std::optional<bool> pendingVertical_;
  bool switchQueued_ = false;
};
