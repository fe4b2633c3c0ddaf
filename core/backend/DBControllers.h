#pragma once
// The REST requests: the patcher reply, news and lucky wheels (no login needed), login and
// registration with the sign-in's one-time code, nickname and tag changes, and the player
// report. Each reads its reply; a success body that is not what the request expects reaches
// the failure callback (networkStatus 200, code 0, message "unexpected reply").

#include <functional>
#include <string>
#include <vector>

#include "core/backend/DBConx.h"
#include "engine/core/Component.h"

class DBGenericsController : public engine::Component {
 public:
  std::string URL_patcher = "patcher";
  std::string URL_news = "news";
  std::string URL_luckyWheel = "luckyWheel";
  std::vector<DBNew> news;
  std::vector<DBLuckyWheel> wheel;

  static engine::Ref<DBGenericsController> instance;
  static DBGenericsController* Instance();

  void RequestPatcher(int languageId, int perPage, std::function<void(const DBPatcher&)> success,
                      DBConx::Failure failure);
  void RequestNews(int languageId, int perPage,
                   std::function<void(const std::vector<DBNew>&)> success, DBConx::Failure failure);
  void RequestLuckyWheel(std::function<void(const std::vector<DBLuckyWheel>&)> success,
                         DBConx::Failure failure);

  void OnRequestPatcher(const DBPatcher&) {}
  void OnRequestNews(const std::vector<DBNew>& list);
  void OnRequestNewsFail(const DBRequestError& error);
};

class DBAuthController : public engine::Component {
 public:
  // Logs in; token is the sign-in's one-time server code. On success the bearer key is set. A
  // login superseded by a newer one runs neither callback and leaves the key to the newer one.
  void Login(const std::string& token, std::function<void(const DBUser&)> success,
             DBConx::Failure failure);
  // Registers the nickname; the success callback receives no user (null).
  void Register(const std::string& token, const std::string& nickname,
                std::function<void(const DBUser*)> success, DBConx::Failure failure);

 private:
  static inline int loginSerial_ = 0;
};

class DBAccountManager : public engine::Component {
 public:
  // Nickname and tag changes: the success callback receives the value that the backend stored.
  void ChangeNickname(const std::string& nickname, std::function<void(const std::string&)> success,
                      DBConx::Failure failure);
  void ChangeTag(const std::string& tag, std::function<void(const std::string&)> success,
                 DBConx::Failure failure);
};

class DBUGCController : public engine::Component {
 public:
  std::string URL_report = "ugc/report";
  // Reports a player by nickname.
  void Request(const std::string& nickname, std::function<void()> success, DBConx::Failure failure);
};

// Developer test: with the developer setting on, key A logs in and key S registers
// `nickname`, both with a fresh code of the sign-in stand-in (no identity is built in).
class DBManager : public engine::Component {
 public:
  std::string nickname;
  DBUser user;
  std::vector<DBCharacter> userCharacters;
  void Update() override;

 private:
  void SendDeveloperLogin(const std::string& code, bool login);
};

// The failure record of a success reply whose body is not what the request expects.
DBRequestError UnexpectedReply();
