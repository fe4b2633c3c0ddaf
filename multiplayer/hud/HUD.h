#pragma once
// The head-up display of the arena: the own fighter's face, life, energy and ST bars, the
// countdown of a running technique and the state of the transformation button. The fighter
// drives it; every value arrives as the fighter holds it (life 0 to 1, energy and ST 0 to
// 10) and the bars show fractions of 1.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine
class SliderComponent;

// What the transformation button offers: nothing, one level up, one level down.
enum class ButtonAction { Default = 0, Action1 = 1, Action2 = 2 };

struct STStatus {
  std::shared_ptr<engine::Sprite> icon;
  ButtonAction actionStatus = ButtonAction::Default;
};

class HUD : public engine::Component {
 public:
  engine::Ref<engine::Text> spectatorCountTxt;
  engine::Ref<engine::Image> characterFace;
  ButtonAction lastSTAction = ButtonAction::Default;
  engine::Ref<engine::Button> transformationButton;
  engine::Ref<engine::Image> transformationButtonImage;
  std::vector<STStatus> stStatus;
  engine::Ref<engine::Button> botaoTransformar, botaoKiBlast, botaoDefesa, botaoBeast;
  engine::Ref<SliderComponent> characterHP, characterKI, characterST, characterTimer;
  float time = 0, factor = 0;

  ButtonAction StAction() const { return lastSTAction; }
  bool TimerRunning() const { return timerRunning_; }

  void SetCharacterFace(std::shared_ptr<engine::Sprite> sprite);
  void UpdateSpectator(int count);
  void ConfigureST(ButtonAction action);
  void SetSTButtonStatus(bool on);
  void AtivarBotaoKiBlast(bool on);
  void AtualizarHP(float value);
  void ResetarHP() { AtualizarHP(1); }
  void AtualizarKI(float value);
  void ResetarKI() { AtualizarKI(0); }
  void AtualizarST(float value);
  void ResetarST() { AtualizarST(0); }
  // Life full, energy and ST empty, countdown stopped.
  void Resetar();
  // Starts the countdown bar over seconds; none (0 or less) only resets it.
  void ConfigureTimer(float seconds);
  void ResetTimer();

  void Update() override;

 private:
  bool timerRunning_ = false;
};
