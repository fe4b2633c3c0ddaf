#include "app/ArenaScene.h"

#include "core/StaticComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RichText.h"
#include "engine/ui/Canvas.h"
#include "multiplayer/NetworkClient.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

using namespace engine;

void BuildArenaScene(World& world) {
  StaticComponents* locator = StaticComponents::Instance();
  Canvas* canvas = world.CreateObject("ArenaCanvas")->AddComponent<Canvas>();
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  RectTransform* root = EnsureRect(canvas->gameObject());
  uibuild::Stretch("Backdrop", root)->gameObject()->AddComponent<Image>()->color =
      Color{0.1f, 0.12f, 0.1f, 1};
  NetworkClient* client = locator ? locator->networkClient.Get() : nullptr;
  Text* title = uibuild::Label("Room", root, {800, 50}, {0, 120}, 28);
  title->SetText(client ? EscapeRichText(client->roomInfo.roomName) : std::string());
  Text* caption = nullptr;
  Button* leave = uibuild::CaptionButton("Leave", root, {240, 56}, {0, -120}, &caption);
  caption->SetText("leave");
  Ref<NetworkClient> c(client);
  leave->onClick.AddPersistentListener([c] {
    Hooks().PlayButtonSound();
    if (c) c->AbandonarPartida();
  });
}
