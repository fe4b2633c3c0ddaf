/*
 * Keeps each wallet's main and bonus balances in memory and writes a changed balance to the
 * preference store at once. Spending drains the bonus before the main balance, while earnings and
 * bets touch only the main one. Accumulated money stays unsaved until PayMoney books it. LoadMoney
 * should run before any payment, since a change saves the balance held in memory over the stored
 * one.
 */
#include "economy/Dinheiro.h"

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace lg = engine::log;

namespace {
engine::PreferenceStore& Prefs() {
  return engine::World::Current().prefs();
}
}  // namespace

// With bonus 30 and main 100, paying 50 takes the bonus to -20; that shortfall lowers main to 80
// and the bonus returns to 0. Whether the total covers the price is not tested here.
void Dinheiro::Pagar(int value, bool updateHUD) {
  dinheiroBonus = AddAmounts(dinheiroBonus, -int64_t(value));
  if (dinheiroBonus < 0) {
    dinheiroValue = AddAmounts(dinheiroValue, dinheiroBonus);
    dinheiroBonus = 0;
  }
  Prefs().SetInt(saveName, dinheiroValue);
  Prefs().SetInt(saveName + "B", dinheiroBonus);
  if (updateHUD) UpdateDinheiroHUD();
}

void Dinheiro::Adicionar(int value, bool updateHUD) {
  dinheiroValue = AddAmounts(dinheiroValue, value);
  Prefs().SetInt(saveName, dinheiroValue);
  if (updateHUD) UpdateDinheiroHUD();
}

// Leaves the bonus alone and does not refresh the header, which keeps the old total until the next
// update.
void Dinheiro::PagarAposta(int value) {
  dinheiroValue = AddAmounts(dinheiroValue, -int64_t(value));
  Prefs().SetInt(saveName, dinheiroValue);
}

void Dinheiro::GetDinheiro() {
  dinheiroValue = Prefs().GetInt(saveName, 0);
  GetMoneyBonus();
}

void Dinheiro::GetMoneyBonus() {
  dinheiroBonus = Prefs().GetInt(saveName + "B", 0);
}

void Dinheiro::UpdateDinheiroHUD() {
  if (dinheiroText) dinheiroText(std::to_string(GetMoneyQuantity()));
}

void Dinheiro::UpdateDinheiroHUD(std::function<void(const std::string&)> text) {
  dinheiroText = std::move(text);
  UpdateDinheiroHUD();
}

// Zeroing the sum afterwards keeps a second call from paying it again.
void Dinheiro::PagarDinheiroAcumulado() {
  Adicionar(dinheiroAcumulado, false);
  dinheiroAcumulado = 0;
}

// The pointer leads into dinheiroList, so it holds only until that list is resized or replaced.
Dinheiro* DinheiroManager::GetDinheiro(DinheiroType type) {
  for (auto& d : dinheiroList)
    if (d.dinheiroType == type) return &d;
  lg::Error(lg::Cat("no wallet of money kind ", static_cast<int>(type)));
  return nullptr;
}

Dinheiro* DinheiroManager::GetDinheiro(const std::string& dinheiroName) {
  lg::Info(dinheiroName);
  for (auto& d : dinheiroList)
    if (d.dinheiroName == dinheiroName) return &d;
  lg::Error(lg::Cat("no wallet named '", dinheiroName, "'"));
  return nullptr;
}

Dinheiro* DinheiroManager::GetDinheiro(int dinheiroID) {
  if (dinheiroID < 0 || static_cast<size_t>(dinheiroID) >= dinheiroList.size()) {
    lg::Error(lg::Cat("no wallet at position ", dinheiroID));
    return nullptr;
  }
  return &dinheiroList[dinheiroID];
}

void DinheiroManager::AdicionarDinheiro(const std::string& dinheiroName, int value) {
  if (Dinheiro* d = GetDinheiro(dinheiroName)) d->Adicionar(value, true);
}

void DinheiroManager::LoadMoney() {
  // Wallets put in the list after the first load are not read by later calls.
  if (loadMoney) return;
  for (auto& d : dinheiroList) d.GetDinheiro();
  loadMoney = true;
}

void DinheiroManager::PayMoney() {
  for (auto& d : dinheiroList) d.PagarDinheiroAcumulado();
}
