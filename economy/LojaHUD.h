#pragma once
// The store's money header: text i shows the total of the wallet at position i of the money
// list, and every later payment that refreshes writes its new total there. The texts belong
// to the store scene: when the header goes with its scene, every wallet it attached lets its
// text go, so no later payout writes to the store's texts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class DinheiroManager;

class LojaHUD : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Text>> diamanteText;
  engine::Ref<DinheiroManager> dinheiroManager;

  // Attaches each text to its wallet and writes the totals; extra texts stay as they are.
  void UpdateGUI();
  void OnDestroy() override;
};
