#pragma once
// Browses the character lists on the shared selection screen: left and right step through
// the lists, wrapping at both ends, and the screen shows the current list's name, icon and
// size in the player's language (the catalogue's texts); confirm and back close the screen.

#include <memory>

#include "engine/core/Component.h"
#include "ui/Interfaces.h"

struct ConfiguracaoPelquin;
class SelectionMenu;

class CharacterSelectionMenu : public engine::Component, public ISelection, public ISelectionMenu {
 public:
  engine::Ref<SelectionMenu> _selection;
  TittleOptions options;
  int id = 1;
  int index = 0;  // the current list
  std::shared_ptr<const ConfiguracaoPelquin> configuration;

  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void OpenSelection() override;
  void UpdateInterface() override;
  void ChangeEvent(bool arg) override;
  void SelectEvent() override;
  void BackEvent() override;
};
