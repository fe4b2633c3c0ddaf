/*
 * Holds the local user's identity and builds rich-text player names. The login record and the
 * sign-in id arrive through separate SetUserInfo overloads, and neither touches the other's
 * fields. The static formatter works for any player; the member version feeds it the stored
 * identity.
 */
#include "core/SocialManager.h"

#include "data/Configuration.h"
#include "engine/core/Log.h"
#include "engine/render/RichText.h"

void SocialManager::SetUserInfo(const SocialData& data) {
  userName = data.userName;
  userTag = data.userTag;
  userP = data.userP;
  userClan.Configure(data.clanId, data.clanName, data.clanColor);
}

void SocialManager::SetUserInfo(const std::string& socialUserId) {
  userId = socialUserId;
}

// An exact, case-sensitive match; an empty list gives false.
bool SocialManager::CompareTags(const std::vector<std::string>& tags) const {
  for (const auto& t : tags)
    if (t == userTag) return true;
  return false;
}

// Appends the privilege text, clan, tag and name in that order with no separators: clan "Red", tag
// "GM" and name "Fox" read -Red-[GM]Fox after the privilege text. An empty clan or tag is left out
// together with its colour markup.
std::string SocialManager::GetPlayerName(const Others& others, const std::string& playerName,
                                         const std::string& playerTag, int playerP,
                                         int nicknameColor, const std::string& clanName,
                                         int clanColor) {
  // Names, tags and clan names come from other players: escaped so they cannot forge markup.
  std::string out = others.GetTag(playerP);
  if (!clanName.empty()) {
    const ColorProps* c = others.GetClanColor(clanColor);
    out += "<color=" + (c ? c->colorHex : std::string()) + ">-" + engine::EscapeRichText(clanName) +
           "-</color>";
  }
  if (!playerTag.empty()) {
    // The catalogue is asked for the tag with its brackets, so "GM" is looked up as "[GM]".
    std::string bracketed = "[" + playerTag + "]";
    out += "<color=" + others.GetPlayerTag(bracketed) + ">" + engine::EscapeRichText(bracketed) +
           "</color>";
  }
  const ColorProperty* n = others.GetColor(nicknameColor, "player name");
  out += "<color=" + (n ? n->hex : std::string()) + ">" + engine::EscapeRichText(playerName) +
         "</color>";
  return out;
}

std::string SocialManager::GetPlayerName(int nicknameColor) const {
  engine::log::Info(engine::log::Cat("player name: ", userName));
  if (!others) return engine::EscapeRichText(userName);
  return GetPlayerName(*others, userName, userTag, userP, nicknameColor, userClan.clanName,
                       userClan.clanColor);
}
