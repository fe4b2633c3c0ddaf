/*
 * Turns a typed gift code into a reward. Open passes the text to ExecuteCode, which refuses a code
 * already marked or sends the form; the reply goes to OnResult, which lets Grant apply the reward
 * and then marks the code in the same preference group. Only after the commit does SetResult show
 * the reward window. Refusals and unreadable replies go through OnError, while a failed save shows
 * the not-saved notice. Both preference keys use the code in upper case, so spellings that differ
 * only in case share one mark and one pending request.
 */
#include "economy/gifts/GlobalCode.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <optional>

#include "core/StaticComponents.h"
#include "core/backend/FormRequests.h"
#include "core/startup/StartupSupport.h"
#include "data/Pictures.h"
#include "economy/money/Dinheiro.h"
#include "economy/money/Vip.h"
#include "economy/rewards/RewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "social/Experience.h"
#include "ui/MessageMenu.h"
#include "ui/NotSaved.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

namespace {

// A whole decimal amount that fits a stored value, or none.
std::optional<int> Amount(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars skips no spaces and takes no plus sign, and ptr must reach the end, so the whole
  // text has to be digits. "250" gives 250; "12a" stops at the letter, "2147483648" overflows an
  // int and "-5" is negative, so all three give none.
  if (text.empty() || ec != std::errc() || ptr != end || value < 0) return std::nullopt;
  return value;
}

}  // namespace

