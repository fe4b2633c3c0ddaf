#pragma once
// Gift codes: the player types a code, the backend says what it pays (money of one kind, a
// character, VIP or experience), the client grants it, shows it in the reward window and marks
// the code used on this device ("zudrakcode" + the code in upper case), so that it is refused
// there without asking again. The grant and the mark land in one group of the preference
// store, and the reward shows only once it has; a reply for a code already marked pays nothing.
// Each asking has an id saved before it is sent ("giftCodeRequest" + the code) and removed with
// the grant: a retry after a lost answer names the same asking, and the backend answers it
// with the same reward again.
//
// A reply is granted only when every part of it reads: a record of a known kind, an amount that
// is a whole decimal number in [0, 2^31 - 1], a money kind that has a wallet, a character of
// the roster. Anything else shows error (0, 1) and marks nothing; the backend spends each code
// once per player on its side.
#include <string>

#include "core/backend/PHPForms.h"
#include "core/backend/PHPRecords.h"
#include "data/Feedback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/InputMenu.h"

class MessageMenu;
class PHPManager;
class RewardWindow;

class GlobalCode : public engine::Component {
 public:
  static constexpr const char* kMarkKey = "zudrakcode";
  static constexpr const char* kRequestKey = "giftCodeRequest";

  engine::Ref<InputMenu> _input;
  engine::Ref<PHPManager> _php;
  engine::Ref<MessageMenu> _message;
  engine::Ref<RewardWindow> _rewardWindow;
  FeedbackListObject feedbackObject;
  InputSettings settings;
  PHPForm form{"forms/giftCode", {{"code", ""}, {"gameId", ""}, {"request", ""}}};

  // Opens the input dialog with prompt 0 of the settings.
  void Open();
  void ExecuteCode(const std::string& code);
  void OnResult(const std::string& reply, const std::string& code);
  // Shows catalogue entry (id, code) in the message dialog once the input dialog has closed.
  void OnError(FeedbackData data);

  static std::string MarkKey(const std::string& code);
  static std::string RequestKey(const std::string& code);

 private:
  // The grant of a read result, in the open group; false when it grants nothing (logged or
  // told). Sets the reward window's icon and text.
  bool Grant(const CodeResult& result, SpritePtr& icon, std::string& text);
  // Configures the reward window, closes the input and opens the window.
  void SetResult(SpritePtr icon, const std::string& text);
};
