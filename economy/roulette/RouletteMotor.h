#pragma once
// The lucky wheel's spinning display: a highlight that steps from slot to slot, each step
// slower than the last, and stops on the slot of a ticket drawn from the wheel's weights.
//
// A spin has two phases. The first steps initialWhirls times round the slots (from slot 0 on
// the first spin of an opening, else on from where the last spin stopped); the second steps
// from slot 0 to the drawn ticket's slot. One second after it stops, onReward gets the ticket.
// While spinning, a second start is ignored.
#include <functional>
#include <vector>

#include "economy/roulette/Roulette.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class RouletteSlot;

class RouletteMotor : public engine::Component {
 public:
  using RewardEvent = std::function<void(const RoulettePrize& ticket)>;

  struct UI {
    engine::Ref<engine::Image> reward_image;
    engine::Ref<engine::Text> reward_tittle_text;
    std::vector<engine::Ref<RouletteSlot>> slot;
    engine::Ref<RouletteSlot> lastSlot;

    int SlotCount() const { return static_cast<int>(slot.size()); }
    // The first prize in the description area and every slot's icon and chance.
    void UpdatePrize(const std::vector<RoulettePrize>& prizes);
    void UpdatePrizeIcons(const std::vector<RoulettePrize>& prizes);
    void UpdatePrizeDesc(const RoulettePrize& prize);
    // Dims the highlighted slot and highlights index.
    void SelectSlot(int index);
    void ActiveSlot(int index) { SelectSlot(index); }
    void ResetLastSlot();
    static int GetTotalObjects(const std::vector<RoulettePrize>& prizes);
  };

  UI ui;
  std::vector<RoulettePrize> roulletPrize;  // the tickets: value is the slot index
  std::vector<RoulettePrize> prizeData;     // the prizes in slot order
  bool initialized = false;                 // a spin has run since the window last closed
  int currentWhirl = 0;
  int _currentInitialWhirls = 0;
  float startDelay = 0.1f;
  float decreaseRate = 0.1f;
  float targetDelay = 0;
  bool spinning = false;
  int initialWhirls = 2;
  int lastIndex = 0;
  int nextIndex = 0;
  int lastRoulletId = -1;
  RewardEvent onReward;
  int drawnTicket = -1;  // the ticket drawn for the next spin, -1 for a draw at its end

  // Lays the wheel's prizes out in a fresh shuffled order and makes the tickets of it.
  void Configure(int id, const std::vector<RoulettePrize>& prizes, RewardEvent callback);
  // Draws the ticket the next spin stops on (-1 without tickets); the spin only shows it.
  int DrawTicket();
  // Shows a wheel's prizes in registration order (the selection display).
  void ConfigureUI(int id, const std::vector<RoulettePrize>& prizes);
  void StartRoulette();
  void Reset();
  bool Spinning() const { return spinning; }
  void OnFinish(int prizeIndex);
  void FindNextIndex() { nextIndex = lastIndex; }

 private:
  engine::Routine FirstPhase();
  engine::Routine SecondPhase();
  engine::Routine RewardRoutine(int ticket);
  // Highlights slot s and shows its prize.
  void Step(int s);
};
