/*
 * Moves the game between scenes, either directly or by a background load whose progress is drawn
 * once a frame. The two loading screens work alike: Start launches a delay routine, which launches
 * a second one that requests the load and polls it until it is done. The routines are free
 * functions that get the component as a raw pointer, write its public state and run through its
 * own StartRoutine.
 */
#include "core/startup/SceneFlow.h"

#include <algorithm>
#include <cstdio>

#include "core/StaticComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace {

engine::Routine LoadAfter(LoadGame* self, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  self->Load();
}

engine::Routine FollowAsync(LoadSceneAsync* self) {
  self->asyncLoad = self->gameObject()->world().scenes().LoadSceneAsync(self->sceneToLoad);
  if (!self->asyncLoad) co_return;
  self->asyncLoad->allowSceneActivation = true;
  while (!self->asyncLoad->isDone()) {
    // Progress 0.45 gives 0.5, and anything from 0.9 up gives a full bar, which then stays full
    // while the loop waits for isDone.
    self->SetBarValue(std::clamp(self->asyncLoad->progress() / 0.9f, 0.f, 1.f));
    co_await engine::NextFrame{};
  }
}

engine::Routine StartAsync(LoadSceneAsync* self) {
  co_await engine::WaitForSeconds{0.3f};
  self->StartRoutine(FollowAsync(self), "LoadAsync");
}

engine::Routine FollowBar(LoadingBar* self, std::string scene) {
  auto op = self->gameObject()->world().scenes().LoadSceneAsync(scene);
  if (!op) co_return;
  while (!op->isDone()) {
    self->Show(op->progress());
    co_await engine::NextFrame{};
  }
}

engine::Routine StartBar(LoadingBar* self) {
  co_await engine::WaitForSeconds{0.5f};
  self->loadScene = true;
  self->sliderVisible = true;
  // Shows the slider before the load is requested; without this call it would stay hidden until
  // the first Show, and for good if no operation came back.
  self->Apply();
  self->StartRoutine(FollowBar(self, self->LoadingSceneName), "LoadingBar");
}

}  // namespace

void LoadGame::Start() {
  StartRoutine(LoadAfter(this, 0.2f), "Load");
}

void LoadGame::Load() {
  gameObject()->world().scenes().LoadScene("Patcher");
}

void SceneManagerr::LoadScene(const std::string& sceneName) {
  gameObject()->world().resources().UnloadUnusedAssets();
  gameObject()->world().scenes().LoadScene(sceneName);
}

void LoadSceneAsync::Start() {
  if (RadialProgressBar* bar = radialBar.Get()) {
    bar->Init();
    // The callbacks hold a Ref and test it instead of capturing this, so the bar can outlive the
    // component.
    engine::Ref<LoadSceneAsync> self(this);
    bar->OnChange([self](float value) {
      if (self) self->OnRadialBarChange(value);
    });
    bar->OnDone([self] {
      if (self) self->OnRadialBarDone();
    });
  }
  StartRoutine(StartAsync(this), "StartAsync");
}

void LoadSceneAsync::SetBarValue(float value) {
  barValue = value;
  if (RadialProgressBar* bar = radialBar.Get()) bar->SetValue(value);
}

float LoadingBar::Fraction(float progress) {
  return std::clamp(progress / 0.9f, 0.f, 1.f);
}

std::string LoadingBar::ProgressText(float progress) {
  char text[32];
  // Fraction caps the number at 100.00, so the longest text is seven characters and fits the
  // buffer.
  std::snprintf(text, sizeof text, "%.2f%%", Fraction(progress) * 100);
  return text;
}

void LoadingBar::Show(float progress) {
  sliderValue = Fraction(progress);
  loadingText = ProgressText(progress);
  Apply();
}

void LoadingBar::Apply() {
  // Either widget may be unset; the state fields are kept all the same and reach the widget on a
  // later Apply.
  if (engine::Slider* slider = sliderBar.Get()) {
    slider->gameObject()->SetActive(sliderVisible);
    slider->SetValue(sliderValue);
  }
  if (engine::Text* label = loadingLabel.Get()) label->SetText(loadingText);
}

void LoadingBar::Start() {
  sliderVisible = false;
  loadingText = "Loading...";
  Apply();
  StartRoutine(StartBar(this), "StartBar");
}

engine::Ref<GameComponents> GameComponents::instance;

SoundManager* GameComponents::SoundManagerAcess() const {
  return StaticComponents::instance ? StaticComponents::instance->soundManager.Get() : nullptr;
}

void teste::Awake() {
  if (StaticComponents* locator = StaticComponents::Instance()) locator->CreateInstance();
}

void excluir::LoadGame() {
  gameObject()->world().scenes().LoadScene("Game");
}
