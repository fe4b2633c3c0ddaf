#pragma once
// The store's attribute panel: one text per attribute tab, "Power: ", "Defense: ", "Energy: "
// or "Speed: " followed by the shown form's value. Each call starts again from the plain
// values, so nothing of the previous form stays on a tab.

#include <string>
#include <vector>

#include "data/Techniques.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

struct Character;
class UpgradeData;

struct AttributeTab {
  std::string name;  // an editor label
  AttributeType type = AttributeType::power;
  engine::Ref<engine::Text> text_attribute;
};

class StoreAttributesUI : public engine::Component {
 public:
  std::vector<AttributeTab> attributeUIData;

  // The plain values of character on every tab.
  void Configure(const Character& character);
  // The plain values, each followed by the bonus of the store's upgrade levels of its
  // attribute (" + " and the bonus in red); no levels leave the plain values.
  void Configure(const Character& character, const std::vector<UpgradeData>& upgradeData);
  // A float in its shortest general decimal form: 1.5, 12.
  static std::string FormatValue(float value);
};
