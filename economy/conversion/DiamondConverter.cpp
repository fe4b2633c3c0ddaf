/*
 * Looks up conversion rates in the table and moves money between two wallets. Each query goes
 * through Source and Target, which give the first match or null, and HasPair turns the two lookups
 * into one check that the others make before they use the entries. ConvertDiamond repeats the
 * checks of CanConvert itself, so it can be called without asking first.
 */
#include "economy/conversion/DiamondConverter.h"

#include "economy/money/Dinheiro.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "ui/NotSaved.h"

namespace lg = engine::log;

const DiamondConvertProperty* DiamondConverter::Source(DinheiroType type) const {
  for (const DiamondConvertProperty& p : convertList)
    if (p.type == type) return &p;
  return nullptr;
}

const DiamondConvertValue* DiamondConverter::Target(const DiamondConvertProperty& source,
                                                    DinheiroType toType) const {
  for (const DiamondConvertValue& v : source.value)
    if (v.type == toType) return &v;
  return nullptr;
}

bool DiamondConverter::HasPair(DinheiroType currentType, DinheiroType toType) const {
  const DiamondConvertProperty* source = Source(currentType);
  const DiamondConvertValue* target = source ? Target(*source, toType) : nullptr;
  return target && source->quantity > 0 && target->value > 0;
}

float DiamondConverter::GetConverterValue(DinheiroType currentType, DinheiroType toType) const {
  if (!HasPair(currentType, toType)) {
    lg::Error(lg::Cat("conversion: no usable pair from kind ", int(currentType), " to kind ",
                      int(toType)));
    return 0;
  }
  // HasPair has just found both entries, so neither lookup can give null here.
  return float(Target(*Source(currentType), toType)->value);
}

bool DiamondConverter::ValidateConverter(const Dinheiro& money) const {
  const DiamondConvertProperty* source = Source(money.dinheiroType);
  const int total = money.GetMoneyQuantity();
  // A total equal to the quantity is enough: with a quantity of 10, a wallet of 10 passes and one
  // of 9 does not. The test above 0 refuses an empty wallet even if the entry's quantity is 0.
  return source && total > 0 && total >= source->quantity;
}

bool DiamondConverter::CanConvert(DinheiroType currentType, DinheiroType toType) const {
  if (!HasPair(currentType, toType)) return false;
  const Dinheiro* source = dinheiroManager ? dinheiroManager->GetDinheiro(currentType) : nullptr;
  const Dinheiro* target = dinheiroManager ? dinheiroManager->GetDinheiro(toType) : nullptr;
  // The target wallet is required too, because a payment without a place to put the result must
  // not start.
  return source && target && ValidateConverter(*source);
}

bool DiamondConverter::ConvertDiamond(DinheiroType currentType, DinheiroType toType) {
  if (!HasPair(currentType, toType)) {
    lg::Error(lg::Cat("conversion: refused, no usable pair from kind ", int(currentType),
                      " to kind ", int(toType)));
    return false;
  }
  Dinheiro* source = dinheiroManager ? dinheiroManager->GetDinheiro(currentType) : nullptr;
  Dinheiro* target = dinheiroManager ? dinheiroManager->GetDinheiro(toType) : nullptr;
  if (!source || !target) {
    lg::Error("conversion: refused, a wallet of the pair is missing");
    return false;
  }
  // Too little money is refused silently, while a missing pair or wallet is logged.
  if (!ValidateConverter(*source)) return false;
  const DiamondConvertProperty& property = *Source(currentType);
  auto group = engine::World::Current().prefs().Begin();
  // The order matters: the payment comes first, the credit only if it succeeded, and the commit
  // only after both. When any of the three fails, the group is left uncommitted and the player is
  // told.
  if (source->Pagar(property.quantity, true) &&
      target->Adicionar(Target(property, toType)->value, true) && group.Commit())
    return true;
  ShowNotSaved();
  return false;
}
