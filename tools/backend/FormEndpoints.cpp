// The form posts: each reads its fields and answers the text its caller reads.

#include <cctype>
#include <iterator>
#include <string_view>

#include "engine/core/Log.h"
#include "tools/backend/BackendServer.h"

namespace backend {
namespace log = engine::log;

namespace {

// The older sign-in: the logged-in player's social data, or "Usuario null" without an account.
std::string SocialLogin(Call& call, const std::string& playerId) {
  auto user = call.store.FindUser(playerId);
  if (!user) return "Usuario null";
  return Dump(Json{{"userName", user->nickname},
                   {"userTag", user->tag},
                   {"clanId", user->clanId},
                   {"clanName", user->clanName},
                   {"clanColor", user->clanColor},
                   {"userP", user->privilege}});
}

// The common reply record: type 1 is a refusal, 2 a success; spentBefore marks a grant's
// answer given again.
std::string FormReply(int code, int type, const std::string& message, bool spentBefore = false) {
  Json reply{{"id", 0}, {"code", code}, {"type", type}, {"message", message}};
  if (spentBefore) reply["spentBefore"] = true;
  return Dump(reply);
}

// The older registration: the name must be a good nickname that nobody holds.
std::string FormRegister(Call& call, const std::string& player) {
  auto it = call.fields.find("userName");
  std::string name = it == call.fields.end() ? std::string() : it->second;
  if (call.store.FindUser(player)) return FormReply(kUnique, 1, "registered");
  if (int bad = CheckNickname(name)) return FormReply(bad, 1, "bad name");
  if (call.store.NicknameTaken(name, player)) return FormReply(kUnique, 1, "name in use");
  switch (call.store.CreateUser(player, name)) {
    case Stored::Done:
      return FormReply(0, 2, name);
    case Stored::Duplicate:
      return FormReply(kUnique, 1, "name in use");
    case Stored::Failed:
      break;
  }
  return FormReply(0, 1, "busy, try again");
}

// Limits of the ranking forms. A match's score is its kills (one point each), and a match
// lasts minutes: a post past one match's kills, or past the posts an hour of matches makes,
// is refused.
constexpr int kMaxScore = 1000;
constexpr int kMaxScorePostsPerHour = 20;
constexpr size_t kMaxUniqueId = 64;
constexpr int kRankingRows = 20;

std::string Field(const Call& call, const char* name) {
  auto it = call.fields.find(name);
  return it == call.fields.end() ? std::string() : it->second;
}

// A character's unique id: letters, digits, "_" and "-", at most kMaxUniqueId of them.
bool GoodUniqueId(std::string_view id) {
  if (id.empty() || id.size() > kMaxUniqueId) return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

// The score post: a match's score, credited to the logged-in player (never to a player the
// form names); the reply is ignored by the client, so a refusal is an empty text.
std::string SetScore(Call& call, const std::string& player) {
  auto score = ParseDecimal(Field(call, "score"));
  const std::string uniqueId = Field(call, "uniqueId");
  if (!score || *score < 2 || *score > kMaxScore || !GoodUniqueId(uniqueId) ||
      !call.store.FindUser(player))
    return "";
  if (call.store.ScorePostsSince(player, call.now - 3600) >= kMaxScorePostsPerHour) {
    log::Warning(log::Cat("backend: ", player, " posted ", kMaxScorePostsPerHour,
                          " scores within an hour; one more is refused"));
    return "";
  }
  return call.store.AddScore(player, uniqueId, *score, call.now) ? "ok" : "";
}

// The ranking read: "[]" when nobody is ranked, else the rows, best first. Rankings are public:
// no login is needed to read one.
void ReadRanking(Call& call) {
  const std::string rankType = Field(call, "rankType");
  const std::string uniqueId = Field(call, "uniqueId");
  auto gameId = ParseDecimal(Field(call, "gameId"));
  const bool best = rankType == "best";
  if (!gameId || (!best && rankType != "total") ||
      (uniqueId != "global" && !GoodUniqueId(uniqueId)))
    return call.ReplyText(400, "");
  Json rows = Json::array();
  for (const auto& r : call.store.Ranking(uniqueId == "global" ? "" : uniqueId, best, kRankingRows))
    rows.push_back(
        {{"userId", r.playerId}, {"userScore", std::to_string(r.score)}, {"userName", r.nickname}});
  call.ReplyText(200, Dump(rows));
}

// The limit of a gift code's length.
constexpr size_t kMaxGiftCode = 32;
constexpr size_t kMaxRequest = 64;

// The client's id of one asking for a grant (kept by the client until it has credited the
// answer, so that a retry names the same asking): letters and digits, empty when none is given
// or it is malformed.
std::string RequestId(const Call& call) {
  std::string request = Field(call, "request");
  if (request.size() > kMaxRequest) return {};
  for (char c : request)
    if (!std::isalnum(static_cast<unsigned char>(c))) return {};
  return request;
}

// A gift code: what it pays is the backend's word, spent once per player (the bearer's, never
// a name the form gives); an unknown code, or one spent under another asking, is the error
// result. A retry of the asking that spent it answers the same result, marked spentBefore: the
// client credits it only if its own mark says it has not.
std::string RedeemGiftCode(Call& call, const std::string& player) {
  const std::string code = Field(call, "code");
  const std::string error = Dump(Json{{"type", 0}, {"result", ""}});
  if (code.empty() || code.size() > kMaxGiftCode) return error;
  auto record = call.store.FindGiftCode(code);
  if (!record) return error;
  Json result{{"type", record->kind}, {"result", record->result}};
  switch (call.store.RedeemGiftCode(record->code, player, RequestId(call))) {
    case Claimed::Now:
      return Dump(result);
    case Claimed::Before:
      result["spentBefore"] = true;
      return Dump(result);
    case Claimed::Taken:
      return error;
    case Claimed::Failed:
      break;
  }
  return "";
}

// The sample daily reward sets, one a day in turn.
constexpr const char* kDailySets[] = {"daily1", "daily2", "daily3"};

// The daily reward: once a day per player (the form's userId is checked against the bearer);
// a retry of the asking that took it answers the same set, marked spentBefore.
std::string DailyReward(Call& call, const std::string& player) {
  const int64_t day = call.now / 86400;
  const char* set = kDailySets[day % std::size(kDailySets)];
  switch (call.store.ClaimDaily(player, day, RequestId(call))) {
    case Claimed::Now:
      return FormReply(0, 2, set);
    case Claimed::Before:
      return FormReply(0, 2, set, true);
    case Claimed::Taken:
      return FormReply(0, 1, "taken today");
    case Claimed::Failed:
      break;
  }
  return "";
}

// A name or tag change of the bearer's player (the form's userId must name it). Whether the
// player is VIP is known to the client alone: the backend cannot check it.
std::string ChangeProfile(Call& call, const std::string& player) {
  const bool name = call.fields.count("name") > 0;
  if (name == (call.fields.count("tag") > 0)) return FormReply(0, 1, "a name or a tag");
  if (!call.store.FindUser(player)) return FormReply(0, 1, "no such player");
  if (name) {
    const std::string nickname = Field(call, "name");
    if (int bad = CheckNickname(nickname)) return FormReply(bad, 1, "bad name");
    if (call.store.NicknameTaken(nickname, player)) return FormReply(kUnique, 1, "name in use");
    return call.store.SetNickname(player, nickname) ? FormReply(0, 2, "Nome alterado com sucesso")
                                                    : "";
  }
  const std::string tag = Field(call, "tag");
  if (int bad = CheckTag(tag)) return FormReply(bad, 1, "bad tag");
  return call.store.SetTag(player, tag) ? FormReply(0, 2, "Tag alterada com sucesso") : "";
}

}  // namespace

void AddFormEndpoints(BackendServer& server) {
  server.FormPost("/forms/setScore", SetScore);
  server.Post("/forms/ranking", ReadRanking);
  server.FormPost("/forms/login", SocialLogin);
  server.FormPost("/forms/loginGooglePlay", SocialLogin);
  server.FormPost("/forms/register", FormRegister);
  server.FormPost("/forms/giftCode", RedeemGiftCode, false);
  server.FormPost("/forms/dailyReward", DailyReward);
  server.FormPost("/forms/profile", ChangeProfile);
  server.FormPost("/forms/registerGooglePlay", FormRegister);
  // The older version checks read the server's version as plain decimal text.
  for (const char* path : {"/forms/version", "/forms/downloadInfo"})
    server.Get(path, [&server](Call& c) {
      c.ReplyText(200, std::to_string(server.settings().serverVersion));
    });
}

}  // namespace backend
