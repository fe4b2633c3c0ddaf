#include "ui/UiTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "ui/MessageMenu.h"
#include "ui/UiBuild.h"

using namespace engine;
using uibuild::CaptionButton;
using uibuild::Label;
using uibuild::Picture;

namespace uitemplates {

namespace {

// A screen's parts: the component's object (stretched over its parent), its controller and
// a screen set of one hidden root with one screen panel.
struct Scaffold {
  GameObject* object;
  MenuAnimationController* controller;
  MenuAnimationParams params;
  RectTransform* panel;
};

Scaffold MakeScaffold(const char* name, Vector2 panelSize) {
  Scaffold s{};
  RectTransform* self = CreateUiObject(name, nullptr);
  self->SetAnchors({0, 0}, {1, 1});
  self->SetSizeDelta({0, 0});
  s.object = self->gameObject();
  s.controller = uibuild::ScreenController(self);
  RectTransform* rootRect = uibuild::Stretch("Root", self);
  rootRect->gameObject()->SetActive(false);
  Image* panel = Picture("Screen0", rootRect, panelSize, {}, Color{0.12f, 0.14f, 0.2f, 0.95f});
  s.panel = panel->rectTransform();
  s.params.SetCanvasObject(rootRect->gameObject());
  s.params.AddScreen(panel->gameObject());
  return s;
}

GameObject* BuildMessageMenu(World&) {
  Scaffold s = MakeScaffold("MessageMenu", {360, 220});
  auto* ui = s.object->AddComponent<MessageMenuUI>();
  auto* menu = s.object->AddComponent<MessageMenu>();
  menu->animationController = s.controller;
  menu->animationParams = s.params;
  menu->_ui = ui;
  ui->messageText = Label("Message", s.panel, {320, 80}, {0, 40}, 16);
  ui->iconImage = Picture("Icon", s.panel, {40, 40}, {-120, -30}, Color{1, 1, 1, 0});
  ui->iconDescription = Label("IconDescription", s.panel, {200, 30}, {20, -30}, 12);
  Text* caption = nullptr;
  ui->confirmButton = CaptionButton("Confirm", s.panel, {120, 36}, {70, -80}, &caption);
  ui->confirmText = caption;
  ui->backButton = CaptionButton("Back", s.panel, {120, 36}, {-70, -80}, &caption);
  caption->SetText("Back");
  return s.object;
}

GameObject* BuildErrorMenu(World&) {
  Scaffold s = MakeScaffold("ErrorMenu", {360, 220});
  auto* ui = s.object->AddComponent<ErrorUI>();
  auto* menu = s.object->AddComponent<ErrorMenu>();
  menu->animationController = s.controller;
  menu->animationParams = s.params;
  menu->_ui = ui;
  ui->errorText = Label("Error", s.panel, {320, 80}, {0, 40}, 16);
  ui->errorText->richText = false;
  ui->iconImage = Picture("Icon", s.panel, {40, 40}, {0, -20}, Color{1, 1, 1, 0});
  Text* caption = nullptr;
  ui->confirmButton = CaptionButton("Confirm", s.panel, {120, 36}, {70, -80}, &caption);
  ui->confirmButtonText = caption;
  ui->backButton = CaptionButton("Back", s.panel, {120, 36}, {-70, -80}, &caption);
  caption->SetText("Back");
  return s.object;
}

}  // namespace

void Register(World& world) {
  Templates& t = world.templates();
  t.Register(kMessageMenu, BuildMessageMenu);
  t.Register(kErrorMenu, BuildErrorMenu);
}

}  // namespace uitemplates
