#pragma once
// The character store's page record of the form it shows: face, art folder, name, price and
// unlock conditions. Built by the roster's GetStoreCharacterTotalInfo.

#include <string>
#include <utility>

struct StoreCharacterInfo {
  std::string characterFace;  // sprite path
  std::string characterPose;  // sprite path; never filled
  std::string resource;       // the skin's art folder
  int resourceIndex = -1;
  std::string characterName;
  std::string characterPrice;  // decimal digits
  bool characterGodMode = false;
  bool characterInitialMode = false;
  bool characterEvent = false;
  bool characterNeedMission = false;
  bool characterNeedLevel = false;
  int characterLevel = 0;  // required player level

  StoreCharacterInfo() = default;
  StoreCharacterInfo(std::string face, std::string nResource, int nResourceIndex, std::string pose,
                     std::string name, std::string price, bool godMode, bool initialMode,
                     bool event, bool needMission, int level, bool needLevel)
      : characterFace(std::move(face)),
        characterPose(std::move(pose)),
        resource(std::move(nResource)),
        resourceIndex(nResourceIndex),
        characterName(std::move(name)),
        characterPrice(std::move(price)),
        characterGodMode(godMode),
        characterInitialMode(initialMode),
        characterEvent(event),
        characterNeedMission(needMission),
        characterNeedLevel(needLevel),
        characterLevel(level) {}
};

// The page record the store holds for the form it shows.
struct StoreCharacterTotalInfo {
  StoreCharacterInfo storeCharacterInfo;
  StoreCharacterTotalInfo() = default;
  // onBuyTransformation only chose the price the record carries; it is not kept.
  StoreCharacterTotalInfo(StoreCharacterInfo info, bool /*onBuyTransformation*/)
      : storeCharacterInfo(std::move(info)) {}
};
