#pragma once
// A fighter's effect player, on every copy: plays effects on its fighter, runs a
// one-at-a-time queue for effects that must not overlap, skips effects out of view on
// remote copies, and sends the calls that replay the owner's effects on the copies. The queue
// holds each effect once and at most kMaxWaiting of them, however many a peer asks for.

#include <vector>

#include "data/Effects.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class PlayerComponent;
class PlayerComponents;
class EffectObject;
class EffectManager;

enum class EffectPlayerType { Basic = 0, Time = 1 };

struct EffectPlayerConfig {
  EffectProperty property;
  EffectPlayerType type = EffectPlayerType::Basic;
};

// The queued effect playing now.
class PlayerEffectManager : public engine::Component {
 public:
  engine::Ref<EffectObject> effectData;
  void RegisterEffect(EffectObject* effect);
  void DeRegisterEffect(EffectObject*) { effectData.Reset(); }
  // Sends the playing object back to the pool without its callback.
  void Clear();
};

class PlayerEffect : public engine::Component {
 public:
  static constexpr size_t kMaxWaiting = 8;

  engine::Ref<PlayerComponent> _component;
  engine::Ref<PlayerComponents> _components;
  engine::Ref<PlayerEffectManager> _effectManager;
  std::vector<EffectPlayerConfig> waitingList;
  bool isPlaying = false;
  float delay = 0.5f;
  EffectProperty property;
  engine::Ref<EffectObject> specialConditionEffect;
  engine::Ref<EffectObject> dashEffect;

  void ExecutePlayerEffect(int index, bool networkSync);
  void DoProxyEffect(int index);
  void CombatEffect(engine::Vector2 atPosition);
  void DashEffect();
  void ExecuteDashEffect();
  void FinishDashEffect();
  void ProxyDashEffect();
  void FinishProxyDashEffect();
  void DoEffect(const EffectProperty& effect);
  void DoSpecialConditionEffect(const EffectProperty& effect);
  void FinishSpecialConditionEffect();
  void CustomEffect(const EffectProperty& effect, engine::Vector2 atPosition,
                    engine::Transform* target);
  EffectObject* GlobalEffect(const EffectProperty& effect, engine::Vector2 atPosition,
                             int variation, bool force);
  // The network effect at that position of the list, queued.
  void DoEffectByIndex(int index);
  void DoEffectWithProperty(const EffectProperty& effect) { LoadEffect(effect); }
  // Plays now, or after the queued effects before it; the owner tells the copies.
  void LoadEffect(const EffectProperty& effect);
  engine::Vector2 transformPos() const;

  void OnDestroy() override;

 private:
  EffectManager* Manager() const;
  engine::Transform* Body() const;
  bool Visible(engine::Vector2 position) const;
  void PlayEffect(const EffectProperty& effect);
  void OnFinishEffect();
};
