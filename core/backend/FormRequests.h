#pragma once
// Sending a form request and reading its reply the same way for every caller.
//
// A request fills the named fields of its own copy of the caller's form (editor data) and
// posts it; a field the form lacks is an error of the data: the request is not sent and the
// callback gets the failure text (empty) on the next frame. Replies count as success only when
// they say so (type 2); an empty text, a reply that is not the record and any other type are
// failures or refusals, never success.

#include <optional>
#include <string>
#include <vector>

#include "core/backend/PHPManager.h"
#include "core/backend/PHPRecords.h"

namespace engine {
class PreferenceStore;
}

namespace formrequests {

// Sets every value on a copy of form and posts it through php on behalf of owner.
void Send(PHPManager& php, engine::Component& owner, PHPForm form,
          const std::vector<FormParam>& values, PHPManager::Callback callback);

enum class Outcome { Failure, Refused, Success };
struct Reply {
  Outcome outcome = Outcome::Failure;
  PHPResponse response;  // set unless Failure
};
// The common reply record: Success for type 2, Refused for type 1, else Failure.
Reply Read(const std::string& text);

// The ranking list: Failure for an empty or unreadable text, Empty for exactly "[]".
enum class RankingOutcome { Failure, Empty, List };
RankingOutcome ReadRanking(const std::string& text, std::vector<RankingUser>& rows);

// A gift code's result: none for an empty or unreadable text.
std::optional<CodeResult> ReadCodeResult(const std::string& text);

// The id of the one asking for a grant saved under key (made and saved when there is none), so
// that a retry after a lost answer names the same asking; empty when it cannot be saved (then
// nothing must be asked). The key's removal, in the group that credits the answer, marks the
// asking paid.
std::string PendingRequest(engine::PreferenceStore& prefs, const std::string& key);

// The score upload when the player leaves an arena: sent only for a score above 1 and a
// signed-in player; returns whether it was sent.
bool SendScore(StaticPHP& sender, const PHPForm& form, int score, const std::string& userId,
               const std::string& uniqueId, int gameId);

}  // namespace formrequests
