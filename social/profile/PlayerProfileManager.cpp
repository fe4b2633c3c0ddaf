/*
 * Fills the profile texts and carries a name or tag change from the button to the server's reply.
 * ChangeValue records what is being changed in requestType and picks localForm, Request checks the
 * typed value and keeps it in param, and OnResult uses requestType and param to update
 * SocialManager. Those fields are shared by the three steps, so they must run in that order and
 * the fields must still hold the same change when the reply arrives.
 */
#include "social/profile/PlayerProfileManager.h"

#include "core/SocialManager.h"
#include "core/backend/FormRequests.h"
#include "core/backend/PHPManager.h"
#include "core/startup/StartupSupport.h"
#include "economy/money/Vip.h"
#include "engine/core/Log.h"
#include "social/Experience.h"
#include "social/profile/PlayerProfileMenu.h"
#include "social/profile/PlayerProfileUI.h"
#include "ui/MessageMenu.h"

namespace lg = engine::log;
namespace xp = TeskarUtils::Experience;

void PlayerProfileManager::Configure() {
  if (_ui && socialManager)
    _ui->ConfigureProfile(socialManager->UserName(), socialManager->UserTag());
  UpdateExperienceInfo();
}

void PlayerProfileManager::UpdateExperienceInfo() {
  if (!_experienceUI || !experience) return;
  const int level = experience->Level();
  const int total = experience->Experience();
  // The reward shown belongs to the next level: at level 4 it is calculated for level 5, while the
  // progress is calculated for level 4.
  _experienceUI->UpdateExperienceFeedback(
      level, total, xp::ExperienceUtils::GetExperienceProgress(total, level),
      xp::Reward::Calculator::RewardCalculator(level + 1, experience->GetRewardValue()));
}

void PlayerProfileManager::ChangeValue(const std::string& arg) {
  if (!vip || !vip->IsVip()) {
    engine::Ref<PlayerProfileManager> self(this);
    auto show = [self] {
      if (self) self->ShowMessage(kNeedVip);
    };
    // The message waits for the menu's close callback; without a menu it is shown at once.
    if (_menu)
      _menu->Close(show);
    else
      show();
    return;
  }
  if (arg == "name")
    requestType = ProfileRequestType::Name;
  else if (arg == "tag")
    requestType = ProfileRequestType::Tag;
  if (requestType == ProfileRequestType::Nothing) {
    lg::Error("profile: nothing to change for " + arg);
    return;
  }
  const bool name = requestType == ProfileRequestType::Name;
  localForm = form.GetForm(name ? 0 : 1);
  if (!_input) return;
  engine::Ref<PlayerProfileManager> self(this);
  _input->RequestInput(
      0, _menu ? _menu->animationParams : MenuAnimationParams::None(), 0,
      [self](const std::string& value) {
        if (self) self->Request(value);
      },
      name ? nameSettings : tagSettings);
}

void PlayerProfileManager::Request(const std::string& value) {
  // Forbidden words are tested before characters, so a value that fails both checks reports
  // kBadWords.
  if (avoidWords.CheckWords(value)) return CloseInputAndShow(kBadWords);
  // The form keeps only [a-zA-Z0-9_.]; a value it would change is refused rather than sent
  // changed.
  if (GameUtils::Others::Validate::Letters(value, 3) != 0 || StripToNameCharacters(value) != value)
    return CloseInputAndShow(kBadCharacters);
  if (requestType == ProfileRequestType::Nothing) return CloseInputAndShow(kUnknownError);
  // Kept because the reply is only read for its outcome: on success OnResult applies this typed
  // value.
  param = value;
  const bool name = requestType == ProfileRequestType::Name;
  PHPManager* php = _php ? _php.Get() : PHPManager::Find();
  engine::Ref<PlayerProfileManager> self(this);
  // An empty reply never reaches OnResult. It closes the input, then the menu, then shows the
  // error, each from the callback of the one before; a dialog that is missing is passed over. A
  // non-empty reply, by contrast, leaves the menu open.
  auto done = [self](const std::string& reply) {
    if (!self) return;
    if (!reply.empty()) return self->OnResult(reply);
    engine::Ref<PlayerProfileManager> owner = self;
    auto show = [owner] {
      if (owner) owner->ShowMessage(kUnknownError);
    };
    engine::Ref<PlayerProfileMenu> menu = self->_menu;
    auto closeMenu = [menu, show] {
      if (menu)
        menu->Close(show);
      else
        show();
    };
    if (self->_input)
      self->_input->Close(closeMenu);
    else
      closeMenu();
  };
  if (!php) {
    lg::Error("profile: no form sender");
    // Without a sender, an empty reply is delivered at once, so the player sees the same error as
    // when the server gives no answer.
    return done("");
  }
  formrequests::Send(*php, *this, localForm,
                     {{"userId", socialManager ? socialManager->UserId() : std::string()},
                      {"gameId", std::to_string(startup::GameId())},
                      {name ? "name" : "tag", param}},
                     done);
}

void PlayerProfileManager::OnResult(const std::string& result) {
  lg::Info("profile: " + result);
  const formrequests::Reply reply = formrequests::Read(RemoveAngleBrackets(result));
  // Starts as the error text, so an outcome that sets nothing, such as Failure, still has a
  // message to show.
  const char* text = kUnknownError;
  switch (reply.outcome) {
    case formrequests::Outcome::Success:
      if (socialManager) {
        if (requestType == ProfileRequestType::Name)
          socialManager->SetNickname(param);
        else if (requestType == ProfileRequestType::Tag)
          socialManager->UpdateTag(param);
      }
      text = kDone;
      break;
    case formrequests::Outcome::Refused:
      text = kTaken;
      break;
    case formrequests::Outcome::Failure:
      lg::Error("profile: the reply is not a reply record");
      break;
  }
  CloseInputAndShow(text);
  // Runs after every outcome read here. After a success it puts the new name or tag on the labels;
  // otherwise it writes the unchanged identity again.
  Configure();
}

void PlayerProfileManager::ShowMessage(const std::string& text) {
  if (!_message) return;
  engine::Ref<MessageMenu> message = _message;
  // Captures the dialog instead of the manager, so the dialog can still be closed if the manager
  // is gone. Both callbacks of the configuration use it.
  auto close = [message] {
    if (message) message->Close(nullptr);
  };
  message->Configure(text, MessageConfiguration(close, close));
  message->ConfigureButtonTittle("OK");
  message->Open(nullptr);
}

void PlayerProfileManager::CloseInputAndShow(const std::string& text) {
  engine::Ref<PlayerProfileManager> self(this);
  // The text is captured by copy: callers pass character constants, which become temporary strings
  // that are gone before a delayed close callback runs.
  auto show = [self, text] {
    if (self) self->ShowMessage(text);
  };
  if (_input)
    _input->Close(show);
  else
    show();
}
