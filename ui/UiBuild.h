#pragma once
// Builders of the widgets the framework's templates are made of: labels, images, captioned
// buttons, input fields, toggles, sliders, scroll views, and the animation controllers of a
// screen or window.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/MenuAnimation.h"

class WindowAnimation;

namespace uibuild {

engine::RectTransform* Rect(const char* name, engine::RectTransform* parent, engine::Vector2 size,
                            engine::Vector2 pos = {});
// A rectangle that fills its parent.
engine::RectTransform* Stretch(const char* name, engine::RectTransform* parent);
engine::Text* Label(const char* name, engine::RectTransform* parent, engine::Vector2 size,
                    engine::Vector2 pos = {}, float fontSize = 14);
engine::Image* Picture(const char* name, engine::RectTransform* parent, engine::Vector2 size,
                       engine::Vector2 pos = {}, engine::Color color = engine::Color::White());
// A button with an image and a caption child named "Text".
engine::Button* CaptionButton(const char* name, engine::RectTransform* parent, engine::Vector2 size,
                              engine::Vector2 pos = {}, engine::Text** caption = nullptr);
// A text field with inner padding, a blinking caret and a dim hint shown while it is empty
// (its placeholder, a Text whose words the caller sets).
engine::InputField* Input(const char* name, engine::RectTransform* parent, engine::Vector2 size,
                          engine::Vector2 pos = {});
engine::Toggle* CheckBox(const char* name, engine::RectTransform* parent, engine::Vector2 size,
                         engine::Vector2 pos = {});
engine::Slider* Bar(const char* name, engine::RectTransform* parent, engine::Vector2 size,
                    engine::Vector2 pos = {});
// A scroll view with a viewport (masked) and a content rectangle anchored at the top, its
// children stacked by a vertical layout group (or a horizontal one), and a thin scroll bar
// shown while the content is longer than the view; the viewport makes room for it while it
// shows, so it is never under a row.
engine::ScrollRect* ScrollView(const char* name, engine::RectTransform* parent,
                               engine::Vector2 size, bool vertical = true, float spacing = 2,
                               bool fitContent = true);
engine::RectTransform* ContentOf(engine::ScrollRect* scroll);

// A text given once per language (English first) in the current language; a list written in
// fewer languages gives its first, an empty one the empty text.
std::string InLanguage(const std::vector<std::string>& texts);
// The first label named name under root, inactive ones included; null when there is none.
engine::Text* FindText(engine::GameObject* root, const std::string& name);

// A screen's animation controller: a panel tween on its own object fading an overlay image.
MenuAnimationController* ScreenController(engine::RectTransform* parent);
// A window's animation: motor with its tween and surface image.
WindowAnimation* WindowAnimator(engine::RectTransform* parent);

// Animated windows are laid out in units kWindowScale times the screen's: their sizes are those
// of a smaller screen (a notice 275 wide, body text 10 high), and shown at this scale they fill
// a 1280 × 720 screen as intended, body text 16 screen pixels high.
inline constexpr float kWindowScale = 1.6f;

// The shell every animated window is built on: a full-screen root with its animation, a dimmed
// surface and the window rectangle (scaled by kWindowScale about the screen's centre), both
// hidden until the window opens.
struct WindowShell {
  engine::RectTransform* root;
  WindowAnimation* animation;
  engine::RectTransform* surface;
  engine::RectTransform* window;
};
WindowShell AnimatedWindow(const char* name);

// A screen's parts: the component's object (stretched over its parent), its controller and
// a screen set of one hidden root with one screen panel.
struct Scaffold {
  engine::GameObject* object;
  MenuAnimationController* controller;
  MenuAnimationParams params;
  engine::RectTransform* panel;
};
Scaffold MakeScaffold(const char* name, engine::Vector2 panelSize);
// Covers what lies behind a screen whose panel does not fill the canvas (the menu's buttons),
// so that nothing of it shows or takes a click while the screen is open.
void CoverBehind(const Scaffold& s);

// Adds the scaffold's animated screen component, driven by its controller and screens.
template <class T>
T* AddScreen(const Scaffold& s) {
  auto* screen = s.object->AddComponent<T>();
  screen->animationController = s.controller;
  screen->animationParams = s.params;
  return screen;
}

}  // namespace uibuild
