#pragma once
// A control that switches the character store to another character list.

#include <memory>

#include "engine/core/Component.h"

struct ConfiguracaoPelquin;
class ICharacterStore;

class CharacterSelection : public engine::Component {
 public:
  engine::Ref<engine::Component> store;  // implements ICharacterStore
  std::shared_ptr<const ConfiguracaoPelquin> configuration;

  // The store browses list index of the configuration; an index outside the lists is logged
  // and changes nothing.
  void ChangeCharacterList(int index);
};
