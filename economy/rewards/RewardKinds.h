#pragma once
// The reward kinds. Each grants itself with GetReward(optionalValue) straight into the saved
// state or through the manager that owns it; every source grants first and shows second.
//
// The optional value names a character for the technique and moon rewards; where it is empty
// (every source but missions) they take the player's current character. Their keys keep the
// joined forms: "PersonagemLiberado" + character + alternative [+ list when not 0],
// "Transformacao" + unique id, "MoonMissionComplete" + unique id.

#include <memory>
#include <string>
#include <vector>

#include "data/Currency.h"
#include "data/Items.h"
#include "data/Money.h"
#include "data/Rewards.h"
#include "data/Roster.h"
#include "data/Techniques.h"

// Registers every kind under its "$type" name (again is harmless).
void RegisterRewardKinds();

struct RewardCharacter : BaseRewardItem {
  SelectCharacter characterInfo;
  void GetReward(const std::string& optionalValue) override;
  // The unlock key of a character (the skin is not part of it).
  static std::string UnlockKey(const SelectCharacter& character);
  template <class V>
  void Fields(V& v) {
    BaseRewardItem::Fields(v);
    v("characterInfo", characterInfo);
  }
};

struct RewardCoin : BaseRewardItem {
  DinheiroType moneyType = DinheiroType::Amarelo;
  int moneyValue = 0;
  void GetReward(const std::string& optionalValue) override;
  template <class V>
  void Fields(V& v) {
    BaseRewardItem::Fields(v);
    v("moneyType", moneyType);
    v("moneyValue", moneyValue);
  }
};

struct RewardCurrency : BaseRewardItem {
  bool random = false;
  CurrencyType layer = CurrencyType::Type1;
  CurrencyType currencyType = CurrencyType::Type1;
  int value = 0;
  void GetReward(const std::string& optionalValue) override;
  template <class V>
  void Fields(V& v) {
    BaseRewardItem::Fields(v);
    v("random", random);
    v("layer", layer);
    v("currencyType", currencyType);
    v("value", value);
  }
};

// Grants its nested rewards, with an empty optional value, only while its event is accepted.
struct RewardEvent : BaseRewardItem {
  std::string eventId;
  std::vector<std::shared_ptr<BaseRewardItem>> data;
  void GetReward(const std::string& optionalValue) override;
  template <class V>
  void Fields(V& v) {
    BaseRewardItem::Fields(v);
    v("eventId", eventId);
    v("data", data);
  }
};

struct RewardExp : BaseRewardItem {
  int experience = 0;
  void GetReward(const std::string& optionalValue) override;
  template <class V>
  void Fields(V& v) {
    BaseRewardItem::Fields(v);
    v("experience", experience);
  }
};

// Adds the item manager's default amount, whatever value says.
struct RewardItem : BaseRewardItem {
  ItemProperty property;
  int value = 0;
  void GetReward(const std::string& optionalValue) override;
  template <class V>
  void Fields(V& v) {
    BaseRewardItem::Fields(v);
    v("property", property);
    v("value", value);
  }
};

struct RewardTechnique : BaseRewardItem {
  std::shared_ptr<BaseTechniqueProperty> property;
  void GetReward(const std::string& optionalValue) override;
  template <class V>
  void Fields(V& v) {
    BaseRewardItem::Fields(v);
    v("property", property);
  }
};

struct RewardMoon : RewardTechnique {
  void GetReward(const std::string& optionalValue) override;
};

// Raises the stored transformation level of a character; never lowers it ("Error" logged).
struct RewardTransformation : BaseRewardItem {
  std::string characterId;
  int transformation = 0;
  void GetReward(const std::string& optionalValue) override;
  template <class V>
  void Fields(V& v) {
    BaseRewardItem::Fields(v);
    v("characterId", characterId);
    v("transformation", transformation);
  }
};

struct RewardVIP : BaseRewardItem {
  void GetReward(const std::string& optionalValue) override;
};
