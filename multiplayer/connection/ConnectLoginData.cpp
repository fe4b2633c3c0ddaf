/*
 * Gathers the login values from three sources and flattens them into one positional list. Read
 * copies the values, so later changes to the sources do not reach the result.
 */
#include "multiplayer/connection/ConnectLoginData.h"

#include "characters/PlayerInfo.h"
#include "core/SocialManager.h"
#include "data/Configuration.h"

ConnectLoginData ConnectLoginData::Read(const ConfiguracaoBase* configuration,
                                        const SocialManager* social,
                                        const PlayerProperties* selection) {
  ConnectLoginData d;
  if (configuration) d.gameVersion = configuration->gameVersion;
  if (social) {
    d.userName = social->userName;
    d.userTag = social->userTag;
    d.clanName = social->userClan.clanName;
    d.clanId = social->userClan.clanId;
    d.clanColor = social->userClan.clanColor;
    d.userId = social->userId;
    d.userP = social->userP;
  }
  if (selection) d.selectedColorID = selection->selectedColorID;
  return d;
}

engine::NetValues ConnectLoginData::ToValues() const {
  // The list carries no names, so a value is known by its position alone: adding or moving an
  // entry shifts the meaning of those after it.
  return {gameVersion, userName, userTag, selectedColorID, clanName, clanId,
          clanColor,   userId,   userP};
}
