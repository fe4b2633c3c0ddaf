#pragma once
// The game server's online-list entry; the user record of the friend lists is the form
// backend's DatabaseUser.

#include <string>

#include "core/backend/PHPRecords.h"

enum class PlayerStatus { OnMenu = 0, OnStore = 1, Playing = 2 };

struct PlayerServerInfo {
  std::string userName;
  std::string userId;
  PlayerStatus userStatus = PlayerStatus::OnMenu;
  PlayerServerInfo() = default;
  PlayerServerInfo(std::string name, std::string id, PlayerStatus status)
      : userName(std::move(name)), userId(std::move(id)), userStatus(status) {}
  template <class V>
  void Fields(V& v) {
    v("userName", userName);
    v("userId", userId);
    v("userStatus", userStatus);
  }
};
