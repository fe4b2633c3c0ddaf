#pragma once
// The single element kinds a flexible window stacks besides text and input: a value stepper,
// a slider, a toggle, a sized button, a grid button, an icon cell, an image cell and a plain
// caption button, each with the settings record its caller fills.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Selectable.h"
#include "ui/FlexibleCore.h"

// A one-value holder the stepper's callback writes the new value text into.
template <class T>
struct ValueRef {
  T value{};
};

struct FlexibleNumeralSettings {
  std::string tittle;
  std::string defaultValue;
  std::function<void(bool, ValueRef<std::string>&)> OnClick;
  FlexibleNumeralSettings() = default;
  FlexibleNumeralSettings(std::string t, std::string d,
                          std::function<void(bool, ValueRef<std::string>&)> c)
      : tittle(std::move(t)), defaultValue(std::move(d)), OnClick(std::move(c)) {}
  const std::string& Tittle() const { return tittle; }
  const std::string& DefaultValue() const { return defaultValue; }
};

struct FlexibleSliderSettings {
  std::string tittle;
  float initialValue = 1;
  std::function<void(float)> OnFinishSlider;
  FlexibleSliderSettings() = default;
  explicit FlexibleSliderSettings(std::string t) : tittle(std::move(t)) {}
  FlexibleSliderSettings(std::string t, float v, std::function<void(float)> f)
      : tittle(std::move(t)), initialValue(v), OnFinishSlider(std::move(f)) {}
  const std::string& Tittle() const { return tittle; }
  float InitialValue() const { return initialValue; }
};

struct ToggleSettings {
  std::string tittle;
  bool isOn = false;
  std::function<void(bool)> onToggle;
  ToggleSettings() = default;
  ToggleSettings(std::string t, bool on, std::function<void(bool)> f)
      : tittle(std::move(t)), isOn(on), onToggle(std::move(f)) {}
  const std::string& Tittle() const { return tittle; }
  bool IsOn() const { return isOn; }
  const std::function<void(bool)>& OnToggle() const { return onToggle; }
};

struct ImageSettings {
  SpritePtr icon;
  engine::Vector2 size{};
  ImageSettings() = default;
  ImageSettings(SpritePtr i, float w, float h) : icon(std::move(i)), size{w, h} {}
  const SpritePtr& Icon() const { return icon; }
  engine::Vector2 Size() const { return size; }
};

// Settings of a button shown by element class T (FlexibleButton or FlexibleGridButton). The
// caller owns the record and hands it over shared: the element and the container that shows
// it keep that same record, set its Component to the button, and pass it to OnCallback, so
// the caller can mark or disable the pressed button through its own record.
template <class T>
struct FlexibleButtonSettings {
  std::string tittle;
  SpritePtr backgroundIcon;
  engine::Image::Type imageType = engine::Image::Type::Simple;
  TextSettings textSettings;
  Action OnClickEvent;
  std::function<void(FlexibleButtonSettings&)> OnCallback;
  engine::Ref<T> Component;
  bool horizontal = false;
  float parentSize = 0;
  bool DisableOnClick = false;
  bool interactable = true;
  bool overrideSize = true;
  float overrideAmount = 40;
  std::optional<::ImageSettings> ImageSettings;

  FlexibleButtonSettings() = default;
  FlexibleButtonSettings(std::string t, SpritePtr bg, Action click)
      : tittle(std::move(t)), backgroundIcon(std::move(bg)), OnClickEvent(std::move(click)) {}
  FlexibleButtonSettings(std::string t, SpritePtr bg,
                         std::function<void(FlexibleButtonSettings&)> callback)
      : tittle(std::move(t)), backgroundIcon(std::move(bg)), OnCallback(std::move(callback)) {}
  void Configure(bool nHorizontal, float nParentSize) {
    horizontal = nHorizontal;
    parentSize = nParentSize;
  }
  void Configure(engine::Image::Type t) { imageType = t; }
  void ConfigureOverrideSize(float amount) {
    overrideSize = true;
    overrideAmount = amount;
  }
  void OverrideTextSettings(const TextSettings& t) { textSettings = t; }
  void SetInteractable(bool b) { interactable = b; }
  bool HasClick() const { return static_cast<bool>(OnClickEvent) || static_cast<bool>(OnCallback); }
};

// The shared form in which button settings travel.
template <class T>
using FlexibleButtonRecord = std::shared_ptr<FlexibleButtonSettings<T>>;

class FlexibleNumeral : public BaseFlexibleElement,
                        public IFlexibleElement<FlexibleNumeralSettings> {
 public:
  engine::Ref<engine::Text> tittle_text;
  engine::Ref<engine::Text> value_text;
  FlexibleNumeralSettings settings;
  void Configure(const FlexibleNumeralSettings& s) override;
  // A stepper button; each passes its own flag.
  void OnClick(bool flag);
  void UpdateNumerical(const std::string& value);
  void Clear() override {}
};

