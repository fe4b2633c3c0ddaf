/*
 * Turns the fighter's values into bar fractions, button states and icons, and runs the technique
 * countdown. Values are pushed in through the setters; only the countdown advances by itself in
 * Update, between ConfigureTimer and ResetTimer. Widgets that are not set are skipped, so a partly
 * wired display still works.
 */
#include "multiplayer/hud/HUD.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/ChoiceMenus.h"

namespace {
void SetBar(const engine::Ref<SliderComponent>& bar, float value) {
  if (SliderComponent* slider = bar.Get()) slider->UpdateValue(value);
}
void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.Get()) b->SetInteractable(on);
}
}  // namespace

void HUD::SetCharacterFace(std::shared_ptr<engine::Sprite> sprite) {
  if (engine::Image* face = characterFace.Get()) face->SetSprite(std::move(sprite));
}

void HUD::UpdateSpectator(int count) {
  if (engine::Text* text = spectatorCountTxt.Get()) text->SetText(std::to_string(count));
}

void HUD::ConfigureST(ButtonAction action) {
  engine::Image* image = transformationButtonImage.Get();
  if (image) {
    std::shared_ptr<engine::Sprite> icon;
    // The first entry for the action supplies the icon. With no match the icon stays null and the
    // image is disabled below, so no blank square is drawn.
    for (const STStatus& status : stStatus)
      if (status.actionStatus == action) {
        icon = status.icon;
        break;
      }
    image->SetEnabled(icon != nullptr);
    image->SetSprite(std::move(icon));
  }
  const bool on = action != ButtonAction::Default;
  SetInteractable(transformationButton, on);
  if (image) image->color = engine::Color{1, 1, 1, on ? 0.75f : 0.3f};
  lastSTAction = action;
}

// Changes only whether the button can be pressed; icon, opacity and lastSTAction stay, and the
// next ConfigureST overrides this.
void HUD::SetSTButtonStatus(bool on) {
  SetInteractable(transformationButton, on);
}

void HUD::AtivarBotaoKiBlast(bool on) {
  SetInteractable(botaoKiBlast, on);
}

void HUD::AtualizarHP(float value) {
  SetBar(characterHP, value);
}

void HUD::AtualizarKI(float value) {
  SetBar(characterKI, value / 10);
}

void HUD::AtualizarST(float value) {
  SetBar(characterST, value / 10);
}

void HUD::Resetar() {
  ResetarHP();
  ResetarKI();
  ResetarST();
  ResetTimer();
}

void HUD::ConfigureTimer(float seconds) {
  // A countdown of no length (or a bad one) has nothing to show.
  if (!(seconds > 0)) return ResetTimer();
  // factor keeps the full length while time counts down, so 4 seconds with 1 elapsed shows 3 / 4 =
  // 0.75. It is above zero whenever the timer runs, which keeps the division in Update valid.
  time = factor = seconds;
  timerRunning_ = true;
}

void HUD::ResetTimer() {
  // An idle countdown shows a full bar, not an empty one.
  SetBar(characterTimer, 1);
  timerRunning_ = false;
}

void HUD::Update() {
  if (!timerRunning_) return;
  time -= std::fmod(gameObject()->world().time().deltaTime, 60.f);
  SetBar(characterTimer, time / factor);
  // At the end the bar jumps back to full in the same frame, and Update then does nothing until
  // the next ConfigureTimer.
  if (time <= 0) ResetTimer();
}
