/*
 * Runs the wheel window from the backend request to the prize. Open asks for the wheel list behind
 * a notice, BuildWheels turns it into dynamicWheels, and Initialize fills the chooser and selects
 * the first wheel. Spin asks for a rewarded advert, whose callback runs ExecuteSpin: it lays out
 * the tickets, draws one, grants its prize and only then starts the motor. The motor's callback
 * reaches OnReward, which unlocks the controls and swaps this window for the reward window.
 * Callbacks hold a Ref to the manager and check it, since it may be gone when they run.
 */
#include "economy/roulette/RouletteManager.h"

#include "characters/selection/CharacterListControl.h"
#include "core/backend/DBControllers.h"
#include "core/backend/DBRecords.h"
#include "economy/adverts/Propaganda.h"
#include "economy/rewards/RewardWindow.h"
#include "economy/roulette/RouletteMotor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "ui/FlexibleWindow.h"
#include "ui/NotSaved.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

void RouletteManager::Open() {
  Hooks().PlayButtonSound();
  // The wheels of the last opening are dropped at once, so a failed request leaves none to spin.
  dynamicWheels.clear();
  index = 0;
  engine::Ref<RouletteManager> self(this);
  auto request = [self] {
    if (!self) return;
    DBGenericsController* generics =
        self->_generics ? self->_generics.Get() : DBGenericsController::Instance();
    // Runs the next step once the notice has closed, or directly when there is no notice window,
    // so that the step is not lost.
    auto closeNotice = [self](Action then) {
      if (self && self->_flexible)
        self->_flexible->ExternalClose(std::move(then));
      else if (then)
        then();
    };
    auto failed = [self, closeNotice](const DBRequestError&) {
      lg::Error("lucky wheel: the wheel list could not be read");
      closeNotice(nullptr);
    };
    // A missing controller takes the same path as a failed request, so the notice closes here too.
    if (!generics) return failed(DBRequestError());
    generics->RequestLuckyWheel(
        [self, closeNotice](const std::vector<DBLuckyWheel>& list) {
          if (!self) return;
          self->BuildWheels(list);
          // The wheels are built first, then the notice closes, then the window opens, and
          // Initialize runs last, from the opening's callback.
          closeNotice([self] {
            if (self)
              self->ExternalOpen([self] {
                if (self) self->Initialize();
              });
          });
        },
        failed);
  };
  if (_flexible)
    _flexible->RequestNotice(Hooks().Localise("loading"), Hooks().Localise("synchonizeMessage"),
                             nullptr, request);
  else
    request();
}

void RouletteManager::BuildWheels(const std::vector<DBLuckyWheel>& list) {
  dynamicWheels.clear();
  if (list.size() > roulette::kMaxWheels) {
    lg::Error(lg::Cat("lucky wheel: the backend named ", list.size(), " wheels, past the ",
                      roulette::kMaxWheels, " a list may have; none is shown"));
    return;
  }
  std::vector<int> named;
  for (const DBLuckyWheel& entry : list) {
    if (std::find(named.begin(), named.end(), entry.wheelId) != named.end()) {
      lg::Warning(lg::Cat("lucky wheel: wheel ", entry.wheelId, " named again; left out"));
      continue;
    }
    // The id is recorded before the wheel is built, so a repeat of an entry that yielded no wheel
    // is skipped as well. For the ids 3, 5, 3 the first 3 counts and the last is left out.
    named.push_back(entry.wheelId);
    if (auto wheel =
            roulette::BuildWheel(entry.probability, entry.wheelId, dynamicRewards, defaultRewards))
      dynamicWheels.push_back(std::move(*wheel));
  }
}

void RouletteManager::Initialize() {
  if (_motor) {
    _motor->Reset();
    // Forgetting the last wheel shown makes OnSelect(0) below redraw the slots. Index 0 may now
    // stand for another wheel, and the check in OnSelect would otherwise skip it.
    _motor->lastRoulletId = -1;
  }
  const bool any = !dynamicWheels.empty();
  if (emptyText) SetShown(emptyText.Get(), !any);
  if (roullete_button)
    roullete_button->SetInteractable(any && _propaganda && _propaganda->IsRewardLoaded());
  if (_scrollMotor) {
    SetShown(_scrollMotor.Get(), any);
    if (any) {
      std::vector<CharacterData> entries;
      for (const auto& w : dynamicWheels)
        entries.emplace_back(w.LuckyWheelPrize.name, LoadSprite(w.LuckyWheelPrize.iconPath));
      // The chooser gets its boxes and the select callback once; later openings only replace the
      // entries. The flag is copied from the chooser, so an Init that did not take is tried again
      // at the next opening.
      if (!initialized) {
        engine::Ref<RouletteManager> self(this);
        _scrollMotor->Init(std::move(entries), [self](int i) {
          if (self) self->OnSelect(i);
        });
        initialized = _scrollMotor->initialized;
      } else {
        _scrollMotor->UpdateElementData(std::move(entries));
      }
    }
  }
  if (!any) {
    lg::Warning("lucky wheel: the backend named no wheel this client knows");
    return;
  }
  // Selects the first wheel directly, so index and the slots agree with the new list even if the
  // chooser reports nothing.
  OnSelect(0);
}