class FlexibleSlider : public BaseFlexibleElement, public IFlexibleElement<FlexibleSliderSettings> {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Slider> sliderComponent;
  std::function<void(float)> onFinishSlider;
  void Configure(const FlexibleSliderSettings& s) override;
  void OnEndDrag();
  void Clear() override {}
};

class FlexibleToggle : public BaseFlexibleElement, public IFlexibleElement<ToggleSettings> {
 public:
  engine::Ref<engine::Text> tittle_text;
  engine::Ref<engine::Toggle> toggle;
  ToggleSettings settings;
  void Configure(const ToggleSettings& s) override;
  void OnValueChanged(bool on);
  void Clear() override;
};

class FlexibleButton : public BaseFlexibleElement,
                       public IFlexibleElement<FlexibleButtonRecord<FlexibleButton>> {
 public:
  using Settings = FlexibleButtonSettings<FlexibleButton>;
  using Record = FlexibleButtonRecord<FlexibleButton>;
  engine::Ref<engine::Text> tittle_text;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Button> button_component;
  SpritePtr defaultButtonIcon;
  SpritePtr icon;
  engine::Ref<engine::LayoutElement> layoutElement;
  float Value = 0;
  Action onClickEvent;
  Record settings;  // the caller's record (an empty one when none was given)
  TextSettings textSettings;

  void Configure(const Record& s) override;
  void ConfigureText(const TextSettings& t);
  void EnableButton(bool b);
  void OnClick();
  void Clear() override;
};

class FlexibleGridButton : public BaseFlexibleElement,
                           public IFlexibleElement<FlexibleButtonRecord<FlexibleGridButton>> {
 public:
  using Settings = FlexibleButtonSettings<FlexibleGridButton>;
  using Record = FlexibleButtonRecord<FlexibleGridButton>;
  engine::Ref<engine::Text> tittle_text;
  engine::Ref<engine::Button> button_component;
  engine::Ref<engine::Image> button_image;
  engine::Ref<engine::Image> icon_image;
  SpritePtr default_icon;
  bool modified = false;
  Record settings;  // the caller's record (an empty one when none was given)

  void Configure(const Record& s) override;
  void ConfigureText(const Settings& s);
  void EnableButton(bool b);
  void SetIconAlpha(float a);
  void OverrideText(const std::string& message);
  void OnClick();
  void Clear() override;
  // Hides the icon drawn over the button; the caller's record keeps its icon.
  void Reset() override;
};

struct FlexibleIconData {
  std::string Tittle;
  SpritePtr Icon;
  SpritePtr BackgroundIcon;
  Action onClickEvent;
  FlexibleIconData() = default;
  FlexibleIconData(std::string t, SpritePtr i, SpritePtr bg, Action click)
      : Tittle(std::move(t)),
        Icon(std::move(i)),
        BackgroundIcon(std::move(bg)),
        onClickEvent(std::move(click)) {}
};

struct FlexibleImageData {
  std::string Tittle;
  SpritePtr Icon;
  FlexibleImageData() = default;
  FlexibleImageData(std::string t, SpritePtr i) : Tittle(std::move(t)), Icon(std::move(i)) {}
};

struct FlexibleSize {
  float width = 0, height = 0;
  FlexibleSize() = default;
  FlexibleSize(float w, float h) : width(w), height(h) {}
  float Width() const { return width; }
  float Height() const { return height; }
};

class FlexibleIcon : public BaseFlexibleElement {
 public:
  engine::Ref<engine::Image> background_image;
  engine::Ref<engine::Image> icon_image;
  engine::Ref<engine::Text> tittle_text;
  FlexibleIconData Data;
  // A cell with an icon shows its title where the template put it; one without, over the
  // whole cell.
  void Configure(const FlexibleIconData& d);
  void ConfigureText(const TextSettings& t);
  void OnClick();
  void Clear() override;

 private:
  struct TitlePlace {
    engine::Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
  };
  std::optional<TitlePlace> authoredTitle_;
};

class FlexibleImage : public BaseFlexibleElement {
 public:
  engine::Ref<engine::Image> icon_image;
  engine::Ref<engine::Text> tittle_text;
  void Configure(const FlexibleImageData& d);
  void ConfigureText(const TextSettings& t);
  void Clear() override;
};

class FlexibleSimpleButton : public BaseFlexibleElement, public IFlexibleElement<FlexibleIconData> {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> tittle_text;
  FlexibleIconData settings;
  void Configure(const FlexibleIconData& s) override;
  void OnClick();
  void Clear() override;
};
