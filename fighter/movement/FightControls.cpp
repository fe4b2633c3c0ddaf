/*
 * Turns touches into calls on the arena's InputController. BuildFightControls places one pad per
 * action; each is a FightButton whose onPress and onRelease run a listener that looks the
 * controller up again at every event and does nothing when it is gone. Release is the single place
 * that ends a hold, whether the pointer lifts or the button is switched off, so one press gives at
 * most one onRelease. The builder also hands the transformation, technique and ability pads to the
 * HUD and the managers, where these exist.
 */
#include "fighter/movement/FightControls.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighter/abilities/AbilityInGame.h"
#include "fighter/movement/InputController.h"
#include "fighter/techniques/TechniqueIngameManager.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/hud/HUD.h"
#include "ui/UiBuild.h"

using engine::Vector2;

// A second finger on a held button fires nothing. held_ is set before onPress runs, so a listener
// that switches the button off during the press still gets its onRelease.
void FightButton::OnPointerDown(engine::PointerEventData& e) {
  Button::OnPointerDown(e);
  if (!IsInteractable() || held_) return;
  held_ = true;
  onPress.Invoke();
}

// Interactability is not asked here: a button made non-interactable while held must still report
// its release, or the fighter would keep running or guarding.
void FightButton::OnPointerUp(engine::PointerEventData& e) {
  Button::OnPointerUp(e);
  Release();
}

void FightButton::OnDisable() {
  Button::OnDisable();
  Release();
}

// held_ is cleared before the event, so a pointer-up followed by a disable releases once, and a
// press that was refused releases nothing.
void FightButton::Release() {
  if (!held_) return;
  held_ = false;
  onRelease.Invoke();
}

namespace {

// Layout of the controls, in reference pixels from the bottom corners.
constexpr Vector2 kPad{96, 96};
constexpr Vector2 kSmall{64, 64};
// With 96 pixel pads this leaves a gap of 112 - 96 = 16 pixels.
constexpr float kStep = 112;  // between two pads' centres
constexpr float kMargin = 72;
constexpr engine::Color kPadColor{0.15f, 0.2f, 0.3f, 0.55f};

// Both anchors sit on one point, so the rectangle keeps its own size and pos is an offset from
// that corner: negative x goes inwards from the right.
engine::RectTransform* At(engine::RectTransform* r, Vector2 anchor, Vector2 pos) {
  r->SetAnchors(anchor, anchor);
  r->SetAnchoredPosition(pos);
  return r;
}

// A pad with a caption (its action and key) that calls press and, when given, release.
FightButton* Pad(const char* name, engine::RectTransform* parent, Vector2 anchor, Vector2 pos,
                 const char* caption, std::function<void(InputController&)> press,
                 std::function<void(InputController&)> release, engine::Ref<InputController> input,
                 Vector2 size = kPad) {
  engine::RectTransform* r = At(uibuild::Rect(name, parent, size), anchor, pos);
  auto* background = r->gameObject()->AddComponent<engine::Image>();
  background->color = kPadColor;
  auto* button = r->gameObject()->AddComponent<FightButton>();
  button->targetGraphic = background;
  engine::Text* text = uibuild::Label("Text", r, size, {}, 15);
  text->SetText(caption);
  // The caption must not catch the pointer, which belongs to the pad beneath it.
  text->raycastTarget = false;
  button->onPress.AddPersistentListener([input, press] {
    if (InputController* c = input.Get()) press(*c);
  });
  // A nullptr passed for release makes an empty std::function; pads that act on press alone get no
  // release listener.
  if (release)
    button->onRelease.AddPersistentListener([input, release] {
      if (InputController* c = input.Get()) release(*c);
    });
  return button;
}

// The icon a manager shows on a button, above its caption.
engine::Image* Icon(FightButton* button) {
  auto* r = button->GetComponent<engine::RectTransform>();
  engine::Image* icon = uibuild::Picture("Icon", r, {40, 40}, {0, 12});
  icon->raycastTarget = false;
  icon->SetEnabled(false);  // until a technique gives it a picture
  return icon;
}

}  // namespace

