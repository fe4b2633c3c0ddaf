#pragma once
// Interactive widgets: the Selectable base (interactable flag, state and its colour tint or
// sprite swap), Button, Toggle and Slider.
//
// A widget is interactable when its own flag is set and every canvas group above it allows
// interaction; the state (normal, highlighted, pressed, disabled) is re-applied every frame.

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// Sprites shown in place of the target image's own in each state (none: its own sprite).
struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite, pressedSprite, disabledSprite;
};

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{1.25f, 1.25f, 1.25f, 1};  // brighter under the pointer
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // The own flag and every canvas group above allow interaction.
  bool IsInteractable() const;
  State state() const { return state_; }

  void Awake() override;
  void Update() override { ApplyState(); }
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  // Shows the current state on the target graphic.
  virtual void ApplyState();
  bool pressed_ = false;
  bool hovered_ = false;

 private:
  bool interactable_ = true;
  State state_ = State::Normal;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  // A dialog's back or close button: the back key (Escape) presses it while it is the topmost
  // such button and a click on it would reach it (no dialog drawn over it).
  bool backKey = false;
  void OnPointerClick(PointerEventData& e) override;
  // Clicks the button as the player would (nothing when it is not interactable).
  void Press();
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<bool> onValueChanged;
  // Shown while the toggle is on (a check mark).
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  // Sets the state and raises onValueChanged when it changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(PointerEventData& e) override;
  void Awake() override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

class Slider : public Selectable,
               public IInitializePotentialDragHandler,
               public IDragHandler,
               public IEndDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Direction direction = Direction::LeftToRight;
  float minValue = 0, maxValue = 1;
  // The fill and the handle follow the value; the track is where the pointer is measured
  // (the slider's own rectangle when not set).
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Ref<RectTransform> trackRect;
  UiEvent<float> onValueChanged;
  // Raised with the value when the player lets go of the slider after pressing or dragging.
  UiEvent<float> onEndDrag;

  float value() const { return value_; }
  // Clamped to [minValue, maxValue]; raises onValueChanged when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;

  void Awake() override { UpdateVisuals(); }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { (void)e; }
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override { (void)e; }

 private:
  void Set(float v, bool notify);
  void FromPointer(Vector2 screen);
  void UpdateVisuals();
  float value_ = 0;
  bool tracking_ = false;
};

}  // namespace engine
