#include "economy/EconomyTemplates.h"

#include "economy/RewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "ui/UiBuild.h"

using namespace engine;

namespace economytemplates {

namespace {

// The reward popup: a small panel with the reward's icon above its text.
GameObject* BuildRewardWindow(World&) {
  uibuild::Scaffold s = uibuild::MakeScaffold("RewardWindow", {300, 180});
  auto* animation = uibuild::AddScreen<MenuCharacterUpgrade>(s);
  auto* ui = s.object->AddComponent<RewardWindowUI>();
  auto* window = s.object->AddComponent<RewardWindow>();
  window->_ui = ui;
  window->_animation = animation;
  window->animationParam = s.params;
  ui->icon_image = uibuild::Picture("Icon", s.panel, {72, 72}, {0, 30});
  ui->description_text = uibuild::Label("Description", s.panel, {280, 50}, {0, -50}, 18);
  return s.object;
}

}  // namespace

void Register(World& world) {
  world.templates().Register(kRewardWindow, BuildRewardWindow);
}

}  // namespace economytemplates
