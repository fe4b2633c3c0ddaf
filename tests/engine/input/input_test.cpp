/*
 * Injects events into the Input service and checks what the next frame sees of them. Key and
 * pointer events take effect at the following World::Step, so a test injects, steps and then reads
 * that frame's state. Edges and event lists last for one frame, while held state carries over
 * until a release. The last test starts one stage earlier and feeds SDL events through their
 * translation into the same service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

using namespace engine;

namespace {

// Records what a component sees of a key during its Update.
struct KeyWatcher : Component {
  KeyCode key = KeyCode::Space;
  std::string seen;
  // Adds one group per frame: D, H and U in that order, then a dot. A tap inside one frame gives
  // "DU.", since the key is no longer held when Update runs.
  void Update() override {
    Input& in = Input::Current();
    seen += in.GetKeyDown(key) ? "D" : "";
    seen += in.GetKey(key) ? "H" : "";
    seen += in.GetKeyUp(key) ? "U" : "";
    seen += ".";
  }
};

}  // namespace

TEST(InputTest, KeyEdgesAcrossFrames) {
  // Per frame: the events that arrive before it; what Update sees in it.
  struct Case {
    const char* name;
    std::vector<std::string> frames;  // "d" down, "u" up, per frame
    std::string seen;
  };
  const Case cases[] = {
      {"press, hold, release", {"d", "", "", "u", ""}, "DH.H.H.U.."},
      {"tap inside one frame", {"du", ""}, "DU.."},
      {"repeated down is no new press", {"d", "d", "u"}, "DH.H.U."},
      {"release without a press", {"u", ""}, ".."},
      {"release then press again", {"d", "u", "d"}, "DH.U.DH."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    auto* w = world.CreateObject()->AddComponent<KeyWatcher>();
    Input& in = world.Service<Input>();
    for (const std::string& f : c.frames) {
      // The letters of one string are injected back to back before a single step, so "du" puts
      // both events into the same frame.
      for (char e : f) e == 'd' ? in.InjectKeyDown(KeyCode::Space) : in.InjectKeyUp(KeyCode::Space);
      world.Step(1.f / 60);
    }
    EXPECT_EQ(w->seen, c.seen);
  }
}

TEST(InputTest, KeysAreIndependentAndReleasedOnFocusLoss) {
  World world;
  Input& in = world.Service<Input>();
  in.InjectKeyDown(KeyCode::Q);
  in.InjectKeyDown(KeyCode::F12);
  world.Step(1.f / 60);
  EXPECT_TRUE(in.GetKeyDown(KeyCode::Q) && in.GetKeyDown(KeyCode::F12));
  EXPECT_FALSE(in.GetKey(KeyCode::E));
  // None and a number such as 999 are answered with false.
  EXPECT_FALSE(in.GetKey(KeyCode::None));
  EXPECT_FALSE(in.GetKey(KeyCode(999)));
  in.ReleaseAllKeys();
  world.Step(1.f / 60);
  // Released keys show a normal up edge, so code waiting for a key to come up is not left hanging.
  EXPECT_TRUE(in.GetKeyUp(KeyCode::Q) && in.GetKeyUp(KeyCode::F12));
  EXPECT_FALSE(in.GetKey(KeyCode::Q));
}

TEST(InputTest, PointerStreamPerFrame) {
  World world;
  Input& in = world.Service<Input>();
  in.InjectPointer({PointerEvent::Type::Down, {100, 200}, 0, {}});
  in.InjectPointer({PointerEvent::Type::Move, {110, 210}, 0, {}});
  in.InjectPointer({PointerEvent::Type::Move, {std::nanf(""), 0}, 0, {}});  // dropped
  world.Step(1.f / 60);
  ASSERT_EQ(in.pointerEvents().size(), 2u);
  EXPECT_EQ(in.pointerEvents()[0].type, PointerEvent::Type::Down);
  EXPECT_TRUE(in.pointerHeld(0));
  // Left by the last accepted event; the NaN one changed neither the list nor the position.
  EXPECT_EQ(in.pointerPosition(), Vector2(110, 210));

  in.InjectPointer({PointerEvent::Type::Wheel, {110, 210}, 0, {0, -2}});
  in.InjectPointer({PointerEvent::Type::Up, {120, 220}, 0, {}});
  world.Step(1.f / 60);
  ASSERT_EQ(in.pointerEvents().size(), 2u);
  // The list was started afresh for this frame, so the wheel event is first.
  EXPECT_EQ(in.pointerEvents()[0].wheel, Vector2(0, -2));
  // The press came a frame earlier and stayed held until this Up.
  EXPECT_FALSE(in.pointerHeld(0));
  world.Step(1.f / 60);
  EXPECT_TRUE(in.pointerEvents().empty());
  EXPECT_FALSE(in.pointerHeld(7));
}

TEST(InputTest, OnScreenKeyboardTakesTheTypingUntilDone) {
  World world;
  Input& in = world.Service<Input>();
  auto kb = in.OpenKeyboard("hé");
  EXPECT_TRUE(in.keyboardVisible());
  in.InjectText("llo");
  in.InjectKeyDown(KeyCode::D);  // typing does not move the fighter
  // "hé" and "llo" make "héllo". Four backspaces take o, l, l and é and leave "h", and "y!" then
  // gives "hy!". This works only if text and keys are handled in the order they came.
  in.InjectKeyDown(KeyCode::Backspace);
  in.InjectKeyDown(KeyCode::Backspace);
  in.InjectKeyDown(KeyCode::Backspace);
  in.InjectKeyDown(KeyCode::Backspace);  // removes the two-byte "é" whole
  in.InjectText("y!");
  world.Step(1.f / 60);
  EXPECT_EQ(kb->text(), "hy!");
  EXPECT_FALSE(in.GetKey(KeyCode::D));
  EXPECT_TRUE(kb->visible());
  in.InjectKeyDown(KeyCode::Return);
  // Arrives after Return in the same batch, so the closed keyboard no longer takes it.
  in.InjectText("late");
  world.Step(1.f / 60);
  EXPECT_TRUE(kb->done());
  EXPECT_FALSE(kb->visible());
  EXPECT_EQ(kb->text(), "hy!");
  EXPECT_EQ(in.textThisFrame(), "late");  // still there for focused text fields

  // Escape, or opening another keyboard, closes without done.
  auto second = in.OpenKeyboard();
  auto third = in.OpenKeyboard();
  // The first keyboard is canceled at once, without a step.
  EXPECT_EQ(second->status(), TouchKeyboard::Status::Canceled);
  in.InjectKeyDown(KeyCode::Escape);
  world.Step(1.f / 60);
  EXPECT_FALSE(third->visible());
  EXPECT_FALSE(third->done());
  in.InjectText("\xff\xfe");  // not UTF-8: dropped
  world.Step(1.f / 60);
  EXPECT_EQ(in.textThisFrame(), "");
}

TEST(InputTest, SdlEventsBecomeInputEvents) {
  EXPECT_EQ(KeyFromSdl(SDLK_a), KeyCode::A);
  EXPECT_EQ(KeyFromSdl(SDLK_z), KeyCode::Z);
  EXPECT_EQ(KeyFromSdl(SDLK_7), KeyCode::Alpha7);
  EXPECT_EQ(KeyFromSdl(SDLK_F12), KeyCode::F12);
  EXPECT_EQ(KeyFromSdl(SDLK_KP_ENTER), KeyCode::Return);
  EXPECT_EQ(KeyFromSdl(SDLK_LEFT), KeyCode::LeftArrow);
  // Keys without a counterpart give None.
  EXPECT_EQ(KeyFromSdl(SDLK_LSHIFT), KeyCode::None);
  EXPECT_EQ(KeyName(KeyCode::RightArrow), "RightArrow");
  EXPECT_EQ(KeyName(KeyCode::F1), "F1");

  World world;
  Input& in = world.Service<Input>();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 0;  // the top row
  // SDL counts y from the top and the engine from the bottom. With a height of 720, y becomes 719
  // - y: row 0 gives 719 and row 100 gives 619.
  EXPECT_TRUE(FeedSdlEvent(e, in, 720));
  // SDL_Event is a union, so it is cleared before each reuse to leave no fields of the previous
  // kind behind.
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_SPACE;
  FeedSdlEvent(e, in, 720);
  // The wheel turns where the pointer is, though its move is in the same batch.
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 300;
  e.motion.y = 100;
  FeedSdlEvent(e, in, 720);
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -1;
  e.wheel.mouseX = 300;
  e.wheel.mouseY = 100;
  FeedSdlEvent(e, in, 720);
  world.Step(1.f / 60);
  // Down, Move and Wheel; the key press goes to the key state instead.
  ASSERT_EQ(in.pointerEvents().size(), 3u);
  EXPECT_EQ(in.pointerEvents()[0].position, Vector2(10, 719));
  EXPECT_EQ(in.pointerEvents()[2].type, PointerEvent::Type::Wheel);
  EXPECT_EQ(in.pointerEvents()[2].position, Vector2(300, 619));
  EXPECT_EQ(in.pointerEvents()[2].wheel, Vector2(0, -1));
  EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
}
