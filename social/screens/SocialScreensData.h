#pragma once
// The editor data of the menu's social screens as one data asset ("Config/Social"): the
// message catalogue and the clan reply table, every form (address and fields), the friends
// entry menu, the input limits, the clan roles, badges and the content creators. Also the two
// text lookups the screens share, which never leave a pair without a text.

#include <memory>
#include <string>
#include <vector>

#include "core/backend/PHPForms.h"
#include "data/Feedback.h"
#include "multiplayer/lobby/LobbyData.h"
#include "ui/Interfaces.h"

namespace engine {
class World;
}

struct SocialForms {
  PHPForm friendList, friendInvite, friendInvitations, friendAccept, friendDecline, friendRemove;
  PHPForm clanCreate, clanInvitations, clanInvite;
  ComplexPHPForm clanInfo, clanLeave, clanInvitation, clanKick, clanOffice;
  template <class V>
  void Fields(V& v) {
    v("friendList", friendList);
    v("friendInvite", friendInvite);
    v("friendInvitations", friendInvitations);
    v("friendAccept", friendAccept);
    v("friendDecline", friendDecline);
    v("friendRemove", friendRemove);
    v("clanCreate", clanCreate);
    v("clanInvitations", clanInvitations);
    v("clanInvite", clanInvite);
    v("clanInfo", clanInfo);
    v("clanLeave", clanLeave);
    v("clanInvitation", clanInvitation);
    v("clanKick", clanKick);
    v("clanOffice", clanOffice);
  }
};

// A typed-name prompt: its texts (one per language) and letter limits.
struct SocialInput {
  std::vector<std::string> tittle, description;
  int minLetters = 1;
  int maxLetters = 16;
  template <class V>
  void Fields(V& v) {
    v("tittle", tittle);
    v("description", description);
    v("minLetters", minLetters);
    v("maxLetters", maxLetters);
  }
};

struct SocialRole {
  std::string patentName;
  std::string patentIcon;  // sprite path
  int patentId = 0;
  template <class V>
  void Fields(V& v) {
    v("patentName", patentName);
    v("patentIcon", patentIcon);
    v("patentId", patentId);
  }
};

// A content creator: the entry's tittle, description ("xxx" is the name) and link.
struct SocialCreator {
  LobbyEntry entry;
  std::string link;
  template <class V>
  void Fields(V& v) {
    v("entry", entry);
    v("link", link);
  }
};

struct SocialScreensData {
  FeedbackListObject feedbackObject;
  InterpreterObject interpreter;
  SocialForms forms;
  TittleOptions friendOptions;
  std::vector<LobbyEntry> friendEntries;
  SocialInput friendInput, clanInput;
  std::vector<SocialRole> roles;
  std::vector<std::string> badges;  // sprite paths
  TittleOptions creatorOptions;
  std::vector<SocialCreator> creators;
  template <class V>
  void Fields(V& v) {
    v("feedbackObject", feedbackObject);
    v("interpreter", interpreter);
    v("forms", forms);
    v("friendOptions", friendOptions);
    v("friendEntries", friendEntries);
    v("friendInput", friendInput);
    v("clanInput", clanInput);
    v("roles", roles);
    v("badges", badges);
    v("creatorOptions", creatorOptions);
    v("creators", creators);
  }
};

// The asset; an empty record (logged) when it cannot be read.
std::shared_ptr<const SocialScreensData> LoadSocialData(engine::World& world);

namespace socialtext {
// Shown for a pair or a reply the tables lack.
inline constexpr const char* kGeneric = "Something went wrong. Please try again.";
// The catalogue text of (id, code) in the current language, or kGeneric.
std::string Catalogue(const FeedbackListObject& catalogue, int id, int code);
// The reply table's text of a reply's (id, code), or kGeneric.
std::string Interpret(const InterpreterObject& table, const PHPResponse& reply);
}  // namespace socialtext
