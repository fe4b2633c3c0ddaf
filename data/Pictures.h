#pragma once
// The pictures the client names in its own code; every other picture is named by a data
// asset. The start-up check of the assets counts these beside the data's, so that each one
// has its file.

#include <string>
#include <string_view>

namespace pictures {

inline constexpr const char* kItemSlotEmpty = "Icons/Items/Empty";
inline constexpr const char* kItemSwitch = "Icons/Items/Switch";
inline constexpr const char* kOptionLanguage = "Icons/Options/Language";
inline constexpr const char* kOptionGeneral = "Icons/Options/General";
inline constexpr const char* kOptionReport = "Icons/Options/Report";
inline constexpr const char* kFlagEnglish = "Icons/Flags/en";
inline constexpr const char* kFlagPortuguese = "Icons/Flags/pt";
inline constexpr const char* kLocalHost = "Icons/Hosts/Local";
inline constexpr const char* kSilverCoin = "Icons/Money/SilverCoin";
inline constexpr const char* kAdvertMoney = "Icons/Money/Advertsing";
// A sheet: 0 experience, 1 a gift, 2 to 5 the yellow, red, blue and universal money.
inline constexpr const char* kGenericRewardIcon = "Generic Reward Icon";
// A sheet of the icons inside texts ("<sprite=0>" a video, "<sprite=1>" the score).
inline constexpr const char* kScoreIcons = "Icons/BattlePass/Score";
inline constexpr const char* kWheel = "UI/Wheel";
inline constexpr const char* kWheelPointer = "UI/WheelPointer";
// The transformation button's icons: a level up, a level down.
inline constexpr const char* kFormUp = "Icons/Fight/FormUp";
inline constexpr const char* kFormDown = "Icons/Fight/FormDown";
// The store's mission button while the level shown is gained by a mission.
inline constexpr const char* kMissionGatedLevel = "Icons/Missions/Form";

// The main menu's entries, each drawn as kMenuFolder + its name.
inline constexpr const char* kMenuFolder = "Icons/Menu/";
inline constexpr const char* kMenuEntries[] = {
    "Connect",     "Rooms",    "Create",     "FindDuel",   "CreateDuel",  "Videos",
    "Ranking",     "Options",  "Account",    "Privacy",    "Friends",     "Chat",
    "Clan",        "Creators", "Store",      "Events",     "Missions",    "GiftCode",
    "DailyReward", "Profile",  "LuckyWheel", "BattlePass", "FortuneWheel"};

inline std::string MenuIcon(std::string_view entry) {
  return std::string(kMenuFolder) + std::string(entry);
}

// Every picture above, the menu's aside.
inline constexpr const char* kNamedInCode[] = {
    kItemSlotEmpty,     kItemSwitch,       kOptionLanguage, kOptionGeneral, kOptionReport,
    kFlagEnglish,       kFlagPortuguese,   kLocalHost,      kSilverCoin,    kAdvertMoney,
    kGenericRewardIcon, kScoreIcons,       kWheel,          kWheelPointer,  kFormUp,
    kFormDown,          kMissionGatedLevel};

}  // namespace pictures
