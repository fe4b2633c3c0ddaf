#pragma once
// The player report window: the shared flexible dialog asks for a nickname (3 to 12
// characters), a notice waits for the backend, and its text turns into the result with a close
// button. Opened from the game options and with the M key, which is ignored while a text field
// has the focus (typing an "m" never reopens it). The request's HTTP time limit ends every
// wait with the failure text.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DBUGCController;
class FlexibleWindow;

class UGCController : public engine::Component {
 public:
  static constexpr const char* kTittle = "UGC Report";
  static constexpr const char* kWaitTittle = "Sync";
  static constexpr const char* kWaiting = "Communicating with the server, please wait..";
  static constexpr const char* kReported =
      "The player has been successfully reported, we will analyze the behavior and apply "
      "punishments if necessary.";
  static constexpr const char* kNotFound =
      "The player was not found. Check the name and try again.";
  static constexpr int kMinNickname = 3;
  static constexpr int kMaxNickname = 12;

  engine::Ref<FlexibleWindow> _window;
  engine::Ref<DBUGCController> _request;

  static engine::Ref<UGCController> instance;
  static UGCController* Instance();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void Open();
  void OnSucess();
  void OnFail();

 private:
  void Send(const std::string& nickname);
  bool TextFieldFocused();
};
