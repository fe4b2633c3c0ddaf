#pragma once
// The puzzle's animated screen: opening it refreshes the board.

#include "engine/core/Object.h"
#include "ui/MenuAnimation.h"

class PuzzleManager;

class PuzzleMenu : public MenuCharacterUpgrade {
 public:
  engine::Ref<PuzzleManager> _manager;

  void Open();
  void OpenReward();
  void Close() { CloseScreen(nullptr); }
  void Close(Action onClose) { CloseScreen(std::move(onClose)); }
};
