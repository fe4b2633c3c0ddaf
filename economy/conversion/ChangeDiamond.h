#pragma once
// The conversion screen on the shared selection screen: one item per target kind (its id the
// kind's number), each showing what one conversion of the universal money gives ("xxx" in
// its description). Confirming converts once and stays open with the new totals in the money
// headers; when the universal money does not cover a conversion the screen closes and the
// advert offers open in its place.
//
// Items that name no whole kind number, or a kind the converter holds no usable pair for,
// are dropped (logged) by DropUnconvertible, which the screen's builder calls once the data
// is in, and again on every opening.

#include <string>
#include <vector>

#include "data/Money.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"
#include "ui/SelectionMenu.h"

class AdvertisingManager;
class DiamondConverter;

class ChangeDiamond : public engine::Component, public ISelection, public ISelectionMenu {
 public:
  engine::Ref<SelectionMenu> _selection;
  engine::Ref<DiamondConverter> _converter;
  engine::Ref<AdvertisingManager> _ads;
  std::vector<SelectionObject> selectionObject;
  TittleOptions options;
  int id = 51;
  int index = 0;

  void OpenSelection() override;
  void UpdateInterface() override;
  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void ChangeEvent(bool right) override;
  void SelectEvent() override;
  void BackEvent() override;

  void DropUnconvertible();
  // An amount as the description shows it: a whole amount without decimals.
  static std::string FormatAmount(float amount);
  // The kind an item's id names; false when the id is not a whole kind number.
  static bool TargetOf(const std::string& itemId, DinheiroType& type);
};
