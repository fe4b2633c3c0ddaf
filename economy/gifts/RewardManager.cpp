/*
 * Asks the backend for the day's reward set and pays it. StartRequest opens a waiting dialog,
 * RequestData sends the form once it is open, and OnResult either turns that dialog into a message
 * through Finish or pays the set and replaces it with the rewards popup. The id saved under
 * kRequestKey links the steps: RequestData needs it to send, and OnResult pays only while it
 * exists and deletes it with the payment. OpenMenu stands apart, showing a notice without starting
 * a request.
 */
#include "economy/gifts/RewardManager.h"

#include "core/StaticComponents.h"
#include "core/backend/FormRequests.h"
#include "core/localisation/TranslateHandler.h"
#include "core/startup/StartupSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "ui/FlexibleWindow.h"
#include "ui/IconChooser.h"
#include "ui/MessageMenu.h"
#include "ui/NotSaved.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

void RewardManager::OpenMenu() {
  Hooks().PlayButtonSound();
  FlexibleWindow* window = FlexibleWindow::instance();
  if (!window) return lg::Error("daily reward: no window for the notice");
  window->RequestNotice(
      TranslateHandler::GetMessage("attention"), TranslateHandler::GetMessage("workingOnUpdate"),
      [] {
        // The window is looked up again when the button is pressed, so the action does not depend
        // on the pointer found above.
        if (FlexibleWindow* w = FlexibleWindow::instance()) w->ExternalClose(nullptr);
      },
      nullptr);
}

void RewardManager::StartRequest() {
  if (!_message) return lg::Error("daily reward: no message dialog");
  engine::Ref<RewardManager> self(this);
  _message->Configure(std::string(kDownload), MessageConfiguration());
  // The request starts from the open callback, so the dialog is already open when Finish changes
  // its text, even if the request fails at once.
  _message->Open([self] {
    if (self) self->RequestData();
  });
}

void RewardManager::RequestData() {
  StaticComponents* locator = StaticComponents::instance.Get();
  const std::string userId =
      locator && locator->socialManager ? locator->socialManager->UserId() : std::string();
  PHPManager* php = _php ? _php.Get() : PHPManager::Find();
  engine::Ref<RewardManager> self(this);
  auto done = [self](const std::string& reply) {
    if (self) self->OnResult(reply);
  };
  // An empty user id covers a missing locator, a missing social manager and a player without an
  // id. These cases end through done(""), so the waiting dialog still gets a message and a way to
  // close.
  if (!php || userId.empty()) {
    lg::Error("daily reward: no form sender or no signed-in player");
    return done("");
  }
  const std::string request =
      formrequests::PendingRequest(gameObject()->world().prefs(), kRequestKey);
  if (request.empty()) return done("");
  formrequests::Send(
      *php, *this, form,
      {{"userId", userId}, {"gameId", std::to_string(startup::GameId())}, {"request", request}},
      done);
}

void RewardManager::Finish(const std::string& message) {
  if (!_message) return;
  engine::Ref<MessageMenu> dialog = _message;
  auto close = [dialog] {
    if (dialog) dialog->Close(nullptr);
  };
  // Finish only reconfigures the dialog and does not open it; it relies on StartRequest having
  // done so.
  _message->Configure(message, MessageConfiguration(close, close));
  _message->ConfigureButtonTittle(Hooks().Translate("OK"));
}

void RewardManager::OnResult(const std::string& reply) {
  if (reply.empty()) {
    lg::Error("daily reward: no reply");
    return Finish(kFailed);
  }
  lg::Info(lg::Cat("daily reward: ", reply));
  formrequests::Reply read = formrequests::Read(reply);
  // Only a refusal means the reward was taken; any other outcome except success is reported as
  // unreadable.
  if (read.outcome == formrequests::Outcome::Refused) return Finish(kTaken);
  if (read.outcome != formrequests::Outcome::Success) return Finish(kFailed);
  const DailyReward* reward = nullptr;
  // On success the reply's message holds the set's id. If two sets share an id, the first in the
  // list is paid.
  for (const DailyReward& r : rewardList)
    if (r.rewardId == read.response.message) {
      reward = &r;
      break;
    }
  if (!reward) {
    lg::Error("daily reward: no reward set \"" + read.response.message + "\"");
    return Finish(kFailed);
  }
  // Paid once per asking: the asking's saved id goes with the payment.
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  if (!prefs.HasKey(kRequestKey)) {
    lg::Warning("daily reward: an answer for an asking already paid; nothing is paid");
    return Finish(kTaken);
  }
  auto group = prefs.Begin();
  // Payment, removal of the asking's id and the commit have to succeed together. The id goes in
  // the same group as the payment, so a repeated answer finds no key above and pays nothing.
  if (!PayReward(*reward) || !prefs.DeleteKey(kRequestKey) || !group.Commit()) {
    if (_message) _message->Close(nullptr);
    return ShowNotSaved();
  }
  std::vector<RewardArt> rows;
  // The popup's rows are built only after the commit, so it lists rewards that were saved. Empty
  // entries are skipped, as they are in PayReward.
  for (const auto& item : reward->data)
    if (item) rows.emplace_back(LoadSprite(item->resourcePath), Hooks().Translate(item->name));
  engine::Ref<MultipleImageMenu> popup = _multipleMenu;
  if (popup)
    popup->Configure("daily reward", "here are your daily reward!", [popup] {
      if (popup) popup->Close(nullptr);
    });
  if (_multipleImage) _multipleImage->SetFeedback(rows);
  if (_message)
    _message->Close([popup] {
      if (popup) popup->Open(nullptr);
    });
}

bool RewardManager::PayReward(const DailyReward& reward) {
  // This group sits inside the one OnResult has open. The result tells only whether this group's
  // commit succeeded; GetReward's own outcome is not looked at.
  auto group = gameObject()->world().prefs().Begin();
  for (const auto& item : reward.data)
    if (item) item->GetReward("");
  return group.Commit();
}
