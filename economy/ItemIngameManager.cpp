/*
 * Empties the used items and puts the selection back to index 0.
 */
#include "economy/ItemIngameManager.h"

void ItemIngameManager::Reset() {
  usedItems.clear();
  currentIndex = 0;
}
