#pragma once
// The flexible window's building blocks: the element contract, the alignment table, text
// styles and the composing and layout base that every flexible window derives from.
//
// A window holds one pool of elements of every kind. A request takes the first free element
// of exactly the asked class (or makes one from that class's template), moves it to the end
// of the scroll content and configures it, so the elements of one composition stack in
// request order; free elements are hidden and take no room.
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/Interfaces.h"

enum class FlexibleObjectType { Text = 0, Input = 1, Image = 2 };

enum class UIAligment {
  UpperRight = 0,
  UpperLeft = 1,
  UpperCenter = 2,
  MiddleRight = 3,
  MiddleLeft = 4,
  MiddleCenter = 5,
  BottomRight = 6,
  BottomLeft = 7,
  BottomCenter = 8
};

namespace UITools {
// The normalised point of an alignment (x 0 left .. 1 right, y 0 bottom .. 1 top); (0, 0) for
// any other value.
engine::Vector2 GetPosition(UIAligment alignment);
}  // namespace UITools

// A style for one label.
struct TextSettings {
  engine::TextAnchor alignment = engine::TextAnchor::LowerCenter;
  float size = 10;
  engine::Color color = engine::Color::White();
  bool initialized = false;
  TextSettings() = default;
  TextSettings(engine::TextAnchor nAlignment, float nSize, engine::Color nColor)
      : alignment(nAlignment), size(nSize), color(nColor), initialized(true) {}
  TextSettings(float nSize, engine::Color nColor) : size(nSize), color(nColor), initialized(true) {}
  engine::TextAnchor Alignment() const { return alignment; }
  float Size() const { return size; }
  engine::Color Color() const { return color; }
  bool Initialized() const { return initialized; }
};

void ApplyTextSettings(engine::Text* label, const TextSettings& settings);

// A scroll view and its own rectangle.
struct ScrollProperty {
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> rect;
  engine::ScrollRect* ScrollRect() const { return scrollRect.Get(); }
  engine::RectTransform* Rect() const { return rect.Get(); }
  engine::RectTransform* Content() const {
    return scrollRect ? scrollRect->content.Get() : nullptr;
  }
};

// The element contract.
class IFlexibleObject {
 public:
  virtual ~IFlexibleObject() = default;
  virtual FlexibleObjectType Type() const = 0;
  virtual engine::RectTransform* LayoutRect() const = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void Clear() = 0;
  virtual void Reset() = 0;
};

template <class S>
class IFlexibleElement {
 public:
  virtual ~IFlexibleElement() = default;
  virtual void Configure(const S& settings) = 0;
};

template <class S, class U>
class IFlexibleElement2 {
 public:
  virtual ~IFlexibleElement2() = default;
  virtual void Configure(const S& settings, const std::string& templatePath) = 0;
};

class BaseFlexibleElement : public engine::Component, public IFlexibleObject {
 public:
  FlexibleObjectType type = FlexibleObjectType::Text;
  bool enabled = false;
  engine::Ref<engine::RectTransform> layoutRect;
  engine::Ref<engine::GameObject> objectReference;

  FlexibleObjectType Type() const override { return type; }
  engine::RectTransform* LayoutRect() const override;
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool e) override { enabled = e; }
  engine::GameObject* ObjectReference() const;
  // Clears, frees and hides.
  void Reset() override;

 protected:
  // Marks the element in use and shows it.
  void Use();
};

// Copies of element templates: each element class has a template path.
struct ElementTemplate {
  std::type_index type;
  std::string path;
};

class BaseFlexibleWindow : public engine::Component {
 public:
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Text> tittle_text;
  ScrollProperty scrollProperty;
  engine::Vector2 scrollOffset{};
  std::vector<ElementTemplate> templateList;
  std::vector<engine::Ref<BaseFlexibleElement>> IFlexibleData;

  template <class E>
  void AddTemplate(std::string path) {
    templateList.push_back({typeid(E), std::move(path)});
  }
  // The template of exactly class E; empty when none.
  template <class E>
  std::string TemplateOf() const {
    for (auto& t : templateList)
      if (t.type == std::type_index(typeid(E))) return t.path;
    return {};
  }

  // A free element of exactly class E (or a new one), configured with settings; null (and a
  // log line) when the window has no template of that class.
  template <class E, class S>
  E* RequestElement(const S& settings) {
    E* e = Take<E>();
    if (e) e->Configure(settings);
    return e;
  }
  template <class E, class S, class U>
  E* RequestElement(const S& settings) {
    E* e = Take<E>();
    if (e) e->Configure(settings, TemplateOf<U>());
    return e;
  }

  void ConfigureTittle(const std::string& t);
  void ClearFlexibleData();
  void ConfigureWidth(float backgroundWidth, float contentOffset);
  void ConfigureHeight(float backgroundHeight, float contentOffset);
  void Centralize(engine::Vector2 offset);
  void Position(engine::Vector2 p);
  void CentralizeScroll();
  void ForceRebuildScroll();
  float CalculeHeight();
  float ScrollWidth() const;
  float ScrollHeight() const;
  void OverrideAnchor(UIAligment a);
  static engine::Vector2 UpperRight() { return {1, 1}; }
  static engine::Vector2 UpperLeft() { return {0, 1}; }

 protected:
  engine::RectTransform* BackgroundRect() const;
  float Spacing() const;

 private:
  template <class E>
  E* Take() {
    for (size_t i = 0; i < IFlexibleData.size(); ++i) {
      BaseFlexibleElement* el = IFlexibleData[i].Get();
      if (el && !el->enabled && typeid(*el) == typeid(E)) {
        el->transform()->SetAsLastSibling();
        return static_cast<E*>(el);
      }
    }
    std::string path = TemplateOf<E>();
    if (path.empty()) {
      engine::log::Error(engine::log::Cat("flexible window '", name(), "' has no template for ",
                                          typeid(E).name()));
      return nullptr;
    }
    engine::RectTransform* content = scrollProperty.Content();
    engine::GameObject* made = gameObject()->world().templates().Instantiate(
        path, content ? content->transform() : transform());
    E* e = made ? made->GetComponent<E>() : nullptr;
    if (!e) {
      engine::log::Error(engine::log::Cat("template '", path, "' has no element of its class"));
      if (made) gameObject()->world().Destroy(made);
      return nullptr;
    }
    IFlexibleData.emplace_back(e);
    return e;
  }
};
