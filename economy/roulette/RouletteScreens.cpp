/*
 * Builds the lucky wheel window in code and wires it to its data. Register files the builder
 * BuildLuckyWheel under the template name; Add instantiates that template, hands the manager the
 * notice, reward window and advert service, and loads Config/LuckyWheel for the wheels, prizes,
 * timing and texts. The builder creates the objects and click handlers but leaves the texts of the
 * config empty, so a window made from the template alone has no prizes. Manager and motor sit on
 * the same root object, and the manager drives the motor.
 */
#include "economy/roulette/RouletteScreens.h"

#include "characters/CharacterTemplates.h"
#include "characters/selection/CharacterListControl.h"
#include "core/StaticComponents.h"
#include "core/backend/DBControllers.h"
#include "economy/rewards/RewardKinds.h"
#include "economy/rewards/RewardWindow.h"
#include "economy/roulette/RouletteManager.h"
#include "economy/roulette/RouletteMotor.h"
#include "economy/roulette/RouletteSlot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "ui/FlexibleWindow.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

using namespace engine;

namespace roulettescreens {

namespace {

// Layout of the window, in window units (kWindowScale screen pixels each).
constexpr Vector2 kWindow{560, 330};
constexpr Vector2 kSlot{80, 84};
// The step between slot centres; with slots 80 wide it leaves a gap of 8.
constexpr float kSlotStep = 88;
constexpr float kSlotsY = -40;
constexpr Color kPanel{0.12f, 0.14f, 0.2f, 0.98f};
constexpr Color kSlotInside{0.16f, 0.18f, 0.26f, 1};

RouletteSlot* Slot(RectTransform* window, int i) {
  // Centres the row on the window: slot i lies (i - (kSlots - 1) / 2) steps from the middle. With
  // six slots, x runs from -220 to 220.
  const float x = kSlotStep * (static_cast<float>(i) - (kSlots - 1) * 0.5f);
  RectTransform* r = uibuild::Rect("Slot", window, kSlot, {x, kSlotsY});
  auto* slot = r->gameObject()->AddComponent<RouletteSlot>();
  slot->background = uibuild::Picture("Frame", r, kSlot, {});
  // The inside is 6 units smaller than the frame in both directions, which leaves a 3-unit border
  // of the frame around it.
  uibuild::Picture("Inside", r, {kSlot.x - 6, kSlot.y - 6}, {}, kSlotInside);
  // Starts transparent, since it has no sprite until the slot is given a prize.
  slot->icon = uibuild::Picture("Icon", r, {48, 48}, {0, 10}, Color{1, 1, 1, 0});
  slot->description = uibuild::Label("Description", r, {kSlot.x, 14}, {0, -40}, 8);
  slot->percent_txt = uibuild::Label("Percent", r, {kSlot.x, 18}, {0, -26}, 11);
  // Slots start dimmed; the motor lights one at a time.
  slot->Disable();
  return slot;
}

// Returns the button and points caption at its text. Each call overwrites the caller's pointer, so
// a caption must be set before the next button is made.
Button* WindowButton(RectTransform* window, const char* name, Vector2 pos, Text** caption) {
  Button* b = uibuild::CaptionButton(name, window, {120, 30}, pos, caption);
  (*caption)->fontSize = 12;
  return b;
}

GameObject* BuildLuckyWheel(World& world) {
  // The character templates must be registered before the chooser's boxes are instantiated from
  // one of them below.
  charactertemplates::Register(world);
  auto [root, anim, surface, window] = uibuild::AnimatedWindow("LuckyWheel");
  auto* manager = root->gameObject()->AddComponent<RouletteManager>();
  auto* motor = root->gameObject()->AddComponent<RouletteMotor>();
  manager->_motor = motor;
  manager->_windowAnimation = anim;
  // The manager opens and closes the window through this pair of objects together with the
  // animation set above.
  manager->windowParam = WindowParam(surface->gameObject(), window->gameObject());
  manager->_generics = root->gameObject()->AddComponent<DBGenericsController>();
  uibuild::Picture("Background", window, kWindow, {}, kPanel);

  uibuild::Label("Tittle", window, {400, 22}, {0, 150}, 15);
  // The chooser: a strip of wheel boxes stepped by its arrows.
  RectTransform* strip = uibuild::Rect("Chooser", window, {300, 70}, {0, 92});
  // Shrinks the whole strip, boxes included, to about half size, so that it fits above the prize
  // line.
  strip->SetLocalScale({0.48f, 0.48f});
  auto* chooser = strip->gameObject()->AddComponent<CharacterListControl>();
  chooser->direction = Direction::Horizontal;
  chooser->controlMode = ControlMode::Button;
  chooser->boxGapFactor = 4.6f;
  chooser->centerBoxScaleRatio = 0.2f;
  for (int i = 0; i < 3; ++i)
    world.templates().Instantiate(charactertemplates::kCharacterBox, strip->transform());
  manager->_scrollMotor = chooser;
  // The click handlers hold this Ref and not the raw pointer, so they can tell when the chooser is
  // gone.
  Ref<CharacterListControl> c(chooser);
  Text* caption = nullptr;
  // The first pass makes the left arrow at x = -120, the second the right one at x = 120.
  for (bool next : {false, true}) {
    Button* arrow =
        uibuild::CaptionButton("Arrow", window, {26, 40}, {next ? 120.f : -120.f, 92}, &caption);
    caption->SetText(next ? ">" : "<");
    caption->fontSize = 14;
    arrow->onClick.AddPersistentListener([c, next] {
      Hooks().PlayButtonSound();
      if (!c) return;
      // ">" brings the next wheel, "<" the previous, as the store's strip steps.
      if (next)
        c->MoveOneUnitDown();
      else
        c->MoveOneUnitUp();
    });
    // Listed with the chooser so that the manager's Lock can switch the arrows off during a spin.
    chooser->controlButtons.push_back(arrow);
  }
  // A wheel clicked slides to the centre, unless a spin holds the chooser.
  chooser->onBoxClick.AddListener([c](int contentID) {
    // Lock clears IsDraggable for the length of a spin, so the flag covers clicks on boxes as well
    // as dragging.
    if (c && c->IsDraggable) c->CentreOn(contentID);
  });

  // The prize under the highlight, and the notice shown when there is no wheel.
  motor->ui.reward_image = uibuild::Picture("RewardImage", window, {34, 34}, {-90, 38});
  motor->ui.reward_tittle_text = uibuild::Label("RewardName", window, {220, 24}, {40, 38}, 12);
  motor->ui.reward_tittle_text->alignment = TextAnchor::MiddleLeft;
  // Takes nearly the same place as the chooser. Initialize shows one or the other, depending on
  // whether there are wheels.
  manager->emptyText = uibuild::Label("Empty", window, {420, 40}, {0, 95}, 11);
  // Slots are added from left to right, which is also the order in which the highlight steps
  // through them.
  for (int i = 0; i < kSlots; ++i) motor->ui.slot.push_back(Slot(window, i));
  uibuild::Label("Hint", window, {420, 18}, {0, -100}, 9);

  Ref<RouletteManager> m(manager);
  manager->roullete_button = WindowButton(window, "Spin", {70, -135}, &caption);
  manager->roullete_button->onClick.AddPersistentListener([m] {
    if (m) m->Spin();
  });
  manager->close_button = WindowButton(window, "Close", {-70, -135}, &caption);
  manager->close_button->backKey = true;
  // The pointer now refers to the close button's text. The spin button's text is set in Add, from
  // the config.
  caption->SetText(Hooks().Localise("back"));
  manager->close_button->onClick.AddPersistentListener([m] {
    if (m) m->Close();
  });
  return root->gameObject();
}

}  // namespace

void Register(World& world) {
  world.templates().Register(kLuckyWheel, BuildLuckyWheel);
}

// Returns null only when the template yields no manager. Without the config it still returns a
// wired manager, but one with no wheel definitions, so BuildWheels skips each entry and the window
// opens without a wheel.
RouletteManager* Add(World& world, Transform* parent, FlexibleWindow* notice,
                     RewardWindow* rewardWindow) {
  Register(world);
  // The reward kinds are registered before the config is loaded, since its prizes are held through
  // their common base BaseRewardItem.
  RegisterRewardKinds();
  GameObject* object = world.templates().Instantiate(kLuckyWheel, parent);
  auto* manager = object ? object->GetComponent<RouletteManager>() : nullptr;
  if (!manager) {
    log::Error("the lucky wheel cannot be made");
    return nullptr;
  }
  manager->_flexible = notice;
  manager->_rewardWindow = rewardWindow;
  // Without a locator the manager has no advert service from here; then the spin button stays off
  // and Spin returns early.
  if (StaticComponents* locator = StaticComponents::instance.Get())
    manager->_propaganda = locator->propaganda;
  auto data = world.resources().Load<LuckyWheelData>("Config/LuckyWheel");
  if (!data) {
    log::Error("lucky wheel: no Config/LuckyWheel; no wheel can be shown");
    return manager;
  }
  // BuildWheels looks up the backend's ids in these definitions, so both lists must be set before
  // the window is opened.
  manager->dynamicRewards = data->wheels;
  manager->defaultRewards = data->commonPrizes;
  // Replaces the motor's default timing. With startDelay 0.1 and decreaseRate 0.1, the first phase
  // of a first spin over six slots and two whirls waits from 0.1 s up to 1.2 s a step.
  if (RouletteMotor* motor = manager->_motor.Get()) {
    motor->startDelay = data->startDelay;
    motor->decreaseRate = data->decreaseRate;
    motor->initialWhirls = data->initialWhirls;
  }
  // Texts are found by object name, so the names given in BuildLuckyWheel and the ones used here
  // must match.
  if (Text* t = uibuild::FindText(object, "Tittle")) t->SetText(uibuild::InLanguage(data->tittle));
  if (Text* t = uibuild::FindText(object, "Hint"))
    t->SetText(uibuild::InLanguage(data->description));
  if (manager->emptyText) manager->emptyText->SetText(uibuild::InLanguage(data->empty));
  if (Button* spin = manager->roullete_button.Get())
    if (Text* t = spin->gameObject()->GetComponentInChildren<Text>(true))
      t->SetText(uibuild::InLanguage(data->spin));
  return manager;
}

}  // namespace roulettescreens
