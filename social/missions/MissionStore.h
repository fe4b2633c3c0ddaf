#pragma once
// The store's entry to the mission page of the character it shows, and the checks before the
// page's confirm acts: the character must be unlocked, and a step that names a form level
// needs the store to show at least that level (a step for level 0 needs the character only).
// A character without missions gets message (1, 1); a failed check message (1, 2), after
// which the page comes back.
#include "data/Feedback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MessageMenu;
class MissionMenu;
class MissionStoreManager;
class Store;

class MissionStore : public engine::Component {
 public:
  engine::Ref<Store> _store;
  engine::Ref<MessageMenu> _messageMenu;
  engine::Ref<MissionStoreManager> _manager;
  engine::Ref<MissionMenu> _menu;
  FeedbackListObject feedbackObject;

  void OpenMission();
  void ConfirmEvent();
  // Closes the page, then shows message (id, code); confirming reopens the page.
  void DoError(FeedbackData data);

 private:
  FeedbackParam Message(int id, int code) const;
};