namespace {

std::string Upper(const std::string& code) {
  std::string upper = code;
  // toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes;
  // hence the cast to unsigned char first.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

std::string GlobalCode::MarkKey(const std::string& code) {
  // "abc" and "ABC" both give "zudrakcodeABC".
  return kMarkKey + Upper(code);
}

std::string GlobalCode::RequestKey(const std::string& code) {
  return kRequestKey + Upper(code);
}

void GlobalCode::Open() {
  Hooks().PlayButtonSound();
  if (!_input) return;
  engine::Ref<GlobalCode> self(this);
  engine::Ref<InputMenu> input = _input;
  // The callbacks can run long after this call, so they hold Refs and test them instead of relying
  // on this component or the dialog still being there.
  _input->OpenInput(
      0,
      [self](const std::string& code) {
        if (self) self->ExecuteCode(code);
      },
      settings,
      [input] {
        if (input) input->Close(nullptr);
      });
}

void GlobalCode::ExecuteCode(const std::string& code) {
  engine::World& world = gameObject()->world();
  // The local mark is tested before anything is sent. Entry (0, 2) stands for a code already
  // marked; the other failures told through OnError in this class use (0, 1).
  if (world.prefs().GetBool(MarkKey(code), false)) return OnError({0, 2});
  PHPManager* php = _php ? _php.Get() : PHPManager::Find();
  engine::Ref<GlobalCode> self(this);
  // Handles the reply, and also the local failures below, which call it with an empty text so that
  // they end like an unanswered request. The code is captured by value because the caller's string
  // may be gone when the reply arrives.
  auto done = [self, code](const std::string& reply) {
    if (!self) return;
    if (reply.empty()) {
      lg::Error("Error");
      return self->OnError({0, 1});
    }
    self->OnResult(reply, code);
  };
  if (!php) {
    lg::Error("gift code: no form sender");
    return done("");
  }
  const std::string request = formrequests::PendingRequest(world.prefs(), RequestKey(code));
  // Without a request id nothing is sent, since a later retry could not name the same asking.
  if (request.empty()) return done("");
  formrequests::Send(
      *php, *this, form,
      {{"code", code}, {"gameId", std::to_string(startup::GameId())}, {"request", request}}, done);
}

void GlobalCode::OnResult(const std::string& reply, const std::string& code) {
  std::optional<CodeResult> result = formrequests::ReadCodeResult(reply);
  if (!result) {
    lg::Error("gift code: the reply is not a code result");
    return OnError({0, 1});
  }
  if (result->type == CodeType::error) return OnError({0, 1});
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  // A code is credited once on this device, whatever the backend answers again.
  if (prefs.GetBool(MarkKey(code), false)) return OnError({0, 2});
  SpritePtr icon;
  std::string text;
  auto group = prefs.Begin();
  // A false Grant returns before the mark is set and before the request id is deleted, so the code
  // can be tried again under the same id.
  if (!Grant(*result, icon, text)) return;
  // The mark, the removal of the request id and the commit must all succeed. If one fails, the
  // player gets the not-saved notice and the reward window is not opened.
  if (!prefs.SetBool(MarkKey(code), true) || !prefs.DeleteKey(RequestKey(code)) ||
      !group.Commit()) {
    if (_input) _input->Close(nullptr);
    return ShowNotSaved();
  }
  SetResult(std::move(icon), text);
}

// Picks the grant by the result's type and reads the type's own data from the result text. Each
// case checks what it needs before changing anything, and sets icon and text before the grant; the
// caller shows them only after its commit.
bool GlobalCode::Grant(const CodeResult& result, SpritePtr& icon, std::string& text) {
  StaticComponents* locator = StaticComponents::instance.Get();
  // Logs the reason, shows error (0, 1) and returns false, so a case can reject its input in a
  // single return.
  auto bad = [this](const char* why) {
    lg::Error(lg::Cat("gift code: ", why));
    OnError({0, 1});
    return false;
  };
  switch (result.type) {
    case CodeType::error:
      return false;
    case CodeType::money: {
      CodeResultMoney money;
      if (!engine::json::FromText(result.result, money)) return bad("unreadable money result");
      std::optional<int> value = Amount(money.value);
      // The kind arrives as a plain number, so its range is checked before the cast to
      // DinheiroType. An unknown kind leaves wallet null without asking the manager.
      const bool known =
          money.type >= 0 && money.type <= static_cast<int>(DinheiroType::Advertsing);
      Dinheiro* wallet =
          known && locator && locator->dinheiroManager
              ? locator->dinheiroManager->GetDinheiro(static_cast<DinheiroType>(money.type))
              : nullptr;
      if (!value) return bad("the amount is not a whole number in range");
      if (!wallet) return bad("no wallet of that money kind");
      icon = RewardWindow::MoneyIcon(static_cast<DinheiroType>(money.type));
      text = RewardWindow::MoneyText(*value, wallet->dinheiroName);
      return wallet->Adicionar(*value, false);
    }
    case CodeType::character: {
      CodeResultSingleValue single;
      if (!engine::json::FromText(result.result, single)) return bad("unreadable character result");
      const ConfiguracaoPelquin* config = locator ? locator->configuracaoPelquin.get() : nullptr;
      const Character* character = config ? config->GetCharacterByCode(single.value) : nullptr;
      if (!character) {
        lg::Info("character null");
        return false;
      }
      // The art only supplies the picture: a character with no art, or whose sheet does not load,
      // is still unlocked, with an empty icon.
      if (!character->characterArt.empty())
        if (auto sheet = gameObject()->world().resources().Load<engine::SpriteSheet>(
                "Character/" + character->characterArt.front().resource + "/[Pose]"))
          icon = sheet->At(0);
      text = character->characterName;
      // The unlock is a flag in the same preference store, so it belongs to the group OnResult
      // opened. Setting it for a character already unlocked changes nothing.
      return gameObject()->world().prefs().SetBool("PersonagemLiberado" + character->uniqueId,
                                                   true);
    }
    // VIP carries no amount, so the result text is not read here.
    case CodeType::vip:
      if (!locator || !locator->vip) return bad("no VIP service");
      icon = RewardWindow::GenericIcon(1);
      text = "VIP";
      return locator->vip->SetVipStatus();
    case CodeType::exp: {
      CodeResultSingleValue single;
      if (!engine::json::FromText(result.result, single)) return bad("unreadable experience");
      std::optional<int> value = Amount(single.value);
      ExperienceManager* experience = locator && locator->experienceComponents
                                          ? locator->experienceComponents->expericeManager.Get()
                                          : nullptr;
      if (!value) return bad("the experience is not a whole number in range");
      if (!experience) return bad("no experience service");
      icon = RewardWindow::GenericIcon(0);
      // With the text untranslated, a value of 250 shows as "250 experience".
      text = Format(Hooks().Translate("{0} experience"), {std::to_string(*value)});
      return experience->Exp(*value);
    }
  }
  return false;
}

void GlobalCode::SetResult(SpritePtr icon, const std::string& text) {
  engine::Ref<RewardWindow> window = _rewardWindow;
  if (window) window->Configure(std::move(icon), text, nullptr);
  // The reward window opens from the close callback, so it does not appear over the input dialog.
  if (_input)
    _input->Close([window] {
      if (window) window->Open(true, nullptr);
    });
}

void GlobalCode::OnError(FeedbackData data) {
  const FeedbackProperty* group = feedbackObject.GetData(data.id);
  // An id missing from the catalogue gives an empty text instead of dereferencing null.
  FeedbackParam text = group ? group->GetParam(data.code) : FeedbackParam{};
  engine::Ref<MessageMenu> message = _message;
  auto show = [message, text] {
    if (!message) return;
    // Both actions close the dialog; the first also resets its image, but only once the closing
    // has finished.
    message->Configure(text, MessageConfiguration(
                                 [message] {
                                   if (message)
                                     message->Close([message] {
                                       if (message) message->ResetImage();
                                     });
                                 },
                                 [message] {
                                   if (message) message->Close(nullptr);
                                 }));
    message->ConfigureButtonTittle(Hooks().Translate("OK"));
    message->Open(nullptr);
  };
  // With an input dialog the message waits until that has closed; without one it is shown at once.
  if (_input)
    _input->Close(show);
  else
    show();
}
