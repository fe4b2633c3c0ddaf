#include "economy/upgrades/AttributePlayer.h"

#include <cmath>
#include <cstdio>

#include "economy/LojaComponents.h"
#include "economy/adverts/AdvertisingManager.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace lg = engine::log;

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
  if (wallet && std::isfinite(price) && price >= 0 &&
      price <= static_cast<float>(wallet->dinheiroValue)) {
    wallet->Pagar(static_cast<int>(price), true);
    Upgrade();
    return true;
  }
  LojaComponents* loja = LojaComponents::Get();
  if (AdvertisingManager* offers = loja ? loja->_advertising.Get() : nullptr)
    offers->OpenSelection();
  return false;
}

void AttributePlayer::Upgrade() {
  ++currentUpgrade;
  const std::string key = Key();
  lg::Info(key);
  gameObject()->world().prefs().SetInt(key, currentUpgrade);
  lg::Info(key);
  UpgradePrice();
  FimDeUpgrade();
}

void AttributePlayer::UpdateUpgrade(int level) {
  currentUpgrade = level;
  UpgradePrice();
  FimDeUpgrade();
}

void AttributePlayer::UpgradePrice() {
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
