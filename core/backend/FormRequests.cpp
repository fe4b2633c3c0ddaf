/*
 * Fills a copy of a caller's form and posts it through PHPManager or StaticPHP, then turns reply
 * texts into outcomes a caller can branch on. The readers map an empty or unreadable text to a
 * failure, which fits PHPManager, whose text is empty for a lost or non-2xx reply. PendingRequest
 * stands apart: it keeps an id in the preference store so that a repeated request carries the same
 * one.
 */
#include "core/backend/FormRequests.h"

#include <random>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"

namespace elog = engine::log;

namespace formrequests {

void Send(PHPManager& php, engine::Component& owner, PHPForm form,
          const std::vector<FormParam>& values, PHPManager::Callback callback) {
  // Earlier fields may already be filled when a later one is missing; that does no harm, as form
  // is this call's own copy.
  for (const auto& v : values)
    if (!form.UpdateParam(v.fieldName, v.fieldValue))
      return php.Refuse(owner, "the form " + form.url + " lacks " + v.fieldName,
                        std::move(callback));
  php.downloadInfo(owner, form.url, form.formParams, std::move(callback));
}

Reply Read(const std::string& text) {
  Reply r;
  auto response = PHPResponse::Read(text);
  if (!response) return r;
  r.response = *response;
  // Type 0 matches neither test, so outcome keeps its default Failure even though the text was a
  // readable record.
  if (response->IsSucess())
    r.outcome = Outcome::Success;
  else if (response->IsError())
    r.outcome = Outcome::Refused;
  else
    elog::Warning("backend: a form reply without a known type");
  return r;
}

RankingOutcome ReadRanking(const std::string& text, std::vector<RankingUser>& rows) {
  rows.clear();
  if (text.empty()) return RankingOutcome::Failure;
  if (text == "[]") return RankingOutcome::Empty;
  std::string error;
  if (!engine::json::FromText(text, rows, &error, "ranking reply")) {
    elog::Warning("backend: " + error);
    // A parse that fails midway may leave rows behind; a Failure must come with none.
    rows.clear();
    return RankingOutcome::Failure;
  }
  return rows.empty() ? RankingOutcome::Empty : RankingOutcome::List;
}

std::optional<CodeResult> ReadCodeResult(const std::string& text) {
  if (text.empty()) return std::nullopt;
  CodeResult r;
  std::string error;
  if (!engine::json::FromText(text, r, &error, "code reply")) {
    elog::Warning("backend: " + error);
    return std::nullopt;
  }
  return r;
}

bool SendScore(StaticPHP& sender, const PHPForm& form, int score, const std::string& userId,
               const std::string& uniqueId, int gameId) {
  if (score <= 1 || userId.empty()) return false;
  PHPForm f = form;
  // The chain stops at the first field the form lacks; UpdateParam has then logged its name.
  if (!f.UpdateParam("score", std::to_string(score)) || !f.UpdateParam("userId", userId) ||
      !f.UpdateParam("uniqueId", uniqueId) || !f.UpdateParam("gameId", std::to_string(gameId)))
    return false;
  // The true that follows means handed to the sender, not delivered: SetScore passes no callback,
  // so a lost upload goes unseen here.
  sender.SetScore(f.url, f.formParams);
  return true;
}

std::string PendingRequest(engine::PreferenceStore& prefs, const std::string& key) {
  std::string request = prefs.GetString(key);
  if (!request.empty()) return request;
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  // Eight draws give four digits each, 32 in all, from the low 16 bits and lowest digit first:
  // 0x1234abcd adds "dcba".
  for (int i = 0; i < 8; ++i) {
    const unsigned bits = device();
    for (int j = 0; j < 4; ++j) request += kHex[(bits >> (4 * j)) & 0xf];
  }
  // The id is handed out only once stored; otherwise the next call would make a different one for
  // the same asking.
  if (prefs.SetString(key, request)) return request;
  elog::Error("the asking for \"" + key + "\" could not be saved; it is not sent");
  return {};
}

}  // namespace formrequests
