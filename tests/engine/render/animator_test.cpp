/*
 * Runs an Animator through a small state machine written as JSON and checks the state it is in,
 * the sprites its clips put on renderers and the clip-end calls it makes. The fixture builds a
 * sheet of ten sprites named by index, so a sprite's name tells which frame was sampled. Tracks
 * find their renderer by object path, "Hair" being a child and the empty path the Animator's own
 * object. Triggers and parameters take effect when the World steps, so the tests set them and then
 * advance in steps of 0.05 s. The last test loads controllers from files, including some that must
 * fail.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Render.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Each state shows its own sheet indices, so a sprite name identifies the state: Idle has 0 and 1
// on the hair and 9 on the root, Run 2, Punch 5 and Level2 7. Punch does not loop and lasts 0.3 s;
// its empty sprite name at 0.2 s clears the hair. The last transition starts from a state that
// does not exist, so loading has one to drop.
constexpr const char* kController = R"({
  "defaultState": "Idle",
  "parameters": [{"name": "id", "type": "Int", "value": 0}],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"},
             {"name": "Punch", "clip": "Punch"}, {"name": "Level2", "clip": "Level2"}],
  "clips": [
    {"name": "Idle", "loop": true, "frameRate": 10, "tracks": [
      {"path": "Hair", "frames": [{"time": 0, "sprite": "Art/Hero", "index": 0},
                                  {"time": 0.1, "sprite": "Art/Hero", "index": 1}]},
      {"path": "", "frames": [{"time": 0, "sprite": "Art/Hero", "index": 9}]}]},
    {"name": "Run", "loop": true, "tracks": [
      {"path": "Hair", "frames": [{"time": 0, "sprite": "Art/Hero", "index": 2}]}]},
    {"name": "Punch", "length": 0.3, "tracks": [
      {"path": "Hair", "frames": [{"time": 0, "sprite": "Art/Hero", "index": 5},
                                  {"time": 0.2, "sprite": ""}]}]},
    {"name": "Level2", "loop": true, "tracks": [
      {"path": "Hair", "frames": [{"time": 0, "sprite": "Art/Hero", "index": 7}]}]}],
  "transitions": [
    {"from": "Any", "to": "Run", "trigger": "R"},
    {"from": "Any", "to": "Punch", "trigger": "P"},
    {"from": "Punch", "to": "Idle", "exitTime": 1},
    {"from": "Any", "to": "Level2", "canTransitionToSelf": false,
     "conditions": [{"parameter": "id", "mode": "Equals", "value": 2}]},
    {"from": "Nowhere", "to": "Idle"}]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    auto sheet = std::make_shared<SpriteSheet>();
    // One pixel per sprite: sprite i is column i of the texture and is called hero_i, the name
    // HairSprite returns.
    auto tex = std::make_shared<Texture2D>(10, 1, "hero");
    for (int i = 0; i < 10; ++i)
      sheet->sprites.push_back(
          Sprite::Create(tex, {float(i), 0, 1, 1}, {0.5f, 0.5f}, 100, "hero_" + std::to_string(i)));
    world.Service<Render>();
    // The sheet is registered before FromJson looks up "Art/Hero"; without it the frames would get
    // placeholder sprites.
    world.resources().Put<SpriteSheet>("Art/Hero", sheet);
    root = world.CreateObject("Piece");
    self = root->AddComponent<SpriteRenderer>();
    hair = world.CreateObject("Hair", root->transform())->AddComponent<SpriteRenderer>();
    animator = root->AddComponent<Animator>();
    std::string error;
    controller = AnimatorController::FromJson(kController, world.resources(), "Hero", &error);
    EXPECT_TRUE(controller) << error;
    // Given last because it samples the default state at once, so both renderers have to exist by
    // now.
    animator->SetController(controller);
  }
  // A cleared renderer reads as "none", so tests can expect clearing like any other name without
  // touching a null sprite.
  std::string HairSprite() const { return hair->sprite() ? hair->sprite()->name() : "none"; }
  void Frames(int n) { world.StepFrames(n, 0.05f); }

  World world;
  GameObject* root;
  SpriteRenderer* self;
  SpriteRenderer* hair;
  Animator* animator;
  std::shared_ptr<AnimatorController> controller;
};

}  // namespace

TEST_F(AnimatorTest, PlaysTheDefaultStateAndMovesOnTriggers) {
  EXPECT_EQ(controller->transitions().size(), 4u);  // the one naming no state is dropped
  EXPECT_EQ(HairSprite(), "hero_0");                // sampled as soon as the controller is given
  EXPECT_EQ(self->sprite()->name(), "hero_9");
  Frames(3);  // 0.15 s
  EXPECT_EQ(HairSprite(), "hero_1");
  Frames(1);  // 0.2 s: the two-frame loop of 0.2 s starts again
  EXPECT_EQ(HairSprite(), "hero_0");

  animator->SetTrigger("R");
  // Firing a transition uses up its own trigger only; a trigger that no transition reads stays
  // set.
  animator->SetTrigger("NoSuchTransition");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_EQ(HairSprite(), "hero_2");
  EXPECT_FALSE(animator->IsTriggerSet("R"));  // used up
  EXPECT_TRUE(animator->IsTriggerSet("NoSuchTransition"));
  animator->SetTrigger("R");  // from any state to itself: restarts
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Run");
  // Without the restart this step would have left Run 0.05 s in. The step that enters a state adds
  // no time to it.
  EXPECT_NEAR(animator->normalizedTime(), 0, 1e-6);
}

TEST_F(AnimatorTest, ExitTimeEndsAClipAndTellsItsListeners) {
  std::vector<std::string> ended;
  animator->AddClipEndListener([&](const std::string& clip) { ended.push_back(clip); });
  animator->SetTrigger("P");
  // This step enters Punch at time 0, so four more bring it to 0.2 s and another two to 0.3 s.
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Punch");
  EXPECT_EQ(HairSprite(), "hero_5");
  Frames(4);  // 0.2 s into the punch: its last frame clears the hair
  EXPECT_EQ(HairSprite(), "none");
  EXPECT_TRUE(ended.empty());
  Frames(2);  // 0.3 s: the clip ends and the exit-time transition returns to Idle
  // exitTime is measured in clip lengths, so 1 means the full 0.3 s. The end of Punch is reported
  // even though the same step leaves the state.
  EXPECT_EQ(ended, std::vector<std::string>{"Punch"});
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(HairSprite(), "hero_0");
  Frames(4);  // looping clips report every pass
  // Idle was entered at time 0, so four steps complete one pass of 0.2 s and add exactly one call.
  EXPECT_EQ(ended, (std::vector<std::string>{"Punch", "Idle"}));
}

TEST_F(AnimatorTest, IntParameterSelectsAStateOnce) {
  EXPECT_EQ(animator->GetInteger("id"), 0);
  animator->SetInteger("id", 1);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // Unlike a trigger, an integer is not used up by the transition it causes. It is
  // canTransitionToSelf being false that lets Level2 run on.
  animator->SetInteger("id", 2);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Level2");
  EXPECT_EQ(HairSprite(), "hero_7");
  Frames(3);  // the condition still holds, but the state does not restart itself
  // Level2 gives neither length nor frame rate, and its single frame lasts 1/12 s, so multiplying
  // by that turns normalized time back into seconds. Three steps make 0.15 s, or 1.8 passes: the
  // value keeps counting past 1 in a looping clip.
  EXPECT_NEAR(animator->normalizedTime() * (1.f / 12), 0.15f, 1e-4);
}

TEST_F(AnimatorTest, ResamplesEveryFrameSoClearedSpritesComeBack) {
  // After the next step Idle is still on its first frame, so an Animator that wrote sprites only
  // on a frame change would leave both renderers empty.
  hair->SetSprite(nullptr);
  self->SetSprite(nullptr);
  Frames(1);
  EXPECT_EQ(HairSprite(), "hero_0");
  EXPECT_EQ(self->sprite()->name(), "hero_9");
  animator->SetEnabled(false);  // a disabled animator leaves sprites alone
  hair->SetSprite(nullptr);
  Frames(1);
  EXPECT_EQ(HairSprite(), "none");
  animator->SetTrigger("R");
  animator->SetEnabled(true);  // starts its default state again
  // No step has run since enabling, so this shows where the animator starts and not what becomes
  // of the trigger.
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, SwappingTheControllerMidClipStartsTheNewOne) {
  animator->SetTrigger("R");
  Frames(3);
  ASSERT_EQ(animator->currentStateName(), "Run");
  std::string error;
  // The single-sprite look: the same state machine with other clips.
  auto other = AnimatorController::FromJson(
      R"({"controller": "Hero", "clips": [{"name": "Idle", "loop": true, "tracks": [
           {"path": "Hair", "frames": [{"time": 0, "sprite": "Art/Hero", "index": 8}]}]}]})",
      world.resources(), "HeroOverride", &error);
  ASSERT_FALSE(other) << "the base is not a resource yet";
  // An override names its base by resource path, so the base must be registered first; the same
  // JSON that failed above now loads.
  world.resources().Put<AnimatorController>("Hero", controller);
  other = AnimatorController::FromJson(
      R"({"controller": "Hero", "clips": [{"name": "Idle", "loop": true, "tracks": [
           {"path": "Hair", "frames": [{"time": 0, "sprite": "Art/Hero", "index": 8}]}]}]})",
      world.resources(), "HeroOverride", &error);
  ASSERT_TRUE(other) << error;
  animator->SetTrigger("P");  // pending triggers do not survive the swap
  animator->SetController(other);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(HairSprite(), "hero_8");
  // Were P still pending, this step would move to Punch.
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetTrigger("R");  // the base's transitions and its other clips still work
  Frames(1);
  // Clips are replaced by name: the override supplies Idle alone, so Run still shows the base's
  // sprite.
  EXPECT_EQ(HairSprite(), "hero_2");
  animator->SetController(nullptr);
  hair->SetSprite(nullptr);
  Frames(1);
  EXPECT_EQ(HairSprite(), "none");
}

TEST(AnimatorLoadTest, ControllersLoadByPathAndBadOnesAreEmpty) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // files.
  auto root = std::filesystem::temp_directory_path() / ("anim-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "Anim");
  std::ofstream(root / "Anim/Hero.json") << kController;
  std::ofstream(root / "Anim/Skin.json") << R"({"controller": "Anim/Hero", "clips": []})";
  // This controller names itself as its base, so loading has to end in failure instead of
  // following the reference forever. Broken, below, has a number where the list of states belongs.
  std::ofstream(root / "Anim/Loop.json") << R"({"controller": "Anim/Loop"})";
  std::ofstream(root / "Anim/Broken.json") << R"({"states": 5})";
  World world;
  world.Service<Render>();
  // Resource paths are relative to this root and leave out the extension: "Anim/Hero" reads
  // Anim/Hero.json.
  world.resources().SetRoot(root);
  auto hero = world.resources().Load<AnimatorController>("Anim/Hero");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->states().size(), 4u);
  // Art/Hero is not there: the frames draw placeholders, never nothing.
  auto& frame = hero->states()[0].clip->tracks[0].frames[0];
  ASSERT_TRUE(frame.sprite);
  EXPECT_TRUE(frame.sprite->isPlaceholder());
  auto skin = world.resources().Load<AnimatorController>("Anim/Skin");
  ASSERT_TRUE(skin);
  // With no clips of its own, the override shares the base's clip instead of holding another one.
  EXPECT_EQ(skin->states()[1].clip, hero->states()[1].clip);
  EXPECT_FALSE(world.resources().Load<AnimatorController>("Anim/Loop"));
  EXPECT_FALSE(world.resources().Load<AnimatorController>("Anim/Broken"));
  EXPECT_FALSE(world.resources().Load<AnimatorController>("Anim/Missing"));
  std::filesystem::remove_all(root);
}
