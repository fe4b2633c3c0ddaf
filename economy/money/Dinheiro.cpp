/*
 * Holds the wallets and carries out payments, payouts and the one-time gift. LoadMoney has to run
 * before any change, because a new balance is worked out from the one in memory and then written
 * over the saved one. Payments and payouts go through Save, which writes both keys in one group
 * and updates the held balances after it lands. The callbacks point at the wallet itself, so
 * dinheiroList must not be resized while a group is open.
 */
#include "economy/money/Dinheiro.h"

#include "economy/rewards/RewardWindow.h"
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
  // A negative balance is corrected in memory alone; the saved one is replaced at the wallet's
  // next change.
  if (saved < 0) lg::Warning(lg::Cat("money: the saved balance '", key, "' is below 0; read as 0"));
  return ClampAmount(saved);
}

}  // namespace

bool Dinheiro::Pagar(int value, bool updateHUD) {
  if (value < 0) {
    lg::Error(lg::Cat("money: a price of ", value, " ", dinheiroName, " is refused"));
    return false;
  }
  // With a bonus of 30, a main balance of 100 and a price of 50, bonus becomes −20, main drops to
  // 80 and the bonus ends at 0. A price above the total would leave both at 0 and still succeed,
  // hence CanPay beforehand.
  int64_t bonus = int64_t(Bonus()) - value;
  int64_t main = Main();
  if (bonus < 0) {
    main += bonus;  // the part the bonus did not cover
    bonus = 0;
  }
  return Save(main, bonus, updateHUD);
}

bool Dinheiro::Adicionar(int value, bool updateHUD) {
  if (value < 0) {
    lg::Error(lg::Cat("money: a payout of ", value, " ", dinheiroName, " adds nothing"));
    // The save goes ahead with 0 added, so the caller can still get true and a header refresh.
    value = 0;
  }
  return Save(int64_t(Main()) + value, Bonus(), updateHUD);
}

// Takes from the main balance alone: with 20 main and 50 bonus, a value of 30 leaves 0 and 50.
bool Dinheiro::PagarAposta(int value) {
  return Save(int64_t(Main()) - value, Bonus(), false);
}

bool Dinheiro::Save(int64_t main, int64_t bonus, bool updateHUD) {
  const Balances next{ClampAmount(main), ClampAmount(bonus)};
  const bool saved = landing_.Save(
      next,
      [this](engine::PreferenceStore& prefs, const Balances& b) {
        return prefs.SetInt(saveName, b.main) && prefs.SetInt(saveName + "B", b.bonus);
      },
      [this](Balances b) {
        dinheiroValue = b.main;
        // Both balances are set before the header refresh runs, so the text shows the new total.
        dinheiroBonus = b.bonus;
      },
      updateHUD ? std::function<void()>([this] { UpdateDinheiroHUD(); }) : nullptr);
  if (!saved)
    lg::Error(lg::Cat("money: the ", dinheiroName, " balance could not be saved; it stays ",
                      GetMoneyQuantity()));
  return saved;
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

bool Dinheiro::PagarDinheiroAcumulado() {
  if (!Adicionar(dinheiroAcumulado, false)) return false;
  dinheiroAcumulado = 0;
  return true;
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
    // Each match adds 1. The loop relies on the kinds being numbered from 0 without gaps and on
    // Advertsing being the last; a kind placed after it would go unchecked.
    for (const auto& d : dinheiroList) wallets += static_cast<int>(d.dinheiroType) == kind;
    if (wallets != 1)
      lg::Error(lg::Cat("money: kind ", kind, " has ", wallets,
                        wallets ? " wallets; the first is used" : " wallets; it pays nothing"));
  }
  for (auto& d : dinheiroList) d.GetDinheiro();
  loadMoney = true;
}

bool DinheiroManager::PayMoney() {
  auto group = engine::World::Current().prefs().Begin();
  for (auto& d : dinheiroList)
    if (!d.Adicionar(d.dinheiroAcumulado, false)) return false;
  // The gathered amounts are cleared only on landing, so a failed group leaves them to be paid by
  // a later call.
  group.OnLanded([this] {
    for (auto& d : dinheiroList) d.dinheiroAcumulado = 0;
  });
  return group.Commit();
}

// With 11 wallets this looks at positions 3 to 9; with four or fewer it looks at none and returns
// true. Writing i + 1 on the left keeps an empty list from wrapping the unsigned size. The bonus
// is not counted.
bool DinheiroManager::CheckAllSpheres() {
  for (size_t i = 3; i + 1 < dinheiroList.size(); ++i)
    if (dinheiroList[i].dinheiroValue == 0) return false;
  return true;
}

bool DinheiroManager::PayWithSpheres() {
  auto group = engine::World::Current().prefs().Begin();
  // Pagar does not refuse an empty wallet, so CheckAllSpheres has to be asked first. An early
  // return leaves the group uncommitted, and no sphere is taken.
  for (size_t i = 3; i + 1 < dinheiroList.size(); ++i)
    if (!dinheiroList[i].Pagar(1, false)) return false;
  return group.Commit();
}

void OnGameLoad::Start() {
  engine::PreferenceStore& prefs = Prefs();
  if (prefs.GetBool(data, false)) return;
  Dinheiro* wallet = dinheiroManager ? dinheiroManager->GetDinheiro(type) : nullptr;
  if (!wallet) {
    lg::Error("money: the one-time gift '" + data + "' has no wallet to pay into");
    // The flag is still unset here, so the gift stays due at a later start.
    return;
  }
  auto group = prefs.Begin();
  if (!wallet->Adicionar(value, false) || !prefs.SetBool(data, true) || !group.Commit()) {
    lg::Error("money: the one-time gift '" + data + "' could not be saved; it is offered again");
    return;
  }
  if (RewardWindow* window = rewardWindow.Get()) {
    window->ConfigureMoney(type, value, wallet->dinheiroName, nullptr);
    window->Open(true, nullptr);
  }
}
