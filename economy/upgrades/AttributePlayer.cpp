/*
 * Sells and shows the levels of one attribute. TryUpgrade charges the wallet and stores the next
 * level, while Upgrade stores it without charging; both then pass it to UpdateUpgrade, which sets
 * currentUpgrade and refreshes the price text and the button. The saved key uses the ids from
 * SetCharacterProps, so set those before saving a level.
 */
#include "economy/upgrades/AttributePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "economy/LojaComponents.h"
#include "economy/adverts/AdvertisingManager.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/NotSaved.h"

namespace lg = engine::log;

// Changes only which key is used; currentUpgrade keeps its value until UpdateUpgrade is called
// with the new form's level.
void AttributePlayer::SetCharacterProps(int character, int alternative) {
  characterID = character;
  alternativeID = alternative;
}

std::string AttributePlayer::Key() const {
  return upgradeName + std::to_string(characterID) + std::to_string(alternativeID);
}

bool AttributePlayer::TryUpgrade() {
  if (!PodeUpgrade()) return false;
  Dinheiro* wallet = dinheiroManager ? dinheiroManager->GetDinheiro(dinheiroName) : nullptr;
  // A NaN or infinite price is turned away here because casting it to int below would be
  // undefined; it ends at the offers, like a price that is too high.
  if (wallet && std::isfinite(price) && price >= 0 &&
      price <= static_cast<float>(wallet->dinheiroValue)) {
    engine::PreferenceStore& prefs = gameObject()->world().prefs();
    auto group = prefs.Begin();
    // The chain stops at the first failure, so a refused payment writes no level, and
    // currentUpgrade moves only after the commit.
    if (!wallet->Pagar(static_cast<int>(price), true) || !prefs.SetInt(Key(), currentUpgrade + 1) ||
        !group.Commit()) {
      ShowNotSaved();
      return false;
    }
    UpdateUpgrade(currentUpgrade + 1);
    return true;
  }
  LojaComponents* loja = LojaComponents::Get();
  if (AdvertisingManager* offers = loja ? loja->_advertising.Get() : nullptr)
    offers->OpenSelection();
  return false;
}

bool AttributePlayer::Upgrade() {
  const std::string key = Key();
  lg::Info(key);
  if (!gameObject()->world().prefs().SetInt(key, currentUpgrade + 1)) return false;
  UpdateUpgrade(currentUpgrade + 1);
  return true;
}

void AttributePlayer::UpdateUpgrade(int level) {
  // A level of 13 is held at 10 and one of -2 at 0.
  const int held = std::clamp(level, 0, kMaxUpgrade);
  if (held != level) {
    lg::Warning(lg::Cat("upgrade panel: the saved level ", level, " under '", Key(),
                        "' is out of range; rewritten as ", held));
    gameObject()->world().prefs().SetInt(Key(), held);
  }
  currentUpgrade = held;
  UpgradePrice();
  FimDeUpgrade();
}

void AttributePlayer::UpgradePrice() {
  // With defaultPrice 50 and level 3 the next level costs 200.
  price = defaultPrice * static_cast<float>(currentUpgrade + 1);
  if (!upgradePrice) return;
  if (currentUpgrade > kMaxUpgrade - 1) return upgradePrice->SetText(std::string());
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(price));
  upgradePrice->SetText(buffer);
}

void AttributePlayer::FimDeUpgrade() {
  if (buttonUpgrade) buttonUpgrade->SetInteractable(PodeUpgrade());
}
