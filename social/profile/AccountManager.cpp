/*
 * Takes a VIP player through a nickname or tag change as a chain of windows: a choice, a text
 * input, a waiting notice that sends the request, and the result written over that same notice.
 * Each step starts in a callback of the step before, and the shared FlexibleWindow is closed
 * before it is asked for the next one. The callbacks keep an engine::Ref to the component and test
 * it, so the chain stops quietly if the component goes away. UserWelcome stands apart: it shows
 * one message whose confirm loads the "Game" scene.
 */
#include "social/profile/AccountManager.h"

#include <algorithm>
#include <cctype>

#include "core/DeveloperComponents.h"
#include "core/StaticComponents.h"
#include "core/backend/DBControllers.h"
#include "core/localisation/TranslateHandler.h"
#include "core/startup/SceneFlow.h"
#include "core/startup/StartupSupport.h"
#include "economy/money/Vip.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RichText.h"
#include "social/MenuHUD.h"
#include "ui/FlexibleContainers.h"
#include "ui/FlexibleWindow.h"
#include "ui/IconChooser.h"
#include "ui/UiSupport.h"

namespace elog = engine::log;

namespace {

std::string T(const std::string& key) {
  return TranslateHandler::GetMessage(key);
}

// Works byte by byte, so "Nickname" becomes "nickname". The lambda takes an unsigned char because
// std::tolower is undefined for negative values, which a plain char can hold for the bytes of
// accented letters.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A missing locator or vip service counts as not VIP, so the change is refused rather than let
// through.
bool IsVip() {
  return StaticComponents::instance && StaticComponents::instance->vip &&
         StaticComponents::instance->vip->IsVip();
}

void CloseWindow() {
  if (FlexibleWindow* w = FlexibleWindow::instance()) w->Close(nullptr);
}

// Looked up at the moment of sending instead of being kept in a field. A null result is logged
// here, and RequestChange turns it into an ordinary failure.
DBAccountManager* Requests() {
  if (engine::World* w = engine::World::CurrentOrNull())
    if (auto* m = w->FindObjectOfType<DBAccountManager>(true)) return m;
  elog::Error("account: no account requests in the scene");
  return nullptr;
}

}  // namespace

// Codes start at 1 and the array at 0: code 1 gives "regexMessage", code 3 "uniqueMessage" and
// code 6 "not_regexMessage", while 0 and 7 fall outside the range. The order of the array is the
// mapping, so a key inserted in the middle would shift the ones after it.
std::string AccountManager::ErrorKey(int code) {
  static const char* kKeys[] = {"regexMessage", "requiredMessage", "uniqueMessage",
                                "maxMessage",   "minMessage",      "not_regexMessage"};
  if (code < 1 || code > 6) return {};
  return kKeys[code - 1];
}

void AccountManager::Update() {
  engine::World& world = gameObject()->world();
  // Tested before the input is read, so key T does nothing unless the developer setting is on.
  if (!DeveloperSettings::On(world)) return;
  if (world.Service<engine::Input>().GetKeyDown(engine::KeyCode::T)) Request();
}

void AccountManager::Request() {
  MultipleSquareWindow* window = MultipleSquareWindow::instance();
  if (!window) return elog::Error("account: no choice window");
  // The position in this list is the index OnSelect compares: 0 for the nickname, 1 for the tag.
  // Reordering the entries means changing OnSelect too.
  std::vector<IDataObject> data = {IDataObject(T("changeNickname")), IDataObject(T("changeTag"))};
  window->ConfigureUI(Hooks().Translate("account"));
  window->OverrideSettings(1, 91, 36, backgroundIcon);
  window->OverrideTextSettings(
      TextSettings(engine::TextAnchor::MiddleCenter, 12, engine::Color::White()));
  engine::Ref<AccountManager> self(this);
  window->RequestWindow(
      data,
      [self](int index) {
        if (self) self->OnSelect(index);
      },
      nullptr);
}

// An index other than 0 or 1 starts nothing.
void AccountManager::OnSelect(int index) {
  if (index == 0) RequestChangeNickname();
  if (index == 1) RequestChangeTag();
}

void AccountManager::RequestChangeNickname() {
  RequestChange(true);
}

void AccountManager::RequestChangeTag() {
  RequestChange(false);
}

// Shown in place of the input when the player is not VIP. Confirming it leads back to the choice,
// and Request runs from the callback of Close so that the notice is dismissed before the choice
// window is asked for.
void AccountManager::RequireVipMessage() {
  FlexibleWindow* w = FlexibleWindow::instance();
  if (!w) return;
  engine::Ref<AccountManager> self(this);
  w->RequestNotice(
      T("attention"), T("requireVipMessage"),
      [self] {
        if (FlexibleWindow* win = FlexibleWindow::instance())
          win->Close([self] {
            if (self) self->Request();
          });
      },
      nullptr);
}

