/*
 * Lays prizes out over the slots, draws a ticket and moves the highlight to its slot. Configure
 * must come first, since it builds the ticket list that DrawTicket and the spin index into.
 * StartRoulette then runs FirstPhase, SecondPhase and RewardRoutine, each starting the next, with
 * targetDelay carried from the first phase into the second so that the wheel keeps slowing down.
 * The UI part only shows prizes and remembers the lit slot.
 */
#include "economy/roulette/RouletteMotor.h"

#include <algorithm>

#include "economy/roulette/RouletteSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

namespace {
SpritePtr PrizeIcon(const RoulettePrize& p) {
  return p.prize ? LoadSprite(p.prize->resourcePath) : nullptr;
}
}  // namespace

// ---- UI

void RouletteMotor::UI::UpdatePrize(const std::vector<RoulettePrize>& prizes) {
  if (!prizes.empty()) UpdatePrizeDesc(prizes.front());
  UpdatePrizeIcons(prizes);
}

void RouletteMotor::UI::UpdatePrizeIcons(const std::vector<RoulettePrize>& prizes) {
  const int total = GetTotalObjects(prizes);
  for (size_t i = 0; i < slot.size() && i < prizes.size(); ++i)
    if (slot[i]) slot[i]->Init(PrizeIcon(prizes[i]), roulette::Share(prizes[i].value, total));
}

void RouletteMotor::UI::UpdatePrizeDesc(const RoulettePrize& prize) {
  if (reward_image) {
    SpritePtr icon = PrizeIcon(prize);
    reward_image->SetSprite(icon);
    // An image without a sprite is made fully transparent.
    reward_image->color.a = icon ? 1.f : 0.f;
  }
  if (reward_tittle_text) {
    reward_tittle_text->richText = false;
    reward_tittle_text->SetText(prize.prize ? prize.prize->Description() : std::string());
  }
}

void RouletteMotor::UI::SelectSlot(int index) {
  // The old slot is dimmed before the range check, so an index outside the slots leaves none lit.
  ResetLastSlot();
  if (index < 0 || index >= SlotCount()) return;
  lastSlot = slot[size_t(index)];
  if (lastSlot) lastSlot->Enable();
}

void RouletteMotor::UI::ResetLastSlot() {
  if (lastSlot) lastSlot->Disable();
}

int RouletteMotor::UI::GetTotalObjects(const std::vector<RoulettePrize>& prizes) {
  int total = 0;
  // Negative weights count as 0, matching Configure, which makes no tickets for them.
  for (const auto& p : prizes) total += std::max(p.value, 0);
  return total;
}

// ---- motor

void RouletteMotor::Configure(int /*id*/, const std::vector<RoulettePrize>& prizes,
                              RewardEvent callback) {
  onReward = std::move(callback);
  roulletPrize.clear();
  prizeData = prizes;
  // The shuffle must come before the tickets are made, because each ticket stores its prize's
  // place in the shuffled order. A prize of weight 2 that lands in slot 3 becomes two tickets of
  // value 3, and a prize of weight 0 keeps its slot but gets no ticket.
  engine::Random::Shuffle(prizeData);
  for (size_t j = 0; j < prizeData.size(); ++j)
    for (int k = 0; k < prizeData[j].value; ++k)
      roulletPrize.push_back({prizeData[j].prize, static_cast<int>(j)});
  ui.UpdatePrizeIcons(prizeData);
}

void RouletteMotor::ConfigureUI(int id, const std::vector<RoulettePrize>& prizes) {
  lastRoulletId = id;
  ui.UpdatePrize(prizes);
}

void RouletteMotor::StartRoulette() {
  if (spinning) return;
  if (roulletPrize.empty() || ui.SlotCount() == 0) {
    lg::Error("lucky wheel: a wheel without tickets or slots does not spin");
    return;
  }
  spinning = true;
  StartRoutine(FirstPhase(), "RouletteFirstPhase");
}

void RouletteMotor::Reset() {
  lastIndex = 0;
  nextIndex = 0;
  roulletPrize.clear();
  prizeData.clear();
  ui.ResetLastSlot();
}

void RouletteMotor::Step(int s) {
  ui.SelectSlot(s);
  if (s >= 0 && static_cast<size_t>(s) < prizeData.size()) ui.UpdatePrizeDesc(prizeData[size_t(s)]);
}

engine::Routine RouletteMotor::FirstPhase() {
  const int slots = ui.SlotCount();
  const int steps = initialWhirls * slots;
  int s = 0;
  _currentInitialWhirls = 0;
  if (!initialized) {
    initialized = true;
  } else {
    // A later spin goes on from the last stop and counts the slots before it as done. With 6
    // slots, 2 whirls and lastIndex 4 it takes 12 - 4 = 8 steps, over slots 4, 5, 0, 1, 2, 3, 4,
    // 5. It ends on the last slot, so the second phase goes on naturally from slot 0.
    s = lastIndex % slots;
    _currentInitialWhirls = lastIndex;
  }
  targetDelay = startDelay;
  while (_currentInitialWhirls < steps) {
    co_await engine::WaitForSeconds{targetDelay};
    // The wait grows with each step: at the default values 0.1 s, 0.2 s, 0.3 s and so on.
    targetDelay += decreaseRate;
    ++_currentInitialWhirls;
    Step(s);
    s = (s + 1) % slots;
    co_await engine::NextFrame{};
  }
  _currentInitialWhirls = 0;
  StartRoutine(SecondPhase(), "RouletteSecondPhase");
}

int RouletteMotor::DrawTicket() {
  drawnTicket =
      roulletPrize.empty() ? -1 : engine::Random::Range(0, static_cast<int>(roulletPrize.size()));
  return drawnTicket;
}

engine::Routine RouletteMotor::SecondPhase() {
  // Uses the ticket drawn beforehand, whose prize the manager has already granted, and draws one
  // here only when there is none.
  const int ticket = drawnTicket >= 0 && static_cast<size_t>(drawnTicket) < roulletPrize.size()
                         ? drawnTicket
                         : engine::Random::Range(0, static_cast<int>(roulletPrize.size()));
  // Cleared so that the next spin does not reuse this draw.
  drawnTicket = -1;
  const int target = roulletPrize[size_t(ticket)].value;
  currentWhirl = 0;
  int s = 0;
  // The bound is inclusive: a target of 3 takes four steps, over slots 0, 1, 2 and 3, and stops on
  // the target.
  while (currentWhirl <= target) {
    co_await engine::WaitForSeconds{targetDelay};
    targetDelay += decreaseRate;
    ++currentWhirl;
    Step(s);
    ++s;
  }
  currentWhirl = 0;
  // The motor counts as stopped from here, one second before onReward runs.
  spinning = false;
  lastIndex = target;
  StartRoutine(RewardRoutine(ticket), "RouletteReward");
}

void RouletteMotor::OnFinish(int prizeIndex) {
  spinning = false;
  StartRoutine(RewardRoutine(prizeIndex), "RouletteReward");
}

engine::Routine RouletteMotor::RewardRoutine(int ticket) {
  co_await engine::WaitForSeconds{1.f};
  // Checked after the wait, because Reset or Configure may have changed the ticket list meanwhile.
  if (ticket < 0 || static_cast<size_t>(ticket) >= roulletPrize.size()) {
    lg::Error(lg::Cat("lucky wheel: no ticket ", ticket));
    co_return;
  }
  // A copy, so the callback may configure the motor again without invalidating the ticket it was
  // given.
  RoulettePrize won = roulletPrize[size_t(ticket)];
  if (onReward) onReward(won);
}
