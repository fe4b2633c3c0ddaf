/*
 * Ends a single match in two steps: ConfigureToMenu fills and opens the message, and its button
 * calls Leave, which resets the client's match state and loads the main menu. Leave can also be
 * called directly, as the fortune wheel's reward window does.
 */
#include "multiplayer/single/MessageIngameManager.h"

#include "core/SoundManager.h"
#include "core/StaticComponents.h"
#include "economy/adverts/Propaganda.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "multiplayer/connection/NetworkClient.h"
#include "ui/MessageMenu.h"

void MessageIngameManager::ConfigureToMenu(const FeedbackData& data) {
  MessageMenu* message = _messageMenu.Get();
  if (!message) return Leave();  // nothing to show it on: the way back still works
  const FeedbackProperty* group = feedbackObject.GetData(data.id);
  engine::Ref<MessageIngameManager> self(this);
  // A pair whose group is missing shows an empty text, but the message still opens with its
  // button, so the player is not stuck in the arena.
  message->Configure(group ? group->GetParam(data.code) : FeedbackParam{}, MessageConfiguration(
                                                                               [self] {
                                                                                 if (self)
                                                                                   self->Leave();
                                                                               },
                                                                               nullptr));
  message->ConfigureButtonTittle("leave");
  message->Open(nullptr);
}

// Each service is optional and skipped when absent; the scene is loaded in any case.
void MessageIngameManager::Leave() {
  StaticComponents* s = StaticComponents::instance.Get();
  if (NetworkClient* client = s ? s->networkClient.Get() : nullptr) {
    // Cleared before the scene changes: if both flags stayed set, the banner screen would take the
    // next match for one that has already ended.
    client->cantStartMatch = false;
    client->gameStarted = false;
  }
  // The victory's banner advert belongs to the match.
  if (Propaganda* adverts = s ? s->propaganda.Get() : nullptr) adverts->IsShowBanner(false);
  gameObject()->world().scenes().LoadScene("Game");
  if (SoundManager* sound = s ? s->soundManager.Get() : nullptr) sound->SetMenuSound();
}
