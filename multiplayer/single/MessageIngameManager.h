#pragma once
// The end-of-match message of a single match: a catalogue text with one "leave" button that
// takes the player back to the main menu. Leaving sends nothing: the server has ended the
// match, or ends it when the player is gone.

#include "data/Feedback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MessageMenu;

class MessageIngameManager : public engine::Component {
 public:
  engine::Ref<MessageMenu> _messageMenu;
  FeedbackListObject feedbackObject;

  // Shows the text of the catalogue pair with "leave" as its only action.
  void ConfigureToMenu(const FeedbackData& data);
  // Clears the match flags, hides the banner advert, loads the main menu and its music.
  void Leave();
};
