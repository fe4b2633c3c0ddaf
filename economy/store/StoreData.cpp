/*
 * Turns the configured information items into the records of the selection screen, in the same
 * order, loading each icon from its path; an empty path leaves the icon null.
 */
#include "economy/store/StoreData.h"

#include "ui/UiSupport.h"

std::vector<SelectionObject> StoreData::InformationObjects() const {
  std::vector<SelectionObject> out;
  for (const StoreInformationItem& item : information) {
    SelectionObject o;
    o.id = item.id;
    o.icon = item.icon.empty() ? nullptr : LoadSprite(item.icon);
    o.tittle = item.tittle;
    o.description = item.description;
    out.push_back(std::move(o));
  }
  return out;
}
