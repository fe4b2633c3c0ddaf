/*
 * Opens the mission page for the character the store shows, and decides whether its confirm button
 * may act. OpenMission loads the manager and then opens the menu, or shows a message instead.
 * ConfirmEvent checks the current step against the store's state before it passes the press to the
 * manager's ButtonAction; a refusal goes through DoError, which swaps the page for a message and
 * back.
 */
#include "social/missions/MissionStore.h"

#include "data/Roster.h"
#include "economy/store/Store.h"
#include "engine/core/Log.h"
#include "social/missions/MissionMenu.h"
#include "social/missions/MissionStoreManager.h"
#include "ui/MessageMenu.h"
#include "ui/UiSupport.h"

// An unknown group id gives a default FeedbackParam, so callers need no null check.
FeedbackParam MissionStore::Message(int id, int code) const {
  const FeedbackProperty* group = feedbackObject.GetData(id);
  return group ? group->GetParam(code) : FeedbackParam{};
}

void MissionStore::OpenMission() {
  Hooks().PlayButtonSound();
  const Character* character = _store ? _store->defaultCharacterSelected() : nullptr;
  if (character && !character->missions.empty() && _manager) {
    // The manager fills the page before the menu opens.
    _manager->OpenMission(*character);
    if (_menu) _menu->Open();
    return;
  }
  if (!_messageMenu) return;
  engine::Ref<MessageMenu> message = _messageMenu;
  auto close = [message] {
    if (message) message->Close(nullptr);
  };
  message->Configure(Message(1, 1), MessageConfiguration(close, close));
  message->ConfigureButtonTittle("OK");
  message->Open(nullptr);
}

void MissionStore::ConfirmEvent() {
  if (!_manager || !_store) return;
  // The step of the mission the button acts on; an index past its steps does nothing.
  const MissionStep* step = _manager->GetMissionStep();
  if (!step) {
    engine::log::Warning("store missions: no step to act on");
    return;
  }
  const MissionStepOptionalConfig& config = step->optionalConfig;
  // With transformationId 2, a characterTransformationID of 1 is refused and 2 passes. With 0 the
  // character must be unlocked too.
  if (config.useTransformationId) {
    if (config.transformationId == 0 && !_store->characterUnlocked) return DoError({1, 2});
    if (_store->characterTransformationID < config.transformationId) return DoError({1, 2});
  } else if (!_store->characterUnlocked) {
    return DoError({1, 2});
  }
  _manager->ButtonAction();
}

void MissionStore::DoError(FeedbackData data) {
  engine::Ref<MessageMenu> message = _messageMenu;
  engine::Ref<MissionMenu> menu = _menu;
  // The text is looked up now, so the callbacks below hold copies and references and never need
  // this object.
  FeedbackParam text = Message(data.id, data.code);
  auto back = [message, menu] {
    if (message)
      message->Close([menu] {
        if (menu) menu->Open();
      });
  };
  auto show = [message, text, back] {
    if (!message) return;
    message->Configure(text, MessageConfiguration(back, back));
    message->ConfigureButtonTittle("OK");
    message->Open(nullptr);
  };
  // With a menu, the message waits for its close callback; without one it is shown at once.
  if (_menu)
    _menu->Close(show);
  else
    show();
}
