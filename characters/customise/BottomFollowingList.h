#pragma once
// A recycling list that follows its end: an item appended while the list was scrolled to its
// end (within 0.05 of it) scrolls it there again on OnForceBottom. The aura and nickname
// colour lists are of this kind.

#include "engine/ui/ScrollRect.h"
#include "ui/PooledScrollRect.h"

template <class T, class E>
class BottomFollowingList : public PooledScrollRect<T, E> {
 public:
  bool onBottom = false;  // the list was at its end when the last item was appended

  void Insert(const T& item) override {
    onBottom = this->_scrollRect && this->_scrollRect->verticalNormalizedPosition() <= 0.05f;
    this->elementData.push_back(item);
    this->UpdateElements();
  }
  void OnForceBottom() override {
    if (!onBottom) return;
    this->ForceBottom();
    this->UpdateElements();
  }
};
