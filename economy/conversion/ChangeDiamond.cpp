/*
 * Runs the conversion screen: it steps through the target kinds, shows the rate of the selected
 * one and converts on confirmation. Item ids are turned into money kinds by TargetOf, and the
 * rates and the conversion itself come from the converter. OpenSelection filters the items before
 * anything is shown, so the index the other methods use points at an entry whenever the list is
 * not empty.
 */
#include "economy/conversion/ChangeDiamond.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "economy/adverts/AdvertisingManager.h"
#include "economy/conversion/DiamondConverter.h"
#include "engine/core/Log.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

bool ChangeDiamond::TargetOf(const std::string& itemId, DinheiroType& type) {
  int value = 0;
  const char* end = itemId.data() + itemId.size();
  auto [at, error] = std::from_chars(itemId.data(), end, value);
  // The whole id has to be consumed: "2x" stops before the end and is refused, as is an empty id.
  // On a false return type is left untouched.
  if (itemId.empty() || error != std::errc() || at != end) return false;
  if (value < int(DinheiroType::Amarelo) || value > int(DinheiroType::Advertsing)) return false;
  type = DinheiroType(value);
  return true;
}

std::string ChangeDiamond::FormatAmount(float amount) {
  // The bound keeps the cast within range. An amount of 50 gives "50", while 2.5 falls through to
  // "%g" and gives "2.5".
  if (std::isfinite(amount) && amount == std::floor(amount) && std::fabs(amount) < 2e9f)
    return std::to_string(static_cast<long long>(amount));
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(amount));
  return text;
}

void ChangeDiamond::DropUnconvertible() {
  std::erase_if(selectionObject, [this](const SelectionObject& item) {
    DinheiroType target{};
    if (!TargetOf(item.id, target)) {
      lg::Error("conversion: the item \"" + item.id + "\" names no money kind; it is left out");
      return true;
    }
    if (!_converter || !_converter->HasPair(DinheiroType::Universal, target)) {
      lg::Error("conversion: no usable rate for the item \"" + item.id + "\"; it is left out");
      return true;
    }
    return false;
  });
  // Erasing items can leave index past the end, so it goes back to the first item; an index still
  // in range is kept, though it may now name another item.
  if (index < 0 || size_t(index) >= selectionObject.size()) index = 0;
}

void ChangeDiamond::OpenSelection() {
  if (!_selection) return lg::Error("conversion: no selection screen");
  DropUnconvertible();
  if (selectionObject.empty()) return lg::Error("conversion: nothing can be converted");
  _selection->OpenSelection(this);
  UpdateInterface();
}

void ChangeDiamond::UpdateInterface() {
  if (!_selection || selectionObject.empty()) return;
  const SelectionObject& item = selectionObject[size_t(index)];
  _selection->UpdateInterface(item);
  DinheiroType target{};
  if (_converter && TargetOf(item.id, target)) {
    const float amount = _converter->GetConverterValue(DinheiroType::Universal, target);
    _selection->SetDescription(item.description.GetOptions(FormatAmount(amount)));
  }
  _selection->SetMoneyInfo(nullptr);
  _selection->SetValue(nullptr);
  _selection->SetButtonText(Hooks().Translate("Convert"));
}

void ChangeDiamond::ChangeEvent(bool right) {
  index = StepIndex(index, right, int(selectionObject.size()));
  UpdateInterface();
}

void ChangeDiamond::SelectEvent() {
  if (selectionObject.empty() || !_converter) return;
  DinheiroType target{};
  if (!TargetOf(selectionObject[size_t(index)].id, target)) return;
  // Asking first separates a conversion that cannot go ahead, which leads to the adverts, from one
  // that fails while saving, which the converter reports itself.
  if (_converter->CanConvert(DinheiroType::Universal, target)) {
    _converter->ConvertDiamond(DinheiroType::Universal, target);
    return;
  }
  // The callback holds its own reference to the adverts, so it does not need this component when
  // the close finishes.
  engine::Ref<AdvertisingManager> ads = _ads;
  auto offer = [ads] {
    if (ads) ads->OpenSelection();
  };
  if (_selection)
    _selection->Close(offer);
  else
    offer();
}

void ChangeDiamond::BackEvent() {
  if (_selection) _selection->Close(nullptr);
}
