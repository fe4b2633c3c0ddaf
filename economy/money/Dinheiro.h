#pragma once
// Money kinds and their wallets: a main and a bonus balance per kind, both saved at every
// change under the wallet's save name (the bonus under the save name followed by "B").
//
// A change is one group of the preference store (it joins the caller's group when one is
// open, so a payment and what it buys land together): the balances held here and shown change
// only once the group has landed, and stay as they were when it fails. Inside a group the
// balance reads as the group will leave it.
//
// Spending takes the bonus first and then the main balance; a buyer checks that the total
// covers the price (CanPay) before it spends. Rewards add to the main balance. Balances stay
// within [0, 2^31 − 1] whatever the amounts. The header text a screen attaches is held weakly:
// once its scene is gone, refreshes write nowhere.

#include <string>
#include <vector>

#include "data/Money.h"
#include "economy/money/Amounts.h"
#include "economy/money/Landing.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class RewardWindow;

class Dinheiro {
 public:
  std::string dinheiroName;
  DinheiroType dinheiroType = DinheiroType::Amarelo;
  int dinheiroValue = 0;
  int dinheiroAcumulado = 0;
  int dinheiroBonus = 0;
  std::string dinheiroHex;
  std::string saveName;
  engine::Ref<engine::Text> dinheiroText;
  std::string dinheiroDiamondSprite;  // resource path of the large icon
  std::string dinheiroDiamondIcon;    // resource path of the small price icon

  int GetMoneyQuantity() const { return AddAmounts(Main(), Bonus()); }
  // The total covers the price (a negative price is never covered).
  bool CanPay(int price) const { return price >= 0 && GetMoneyQuantity() >= price; }
  // Spends value, bonus first; writes both keys. A negative value is refused (logged). False
  // when the change could not be saved (nothing changed).
  bool Pagar(int value, bool updateHUD);
  // Adds to the main balance; a negative value adds nothing (logged).
  bool Adicionar(int value, bool updateHUD);
  bool PagarAposta(int value);
  // Loads the main balance, then the bonus; a saved value out of range is read as its bound.
  void GetDinheiro();
  void GetMoneyBonus();
  int GetDinheiroHUD() const { return dinheiroValue; }
  // Writes the total into the attached header text, when there is one.
  void UpdateDinheiroHUD();
  void UpdateDinheiroHUD(engine::Text* text);
  void AdicionarDinheiroAcumulado(int value) {
    dinheiroAcumulado = AddAmounts(dinheiroAcumulado, value);
  }
  // Adds what was gathered to the main balance and forgets it, once saved.
  bool PagarDinheiroAcumulado();

  template <class V>
  void Fields(V& v) {
    v("dinheiroName", dinheiroName);
    v("dinheiroType", dinheiroType);
    v("dinheiroHex", dinheiroHex);
    v("saveName", saveName);
    v("dinheiroDiamondSprite", dinheiroDiamondSprite);
    v("dinheiroDiamondIcon", dinheiroDiamondIcon);
  }

 private:
  struct Balances {
    int main = 0;
    int bonus = 0;
  };
  Balances Held() const { return landing_.Current({dinheiroValue, dinheiroBonus}); }
  int Main() const { return Held().main; }
  int Bonus() const { return Held().bonus; }
  bool Save(int64_t main, int64_t bonus, bool updateHUD);
  Landing<Balances> landing_;
};

// The wallet list as a data asset.
struct DinheiroList {
  std::vector<Dinheiro> dinheiroList;
  template <class V>
  void Fields(V& v) {
    v("dinheiroList", dinheiroList);
  }
};

class DinheiroManager : public engine::Component {
 public:
  std::vector<Dinheiro> dinheiroList;
  bool loadMoney = false;

  // The first wallet of that kind, name or position; null (logged) when none.
  Dinheiro* GetDinheiro(DinheiroType type);
  Dinheiro* GetDinheiro(const std::string& dinheiroName);
  Dinheiro* GetDinheiro(int dinheiroID);
  void AdicionarDinheiro(const std::string& dinheiroName, int value);
  // Loads every wallet once per run, and logs each money kind that has no wallet or several.
  virtual void LoadMoney();
  // Pays every wallet what it gathered, in one group.
  bool PayMoney();
  // Every sphere wallet (positions 3 to count − 2) holds some main balance.
  bool CheckAllSpheres();
  // Takes one from every sphere wallet, in one group.
  bool PayWithSpheres();
};

// A one-time money gift: when its object starts, pays value of type unless the flag under the
// key data says it was paid, and sets the flag in the same group as the payment. Once saved,
// the reward window (when given) shows what was paid.
class OnGameLoad : public engine::Component {
 public:
  std::string data;
  int value = 0;
  DinheiroType type = DinheiroType::Amarelo;
  engine::Ref<DinheiroManager> dinheiroManager;
  engine::Ref<RewardWindow> rewardWindow;

  void Start() override;
};
