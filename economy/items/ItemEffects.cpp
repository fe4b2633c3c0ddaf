/*
 * Applies a bar refill to the fighter and registers each effect kind under the name that selects
 * it when effect records are read.
 */
#include "economy/items/ItemEffects.h"

#include "engine/core/Json.h"

void ItemEffectBar::DoEffect(ItemEffectTarget& fighter) const {
  switch (type) {
    case BarType::HP:
      // Life is a fraction of the bar, so value counts half bars: 1 adds 0.5 and 2 adds 1.0. The
      // cast comes first because the integer division 1 / 2 would give 0.
      fighter.ExternalIncrease(static_cast<float>(value) / 2);
      break;
    case BarType::MP:
      fighter.IncreaseEnergy(static_cast<float>(value));
      break;
    case BarType::ST:
      fighter.IncreaseST(static_cast<float>(value));
      break;
  }
}

void RegisterItemEffects() {
  auto& kinds = engine::json::PolyRegistry<BaseItemEffect>::Get();
  kinds.Register<ItemEffectBar>("ItemEffectBar");
  kinds.Register<ItemEffectCondition>("ItemEffectCondition");
  kinds.Register<ItemEffectTeleport>("ItemEffectTeleport");
  kinds.Register<ItemEffectTransformation>("ItemEffectTransformation");
  kinds.Register<ItemEffectAttribute>("ItemEffectAttribute");
}
