#pragma once
// Money kinds and their wallets: a main and a bonus balance per kind, saved at every change.

#include <functional>
#include <string>
#include <vector>

#include "data/Money.h"
#include "economy/Amounts.h"
#include "engine/core/Component.h"

class Dinheiro {
 public:
  std::string dinheiroName;
  DinheiroType dinheiroType = DinheiroType::Amarelo;
  int dinheiroValue = 0;
  int dinheiroAcumulado = 0;
  int dinheiroBonus = 0;
  std::string dinheiroHex;
  std::string saveName;  // key of the main balance; the bonus is under saveName + "B"
  std::string dinheiroDiamondSprite;
  std::string dinheiroDiamondIcon;
  // The header text that shows the total; attached by the store header.
  std::function<void(const std::string&)> dinheiroText;

  int GetMoneyQuantity() const { return AddAmounts(dinheiroValue, dinheiroBonus); }
  // Spends value, bonus first; writes both keys.
  void Pagar(int value, bool updateHUD);
  void Adicionar(int value, bool updateHUD);
  void PagarAposta(int value);
  void GetDinheiro();
  void GetMoneyBonus();
  int GetDinheiroHUD() const { return dinheiroValue; }
  void UpdateDinheiroHUD();
  void UpdateDinheiroHUD(std::function<void(const std::string&)> text);
  void AdicionarDinheiroAcumulado(int value) {
    dinheiroAcumulado = AddAmounts(dinheiroAcumulado, value);
  }
  void PagarDinheiroAcumulado();

  template <class V>
  void Fields(V& v) {
    v("dinheiroName", dinheiroName);
    v("dinheiroType", dinheiroType);
    v("dinheiroHex", dinheiroHex);
    v("saveName", saveName);
    v("dinheiroDiamondSprite", dinheiroDiamondSprite);
    v("dinheiroDiamondIcon", dinheiroDiamondIcon);
  }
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
  // Loads every wallet once per run.
  virtual void LoadMoney();
  void PayMoney();
};
