/*
 * Fills the attribute tabs with a form's values as text. The overload with upgrades first runs the
 * plain one, which replaces each wired text, and then appends the bonuses to what it finds there.
 * That order keeps repeated calls from piling up old bonuses. Tabs without a text are skipped in
 * both passes.
 */
#include "economy/store/StoreAttributesUI.h"

#include <cstdio>

#include "data/Roster.h"
#include "economy/upgrades/StoreUpgradeUI.h"
#include "engine/ui/Text.h"
#include "ui/UiSupport.h"

std::string StoreAttributesUI::FormatValue(float value) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros: 12.0 gives "12", 1.5 gives "1.5",
  // and 1000000 turns to exponent form.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

void StoreAttributesUI::Configure(const Character& character) {
  for (AttributeTab& tab : attributeUIData) {
    if (!tab.text_attribute) continue;
    switch (tab.type) {
      case AttributeType::power:
        tab.text_attribute->SetText(Hooks().Translate("Power: ") +
                                    FormatValue(character._characterDamage));
        break;
      case AttributeType::defense:
        tab.text_attribute->SetText(Hooks().Translate("Defense: ") +
                                    FormatValue(character._characterDefesa));
        break;
      case AttributeType::energy:
        tab.text_attribute->SetText(Hooks().Translate("Energy: ") +
                                    FormatValue(character._energyRate));
        break;
      case AttributeType::speed:
        tab.text_attribute->SetText(Hooks().Translate("Speed: ") +
                                    FormatValue(character._moveSpeed));
        break;
    }
  }
}

void StoreAttributesUI::Configure(const Character& character,
                                  const std::vector<UpgradeData>& upgradeData) {
  Configure(character);
  for (AttributeTab& tab : attributeUIData) {
    if (!tab.text_attribute) continue;
    // Each matching entry adds its own part: a factor of 0.5 at level 3 appends " + 1.5" in red,
    // and two entries of one type show two parts.
    for (const UpgradeData& data : upgradeData)
      if (data.Property.type == tab.type)
        tab.text_attribute->SetText(
            tab.text_attribute->text() + " + <color=red>" +
            FormatValue(data.Property.upgradeFactor * static_cast<float>(data.Upgrade)) +
            "</color>");
  }
}
