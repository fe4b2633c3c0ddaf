/*
 * Takes a player's nickname through a shared window and sends it as a report. Open starts a chain
 * of callbacks: the input row closes the window, the close brings up a waiting notice, and the
 * notice's callback calls Send, whose answer replaces the notice's text. The steps capture Refs
 * and check them, because the controller or the window may be gone by the time a callback runs.
 */
#include "social/report/UGCController.h"

#include "core/backend/DBControllers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "ui/FlexibleWindow.h"

engine::Ref<UGCController> UGCController::instance;

UGCController* UGCController::Instance() {
  // A caller may come before Awake has run, so the current world is searched and the result kept.
  if (!instance) {
    engine::World* world = engine::World::CurrentOrNull();
    if (world) instance = world->FindObjectOfType<UGCController>();
  }
  return instance.Get();
}

void UGCController::Awake() {
  instance = this;
}

void UGCController::OnDestroy() {
  // Another controller may have taken the static since; only the one still registered clears it.
  if (instance.Get() == this) instance.Reset();
}

bool UGCController::TextFieldFocused() {
  for (engine::InputField* field : gameObject()->world().FindObjectsOfType<engine::InputField>())
    if (field->isFocused()) return true;
  return false;
}

void UGCController::Update() {
  auto& input = gameObject()->world().Service<engine::Input>();
  // The key is tested first, so the search through the input fields runs only on a frame where M
  // goes down.
  if (input.GetKeyDown(engine::KeyCode::M) && !TextFieldFocused()) Open();
}

void UGCController::Open() {
  FlexibleWindow* window = _window.Get();
  if (!window) return engine::log::Error("report: no flexible dialog");
  engine::Ref<UGCController> self(this);
  engine::Ref<FlexibleWindow> w(window);
  FlexibleInputSettings row("Nickname", kMinNickname, kMaxNickname, "",
                            [self, w](const std::string& nickname, const FlexibleInputSettings&) {
                              if (!w) return;
                              w->Close([self, w, nickname] {
                                if (!self || !w) return;
                                w->RequestNotice(kWaitTittle, kWaiting, nullptr, [self, nickname] {
                                  if (self) self->Send(nickname);
                                });
                              });
                            });
  window->RequestInput(
      kTittle,
      "A healthy community is essential in online games.\n\nYou can report "
      "players with destructive behavior below, then we will analyze their "
      "behavior.",
      row,
      [w] {
        if (w) w->Close(nullptr);
      },
      nullptr);
}

void UGCController::Send(const std::string& nickname) {
  // The wired controller is preferred and a search of the world is the fallback; having neither
  // ends in the same text as a failed request.
  DBUGCController* request =
      _request ? _request.Get() : gameObject()->world().FindObjectOfType<DBUGCController>();
  if (!request) return OnFail();
  engine::Ref<UGCController> self(this);
  request->Request(
      nickname,
      [self] {
        if (self) self->OnSucess();
      },
      [self](const DBRequestError&) {
        if (self) self->OnFail();
      });
}

void UGCController::OnSucess() {
  if (_window) _window->OverrideNotice(kReported, nullptr);
}

void UGCController::OnFail() {
  if (_window) _window->OverrideNotice(kNotFound, nullptr);
}