void BuildFightControls(engine::RectTransform* parent, ArenaComponents& arena) {
  // The controller is taken once, here. It must be set in the arena before the build, or the pads
  // are drawn but reach nothing.
  engine::Ref<InputController> in(arena._input.Get());
  using IC = InputController;
  const Vector2 left{0, 0}, right{1, 0};
  // Row heights come to 72, 184 and 296.
  const float row0 = kMargin, row1 = kMargin + kStep, row2 = kMargin + 2 * kStep;

  Pad("Left", parent, left, {kMargin, row0}, "<\nA", &IC::DoLeftInput, &IC::StopLeftInput, in);
  Pad("Right", parent, left, {kMargin + kStep, row0}, ">\nD", &IC::DoRightInput,
      &IC::StopRightInput, in);
  Pad("Jump", parent, right, {-kMargin, row0}, "Jump\nSpace", &IC::Jump, &IC::StopJump, in);
  Pad("Melee", parent, right, {-kMargin - kStep, row0}, "Melee\nP", &IC::Combat, nullptr, in);
  Pad("Guard", parent, right, {-kMargin - 2 * kStep, row0}, "Guard\nS", &IC::Defense,
      &IC::StopDefense, in);
  Pad("Charge", parent, right, {-kMargin, row1}, "Charge\nO", &IC::Energize, &IC::StopEnergize, in);
  const char* specials[] = {"Special 1\nQ", "Special 2\nE", "Special 3\nR"};
  // Special 1 lies nearest the corner: x is -184, -296, then -408. The lambda copies i, since the
  // loop variable is gone by the time of a press.
  for (int i = 0; i < 3; ++i)
    Pad(
        "Special", parent, right, {-kMargin - kStep * float(i + 1), row1}, specials[i],
        [i](IC& c) { c.Special(i + 1); }, nullptr, in);

  FightButton* transform = Pad("Transform", parent, right, {-kMargin, row2}, "\n\nForm",
                               &IC::Transformation, nullptr, in);
  if (HUD* hud = arena.hud.Get()) {
    hud->transformationButton = transform;
    hud->transformationButtonImage = Icon(transform);
  }

  FightButton* use = Pad("Technique", parent, right, {-kMargin - kStep, row2}, "\n\nTechnique",
                         &IC::UseTechnique, nullptr, in);
  // The x offset puts the small pad 8 pixels beside the big one: 72 + 112 + 48 + 32 + 8 = 272 from
  // the right edge.
  FightButton* change = Pad("SwitchTechnique", parent, right,
                            {-kMargin - kStep - kPad.x / 2 - kSmall.x / 2 - 8, row2}, "\n\n\nNext",
                            &IC::ChangeTechnique, nullptr, in, kSmall);
  if (TechniqueIngameManager* techniques = arena._techniqueUI.Get())
    if (TechniqueIngameUI* ui = techniques->_ui.Get()) {
      ui->useButton = use;
      ui->useButtonImage = Icon(use);
      ui->switchButton = change;
      ui->switchButtonImage = Icon(change);
    }

  // The ability does not pass through the controller, but Pad calls press unchecked, so it gets an
  // empty lambda and not nullptr, which would throw when called.
  FightButton* ability = Pad(
      "Ability", parent, right, {-kMargin - 3 * kStep, row0}, "Ability", [](IC&) {}, nullptr, in);
  engine::Ref<AbilityInGame> abilities(arena.abilityManager.Get());
  ability->onPress.AddPersistentListener([abilities] {
    if (AbilityInGame* a = abilities.Get()) a->Use();
  });
  // The ability's countdown: a bar along the pad's foot, full while no ability runs.
  auto* padRect = ability->GetComponent<engine::RectTransform>();
  engine::Image* timer = uibuild::Picture("AbilityTimer", padRect, {kPad.x - 12, 6},
                                          {0, -kPad.y / 2 + 7}, engine::Color{1, 0.85f, 0.3f, 1});
  timer->SetType(engine::Image::Type::Filled);
  timer->SetFillMethod(engine::Image::FillMethod::Horizontal);
  timer->SetFillAmount(1);
  timer->raycastTarget = false;
  if (AbilityInGame* a = abilities.Get())
    if (AbilityInGameUI* ui = a->_ui.Get()) {
      ui->abilityButton = ability;
      ui->sliderTimer = timer;
    }
}
