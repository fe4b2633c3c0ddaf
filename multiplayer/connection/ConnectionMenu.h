#pragma once
// The older chooser of a game server, on the shared selection dialog: groups first, then the
// hosts of a group with several; confirming a host connects through the connection facade.
// It does not check the nickname, shows no progress or failure text and leaves the buttons
// that need a connection alone.

#include <vector>

#include "data/Match.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class NetworkConnetor;
class SelectionMenu;

class ConnectionMenu : public engine::Component, public ISelection {
 public:
  static constexpr int kSelectionId = 5;

  engine::Ref<NetworkConnetor> _connector;
  engine::Ref<SelectionMenu> _selection;
  std::vector<HostConfig> hostData;
  TittleOptions options;
  int id = kSelectionId;
  int index = 0;
  bool hostVariation = false;
  const HostConfig* hostProperty = nullptr;  // the chosen group, an entry of hostData

  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void OpenSelection();
  void UpdateInterface();
  void ChangeEvent(bool right) override;
  void SelectEvent() override;
  void BackEvent() override;
  void OnConnect();
  void OnConnectFail(int code);

 private:
  void Connect(const Host& host);
};
