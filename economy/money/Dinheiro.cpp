#include "economy/money/Dinheiro.h"

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace lg = engine::log;

namespace {

engine::PreferenceStore& Prefs() {
  return engine::World::Current().prefs();
}

int LoadBalance(const std::string& key) {
  int saved = Prefs().GetInt(key, 0);
  if (saved < 0) lg::Warning(lg::Cat("money: the saved balance '", key, "' is below 0; read as 0"));
  return ClampAmount(saved);
}

}  // namespace

void Dinheiro::Pagar(int value, bool updateHUD) {
  if (value < 0) {
    lg::Error(lg::Cat("money: a price of ", value, " ", dinheiroName, " is refused"));
    return;
  }
  int64_t bonus = int64_t(dinheiroBonus) - value;
  int64_t main = dinheiroValue;
  if (bonus < 0) {
    main += bonus;  // the part the bonus did not cover
    bonus = 0;
  }
  dinheiroValue = ClampAmount(main);
  dinheiroBonus = ClampAmount(bonus);
  Prefs().SetInt(saveName, dinheiroValue);
  Prefs().SetInt(saveName + "B", dinheiroBonus);
  if (updateHUD) UpdateDinheiroHUD();
}

void Dinheiro::Adicionar(int value, bool updateHUD) {
  if (value < 0) {
    lg::Error(lg::Cat("money: a payout of ", value, " ", dinheiroName, " adds nothing"));
    value = 0;
  }
  dinheiroValue = AddAmounts(dinheiroValue, value);
  Prefs().SetInt(saveName, dinheiroValue);
  if (updateHUD) UpdateDinheiroHUD();
}

void Dinheiro::PagarAposta(int value) {
  dinheiroValue = AddAmounts(dinheiroValue, -int64_t(value));
  Prefs().SetInt(saveName, dinheiroValue);
}

void Dinheiro::GetDinheiro() {
  dinheiroValue = LoadBalance(saveName);
  GetMoneyBonus();
}

void Dinheiro::GetMoneyBonus() {
  dinheiroBonus = LoadBalance(saveName + "B");
}

void Dinheiro::UpdateDinheiroHUD() {
  if (engine::Text* text = dinheiroText.Get()) text->SetText(std::to_string(GetMoneyQuantity()));
}

void Dinheiro::UpdateDinheiroHUD(engine::Text* text) {
  dinheiroText = text;
  UpdateDinheiroHUD();
}

void Dinheiro::PagarDinheiroAcumulado() {
  Adicionar(dinheiroAcumulado, false);
  dinheiroAcumulado = 0;
}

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
  if (loadMoney) return;
  for (int kind = 0; kind <= static_cast<int>(DinheiroType::Advertsing); ++kind) {
    int wallets = 0;
    for (const auto& d : dinheiroList) wallets += static_cast<int>(d.dinheiroType) == kind;
    if (wallets != 1)
      lg::Error(lg::Cat("money: kind ", kind, " has ", wallets,
                        wallets ? " wallets; the first is used" : " wallets; it pays nothing"));
  }
  for (auto& d : dinheiroList) d.GetDinheiro();
  loadMoney = true;
}

void DinheiroManager::PayMoney() {
  for (auto& d : dinheiroList) d.PagarDinheiroAcumulado();
}

bool DinheiroManager::CheckAllSpheres() {
  for (size_t i = 3; i + 1 < dinheiroList.size(); ++i)
    if (dinheiroList[i].dinheiroValue == 0) return false;
  return true;
}

void DinheiroManager::PayWithSpheres() {
  for (size_t i = 3; i + 1 < dinheiroList.size(); ++i) dinheiroList[i].Pagar(1, false);
}

void OnGameLoad::Start() {
  engine::PreferenceStore& prefs = Prefs();
  if (prefs.GetBool(data, false)) return;
  Dinheiro* wallet = dinheiroManager ? dinheiroManager->GetDinheiro(type) : nullptr;
  if (!wallet) {
    lg::Error("money: the one-time gift '" + data + "' has no wallet to pay into");
    return;
  }
  wallet->Adicionar(value, false);
  prefs.SetBool(data, true);
}
