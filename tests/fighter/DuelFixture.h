#pragma once
// Two fighters in one headless arena: the local fighter "Mira" (network id 7) and, 0.7 to its
// right, the remote copy of "Torv" (id 9), both spawned and standing. Their forms have real
// colliders and the slot specials a test gives them; the local fighter carries the combo list
// of its template. Hits reach the local fighter as they would from the network: the copy's
// hit box armed by its owner's strike, or a copy's special spawned by the arena's pool.

#include <memory>
#include <vector>

#include "data/Specials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/Proxy.h"
#include "fighter/combat/ComboProperty.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/combat/PlayerLife.h"
#include "fighter/movement/FightControls.h"
#include "fighter/movement/InputController.h"
#include "fighter/movement/PlayerInput.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/specials/BasePlayerSpecial.h"
#include "fighter/specials/SpecialComponents.h"
#include "fighter/specials/SpecialPooling.h"
#include "fighter/sync/ProxyActionManager.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "tests/fighter/FighterFixture.h"

namespace fightertest {

inline constexpr int kLocalId = 7;
inline constexpr int kRemoteId = 9;

// A straight shot: one object at the shooter's front, moving along its facing.
inline std::shared_ptr<BasicSingleSpecial> Shot(SpecialDamageType damageType, float damage = 10,
                                                float speed = 0) {
  auto s = std::make_shared<BasicSingleSpecial>();
  s->damageType = damageType;
  s->attributes = {speed, damage};
  s->collider.radius = 0.15f;
  s->settings.move = speed != 0;
  s->instantiateConfig.moveDirection = {1, 0};
  return s;
}

inline PlayerSpecialProperty Slot(std::shared_ptr<SpecialProperty> special, float mp = 3,
                                  float time = 0.3f) {
  PlayerSpecialProperty slot;
  slot.specialProperty = std::move(special);
  slot.mp = mp;
  slot.specialTime = time;
  slot.specialOffset = {0.4f, 0.4f};
  return slot;
}

class Duel {
 public:
  // slots: the specials of every skin of every form.
  explicit Duel(std::vector<PlayerSpecialProperty> slots = {}) {
    for (CharacterAlternatives& alternative :
         a.configuration->gameCharacterList[0].characterTree[0].characterAlternatives)
      for (auto* forms : {&alternative.character, &alternative.characterBeats})
        for (Character& form : *forms) {
          form.boxColliderProperty = {0, 0.5f, 0.5f, 1};
          form.boxDamageProperty = {0.45f, 0.5f, 0.6f, 0.8f};
          form.canDefense = form.canDash = true;
          for (CharacterArt& art : form.characterArt) art.specialList = slots;
        }
    FighterSpawnData mira = Arena::Spawn("Mira");
    mira.ownerId = kLocalId;
    FighterSpawnData torv = Arena::Spawn("Torv");
    torv.ownerId = kRemoteId;
    local = a.Local(mira)->GetComponent<Player>();
    remote =
        a.Instantiate(kProxyTemplate, torv.ToValues(), {0.7f, 0.02f, 0})->GetComponent<Proxy>();
    // The copy's wider hit box reaches the local fighter from 0.7 away; so does the melee.
    for (ComboProperty& step : local->Attributes()->comboList)
      step.clientVariables.hitDistance = 0.5f;
    local->InitializePlayer();
    remote->InitializePlayer();
    remote->TransformController()->SetScaleX(-1);  // facing the local fighter
    a.world.Advance(0.5f);
  }

  // The remote copy, or the local fighter.
  PlayerComponent* Fighter(bool copy) {
    return copy ? static_cast<PlayerComponent*>(remote) : static_cast<PlayerComponent*>(local);
  }
  PlayerComponents& Components() { return *local->_components; }
  PlayerLife& Life() { return *local->Life(); }
  PlayerEnergize& Energy() { return *local->_energize; }
  ProxyActionManager& Actions() { return *remote->GetComponent<ProxyActionManager>(); }
  void Advance(float seconds) { a.world.Advance(seconds); }

  // The copy's owner strikes with a step of the combo list: its hit box is armed.
  void Strike(const std::string& hash = "CO1") {
    Actions().EnableMelee(true, hash);
    a.world.Advance(2 * kFrame);
    Actions().DisableMelee();
  }
  // A special of the copy, spawned where the local fighter stands; facing -1 flies left.
  SpecialComponents* Special(const SpecialProperty& property, float facing = -1) {
    SpecialPooling* pool = a.arena->specialPooling.Get();
    engine::Vector3 at = local->transform()->position();
    SpecialInstantiateData data({at.x, at.y + 0.5f}, facing, {facing, 0});
    PlayerComponents* copy = remote->GetComponent<PlayerComponents>();
    return pool->DoSpecial(nullptr, false, 0, data, property, true, kRemoteId, facing,
                           copy->attributesTotal.totalDamage, remote->gameObject()->layer(),
                           remote->gameObject()->GetInstanceID(), nullptr);
  }

  // The match screen's fight controls, as the arena scene builds them, bound to the local
  // fighter.
  void BuildControls() {
    engine::World::BuildScope scope(a.world);
    auto* canvas = a.world.CreateObject("Canvas")->AddComponent<engine::Canvas>();
    BuildFightControls(engine::EnsureRect(canvas->gameObject()), *a.arena);
    a.arena->_input->Configure(local->_input.Get());
  }

  Arena a;
  Player* local = nullptr;
  Proxy* remote = nullptr;
};

}  // namespace fightertest
