#pragma once
// The main menu's connect control: connects to a game server chosen from the configuration's
// host groups, or disconnects. With several groups the player picks a group in the shared
// selection dialog and, inside a group with several hosts, a host; with a single group it
// connects at once behind a waiting message. The buttons that need a connection are usable
// only while connected.
//
// The dialog's buttons are locked from the connect request until its outcome, and every
// outcome comes (the network client times out a missing acceptance and ends the wait when the
// connection drops), so the dialog never stays locked. A menu that comes back because the
// connection was lost in a match or the store opens with a message that says so.

#include <functional>
#include <string>
#include <vector>

#include "data/LanguageRecords.h"
#include "data/Match.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class SelectionMenu;
class MessageMenu;

class ConnectManager : public engine::Component {
 public:
  // The selection dialog's chooser id; every chooser sharing the dialog has its own.
  static constexpr int kSelectionId = 1;

  engine::Ref<SelectionMenu> _selection;
  engine::Ref<MessageMenu> _message;
  std::vector<engine::Ref<engine::Button>> buttonsOnConnect;
  engine::Ref<engine::Text> connectionButtonText;
  TittleOptions tittleOptions;
  std::vector<LanguageOptions> languageOptions;
  int hostId = 0;
  int hostIndex = 0;
  bool hostVariation = false;

  void Start() override;
  void ActiveButtonsOnConnect(bool arg);
  // The connect control.
  void Configure();
  void ChangeServer(bool increase);
  void SelectServer();
  void BackEvent();
  void UpdateFeedback();
  void ConnectToServer(const HostConfig& group, std::function<void()> onConnectSucess,
                       std::function<void(int)> onConnectFail);
  void DirectConnect();
  void DisconnectFromServer();
  void OnConnectSucess();
  void OnConnectFail(int code);
  void OnDirectConnectSucess();
  void OnDirectConnectFail(int code);
  // The connection was lost or closed while the menu is shown.
  void OnDisconnect();
  // The menu came back because the connection was lost in a match or the store: it says so.
  void ShowLostConnection();

  // Text `position` of languageOptions in the current language, "xxx" replaced by arg.
  std::string Text(size_t position, const std::string& arg = {}) const;
  // The text position that describes a failure code: 3 for a full server, 4 otherwise.
  static size_t FailureText(int code);
  // The text position that says the connection was lost.
  static constexpr size_t kLostConnectionText = 5;

 private:
  // The groups offered now (re-read on every use, kept for the dialog's lifetime).
  const std::vector<HostConfig>* Groups();
  void CleanUserName() const;
  std::vector<HostConfig> groups_;
};