void RouletteManager::OnSelect(int i) {
  if (i < 0 || static_cast<size_t>(i) >= dynamicWheels.size()) {
    lg::Error(lg::Cat("lucky wheel: no wheel ", i));
    return;
  }
  // The index is stored even when the motor already shows this wheel, because ExecuteSpin reads
  // the wheel from it.
  index = i;
  if (_motor && _motor->lastRoulletId != i) _motor->ConfigureUI(i, dynamicWheels[size_t(i)].prizes);
}

void RouletteManager::Spin() {
  Hooks().PlayButtonSound();
  if ((_motor && _motor->Spinning()) || dynamicWheels.empty() || !_propaganda) return;
  engine::Ref<RouletteManager> self(this);
  // The spin waits for the advert's callback; nothing is locked or drawn before that.
  _propaganda->RequestRewarded([self] {
    if (self) self->ExecuteSpin();
  });
}

void RouletteManager::ExecuteSpin() {
  // Checked again, because the state may have changed while the advert was running.
  if (!_motor || _motor->Spinning()) return;
  if (index < 0 || static_cast<size_t>(index) >= dynamicWheels.size()) {
    lg::Error("lucky wheel: no wheel selected");
    return;
  }
  if (_propaganda) _propaganda->RequestBanner(true, true);
  Lock(true);
  engine::Ref<RouletteManager> self(this);
  // Configure makes the tickets, so it must run before DrawTicket, which picks an index into them.
  _motor->Configure(index, dynamicWheels[size_t(index)].prizes,
                    [self](const RoulettePrize& ticket) {
                      if (self) self->OnReward(ticket);
                    });
  // The prize the advert paid for is saved before the wheel turns: the spin only shows it.
  const int ticket = _motor->DrawTicket();
  if (ticket >= 0) {
    // The group is opened before GetReward, so what the reward writes to the preference store is
    // committed together and a failure is known before the wheel turns.
    auto group = engine::World::Current().prefs().Begin();
    if (const auto& prize = _motor->roulletPrize[size_t(ticket)].prize) prize->GetReward("");
    if (!group.Commit()) {
      // Forgets the draw whose prize was not saved, so that a later spin cannot stop on it.
      _motor->drawnTicket = -1;
      Lock(false);
      return ShowNotSaved();
    }
  }
  _motor->StartRoulette();
  // StartRoulette refuses a wheel without tickets or slots. OnReward would then not come to free
  // the controls, so they are freed here.
  if (!_motor->Spinning()) Lock(false);
}

void RouletteManager::Lock(bool locked) {
  if (roullete_button) {
    // Even when unlocked, the spin button stays off until another rewarded advert is loaded.
    roullete_button->SetInteractable(!locked && _propaganda && _propaganda->IsRewardLoaded());
    SetShown(roullete_button.Get(), !locked);
  }
  if (close_button) close_button->SetInteractable(!locked);
  if (_scrollMotor) {
    _scrollMotor->IsDraggable = !locked;
    _scrollMotor->SetAlpha(locked ? 0.2f : 1.f);
    for (auto& b : _scrollMotor->controlButtons)
      if (b) b->SetInteractable(!locked);
  }
}

void RouletteManager::OnReward(const RoulettePrize& ticket) {
  if (_propaganda) _propaganda->RequestBanner(false, true);
  // Unlocking comes before the prize check, so a ticket without a prize does not leave the window
  // stuck.
  Lock(false);
  if (!ticket.prize) {
    lg::Error("lucky wheel: a ticket without a prize");
    return;
  }
  engine::Ref<RouletteManager> self(this);
  engine::Ref<RewardWindow> window = _rewardWindow;
  if (!window) return;
  // The prize was already granted in ExecuteSpin; this only shows it. The close event brings the
  // wheel window back once the reward window has closed, without Initialize, so the chosen wheel
  // and its slots stay as they were.
  window->Configure(LoadSprite(ticket.prize->resourcePath), ticket.prize->Description(),
                    [self, window] {
                      if (window)
                        window->Close([self] {
                          if (self) self->ExternalOpen(nullptr);
                        });
                    });
  // The reward window opens only after this one has closed, and its timer then leads to the event
  // above.
  ExternalClose([window] {
    if (window) window->Open(true, nullptr);
  });
}

void RouletteManager::Close() {
  Hooks().PlayButtonSound();
  // Makes the first spin of the next opening start from slot 0.
  if (_motor) _motor->initialized = false;
  ExternalClose(nullptr);
}

void RouletteManager::ExternalOpen(Action action) {
  if (_windowAnimation)
    _windowAnimation->ExternalOpen(windowParam, std::move(action));
  else if (action)
    action();
}

void RouletteManager::ExternalClose(Action action) {
  if (_windowAnimation)
    _windowAnimation->ExternalClose(windowParam, std::move(action));
  else if (action)
    action();
}
