#pragma once
// Scene flow: the start-up scene's `LoadGame`, the scene loader, the two loading screens,
// the menu scene's locator and two one-line scene components.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/WindowAnimation.h"

class SoundManager;
class Chat;
class ConnectManager;
class GlobalChat;
class FriendListManager;
class SpectatorMenu;
class SingleGameTypeMenu;
class MenuHUD;

// Loads "Patcher" 0.2 s after the scene's first frame.
class LoadGame : public engine::Component {
 public:
  void Start() override;
  void Load();
};

class SceneManagerr : public engine::Component {
 public:
  // Releases unreferenced resources, then loads the scene.
  void LoadScene(const std::string& sceneName);
};

// A loading screen with a radial bar: after 0.3 s loads `sceneToLoad` in the background and
// shows its progress / 0.9, clamped to [0, 1].
class LoadSceneAsync : public engine::Component {
 public:
  std::string sceneToLoad;
  std::shared_ptr<engine::AsyncOperation> asyncLoad;
  // The radial bar of the window toolkit (may be unset: the value is then only kept here).
  engine::Ref<RadialProgressBar> radialBar;
  float barValue = 0;

  void OnRadialBarChange(float) {}
  void OnRadialBarDone() {}
  void Start() override;
  void SetBarValue(float value);
};

// A loading screen with a slider and a percentage text: "Loading..." and no slider for 0.5 s,
// then the background load of `LoadingSceneName` with its percentage.
class LoadingBar : public engine::Component {
 public:
  bool loadScene = false;
  std::string LoadingSceneName;
  std::string loadingText;
  bool sliderVisible = true;
  float sliderValue = 0;
  // The screen's widgets, when set: the slider follows sliderVisible and sliderValue, the
  // label shows loadingText.
  engine::Ref<engine::Slider> sliderBar;
  engine::Ref<engine::Text> loadingLabel;

  // progress / 0.9 clamped to [0, 1].
  static float Fraction(float progress);
  // The percentage text of a load progress: 0.405 → "45.00%".
  static std::string ProgressText(float progress);
  void Show(float progress);
  void Start() override;
  // Puts the state on the widgets.
  void Apply();
};

// The menu scene's locator; valid while that scene is loaded.
class GameComponents : public engine::Component {
 public:
  engine::Ref<Chat> chat;
  engine::Ref<ConnectManager> _connectManager;
  engine::Ref<GlobalChat> _chat;
  engine::Ref<FriendListManager> _friendManager;
  engine::Ref<SpectatorMenu> _spectatorMenu;
  engine::Ref<SingleGameTypeMenu> _singleGameTypeMenu;
  engine::Ref<MenuHUD> _menuHUD;

  static engine::Ref<GameComponents> instance;
  SoundManager* SoundManagerAcess() const;
  void Awake() override { instance = this; }
};

// Makes the locator when the scene that carries it is built.
class teste : public engine::Component {
 public:
  void Awake() override;
};

class excluir : public engine::Component {
 public:
  void LoadGame();
};
