#pragma once
// The content-creator list on the shared browse screen: one creator at a time, and the chosen
// creator's link opened in the desktop's browser (only http and https links; the page opener
// refuses anything else). The description's "xxx" is the creator's English name.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"
#include "ui/SelectionMenu.h"

class LinkManager;

class YoutuberSelection : public engine::Component, public ISelection, public ISelectionMenu {
 public:
  engine::Ref<SelectionMenu> _selection;
  engine::Ref<LinkManager> _link;
  std::vector<SelectionObject> selectionObject;
  TittleOptions options;
  int id = 25;
  int index = 0;

  void OpenSelection() override;
  void UpdateInterface() override;
  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void ChangeEvent(bool right) override;
  void SelectEvent() override;
  void BackEvent() override;
};
