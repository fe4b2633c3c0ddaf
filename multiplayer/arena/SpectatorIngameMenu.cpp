/*
 * Runs a spectator's stay in the arena as a chain of message dialogs and timed routines. Configure
 * shows the greeting, whose button closes it and then moves the camera. LeaveSpectator shows a
 * notice and starts the routine that asks the server to end the watching; either the server's
 * answer through Finish or the timeout leads to OnFinish, which loads the menu scene. Where the
 * message menu is missing, the flow goes straight to the next step instead of stopping.
 */
#include "multiplayer/arena/SpectatorIngameMenu.h"

#include "core/StaticComponents.h"
#include "economy/adverts/Propaganda.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/PlayerInspector.h"
#include "multiplayer/connection/NetworkClient.h"
#include "ui/MessageMenu.h"

namespace lg = engine::log;

// A null group gives an empty FeedbackParam, so the callers pass the result on without a check.
FeedbackParam SpectatorIngameMenu::Message(int id, int code) const {
  const FeedbackProperty* group = feedbackObject.GetData(id);
  return group ? group->GetParam(code) : FeedbackParam{};
}

void SpectatorIngameMenu::Configure() {
  if (engine::RectTransform* panel = feed.Get()) panel->SetAnchoredPosition({0, -bannerSpace});
  MessageMenu* message = _messageMenu.Get();
  if (!message) return StartSpectator();
  engine::Ref<MessageMenu> m(message);
  engine::Ref<SpectatorIngameMenu> self(this);
  message->Configure(Message(3, 4), MessageConfiguration(
                                        [m, self] {
                                          if (!m) return;
                                          // StartSpectator is handed to Close as its follow-up
                                          // instead of being called beside it. The Ref is tested
                                          // again inside, as this component may be gone by then.
                                          m->Close([self] {
                                            if (self) self->StartSpectator();
                                          });
                                        },
                                        nullptr));
  message->ConfigureButtonTittle("start");
  message->Open(nullptr);
}

void SpectatorIngameMenu::StartSpectator() {
  ArenaComponents* arena = ArenaComponents::Get();
  if (InspectorManager* view = arena ? arena->_inspectorManager.Get() : nullptr) view->ChangeView();
}

void SpectatorIngameMenu::LeaveSpectator() {
  if (leaving_) return;
  // Set once and not cleared, so pressing the control again cannot start a second leave sequence.
  leaving_ = true;
  MessageMenu* message = _messageMenu.Get();
  if (!message) {
    StartRoutine(DelayedLeave(), "SpectatorLeave");
    return;
  }
  engine::Ref<SpectatorIngameMenu> self(this);
  message->Configure(Message(3, 5), MessageConfiguration());
  message->ConfigureButtonTittle("leave");
  message->Open([self] {
    if (self) self->StartRoutine(self->DelayedLeave(), "SpectatorLeave");
  });
}

engine::Routine SpectatorIngameMenu::DelayedLeave() {
  // This wait gives the notice time to be read before the request goes out.
  co_await engine::WaitForSeconds{delay};
  StaticComponents* s = StaticComponents::instance.Get();
  NetworkClient* client = s ? s->networkClient.Get() : nullptr;
  if (client) client->LeaveSpectatorMode();
  // Not a match routine: leaving spectator mode stops those, and this one must outlive it.
  StartRoutine(LeaveTimeout(), "SpectatorLeaveTimeout");
}

engine::Routine SpectatorIngameMenu::LeaveTimeout() {
  co_await engine::WaitForSecondsRealtime{kLeaveTimeout};
  lg::Warning("the game server did not confirm the spectator leave in time; back to the menu");
  OnFinish();
}

void SpectatorIngameMenu::Finish() {
  // The timeout must stop first, or it would load the menu while the end message is still being
  // read.
  StopRoutine("SpectatorLeaveTimeout");
  MessageMenu* message = _messageMenu.Get();
  if (!message) return OnFinish();
  engine::Ref<SpectatorIngameMenu> self(this);
  message->Configure(Message(3, 3), MessageConfiguration(
                                        [self] {
                                          if (self) self->OnFinish();
                                        },
                                        nullptr));
  message->ConfigureButtonTittle("leave");
  message->Open(nullptr);
}

void SpectatorIngameMenu::OnFinish() {
  StaticComponents* s = StaticComponents::instance.Get();
  // The banner is switched off before the scene load, while this component still exists to do it.
  if (Propaganda* adverts = s ? s->propaganda.Get() : nullptr) adverts->IsShowBanner(false);
  gameObject()->world().scenes().LoadScene("Game");
}