void AccountManager::RequestChange(bool nickname) {
  // The VIP test sits here because both public entry points, nickname and tag, pass through this
  // method.
  if (!IsVip()) return RequireVipMessage();
  FlexibleWindow* w = FlexibleWindow::instance();
  if (!w) return elog::Error("account: no window");
  // Only the nickname has a translated title; "tag" is used as it stands in every language. The
  // window title is the lower-case form of the input title.
  std::string inputTitle = nickname ? T("nickname") : "tag";
  std::string windowTitle = nickname ? Lower(T("nickname")) : "tag";
  std::string message = T(nickname ? "changeNicknameMessage" : "changeTagMessage") + "\n\n";
  engine::Ref<AccountManager> self(this);
  // The field starts empty, the dim hint saying what to type.
  FlexibleInputSettings input(
      inputTitle, nickname ? 3 : 2, nickname ? 16 : 4, "",
      [self, nickname, windowTitle](const std::string& value, const FlexibleInputSettings&) {
        // The window is fetched again in each callback instead of being captured, since time
        // passes between the steps and it may be gone by then.
        FlexibleWindow* win = FlexibleWindow::instance();
        if (!win || !self) return;
        // The value arrives by reference but is captured by copy, because this callback and those
        // nested in it can run after the input handler has returned.
        win->Close([self, nickname, windowTitle, value] {
          FlexibleWindow* w2 = FlexibleWindow::instance();
          if (!w2 || !self) return;
          // The notice opens with no confirm action, so the player waits until OverrideNotice puts
          // a result and a way to close in its place. Every path from here must therefore end in
          // OnSucess or OnFailed while the component lives.
          w2->RequestNotice(windowTitle, T("synchonizeMessage"), nullptr, [self, nickname, value] {
            DBAccountManager* requests = Requests();
            if (!self) return;
            // The text handed on is the one the request reports back, not the one typed, so the
            // local identity follows the backend.
            auto ok = [self, nickname](const std::string& stored) {
              if (self) self->OnSucess(nickname, stored);
            };
            auto failed = [self](const DBRequestError& e) {
              if (self) self->OnFailed(e);
            };
            // With no request component, a default error goes down the same path as a refused
            // request, so the waiting notice is still replaced.
            if (!requests) return failed(DBRequestError());
            if (nickname)
              requests->ChangeNickname(value, ok, failed);
            else
              requests->ChangeTag(value, ok, failed);
          });
        });
      });
  input.hint = T(nickname ? "nickname_prompt" : "tag_prompt");
  w->RequestInput(
      windowTitle, message, input, [] { CloseWindow(); }, nullptr);
}

// Reports the success first, then updates the local identity, and refreshes the menu header last,
// once SocialManager holds the new value. The three parts are independent: a missing window,
// SocialManager or header skips its own part only.
void AccountManager::OnSucess(bool onChangeNickname, const std::string& result) {
  if (FlexibleWindow* w = FlexibleWindow::instance())
    w->OverrideNotice("As modificações foram aplicadas com sucesso!", [] { CloseWindow(); });
  if (SocialManager* s = startup::Social()) {
    if (onChangeNickname)
      s->SetNickname(result);
    else
      s->UpdateTag(result);
  }
  if (GameComponents* menu = GameComponents::instance.Get())
    if (MenuHUD* header = menu->_menuHUD.Get()) header->UpdateNickname();
}

void AccountManager::OnFailed(const DBRequestError& error) {
  // Set when the 401 text has been shown, to keep the general "unknownError" from replacing it. It
  // does not stop the field errors below, whose message overwrites the 401 text.
  bool handled = false;
  if (error.networkStatus == 401 && error.code == 1) {
    if (FlexibleWindow* w = FlexibleWindow::instance())
      w->OverrideNotice("Unauthenticated", [] { CloseWindow(); });
    handled = true;
  }
  // The tag is looked up before the nickname, so if an error carries both, only the tag's code is
  // shown.
  if (auto tag = error.GetErrorParam("tag")) {
    OnError(tag->code);
  } else if (auto nick = error.GetErrorParam("nickname")) {
    OnError(nick->code);
  } else if (!handled) {
    // No reply, or a refusal without a known cause: never leave the notice without a way out.
    if (FlexibleWindow* w = FlexibleWindow::instance())
      w->OverrideNotice(T("unknownError"), [] { CloseWindow(); });
  }
}

void AccountManager::OnError(int code) {
  if (FlexibleWindow* w = FlexibleWindow::instance())
    w->OverrideNotice(T(ErrorKey(code)), [] { CloseWindow(); });
}

void UserWelcome::Configure(const std::string& playerName) {
  MessageMenu* m = _message.Get();
  if (!m) return;
  engine::Ref<UserWelcome> self(this);
  // The name is player text placed inside a message, so it is escaped: a name containing markup
  // shows its characters instead of changing the style.
  m->Configure(Hooks().Translate("Welcome ") + engine::EscapeRichText(playerName),
               MessageConfiguration(
                   [self] {
                     if (!self) return;
                     // The wired scene manager is preferred; without one the scene is loaded
                     // through the world directly, so confirming works in both setups.
                     if (SceneManagerr* scene = self->_scene.Get())
                       scene->LoadScene("Game");
                     else
                       self->gameObject()->world().scenes().LoadScene("Game");
                   },
                   nullptr));
  if (m->_ui && m->_ui->BackButton()) m->_ui->BackButton()->SetInteractable(false);
  m->ConfigureButtonTittle("play");
  m->Open(nullptr);
}
