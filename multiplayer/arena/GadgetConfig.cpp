/*
 * Makes the arena's pickups and applies what they give. The registered template builds a bare
 * pickup with a trigger box; OnNetworkInstantiate then reads the gadget id from the network data
 * and fits that gadget's picture to the pickup's size. On a touch GetGadget marks the pickup
 * taken, sends the network call and has the shared catalogue run the gadget through an Effects
 * object, which passes each effect on to the fighter, the kill rewards or a wallet.
 */
#include "multiplayer/arena/GadgetConfig.h"

#include "core/StaticComponents.h"
#include "data/Configuration.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/net/NetworkStream.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/Player.h"
#include "fighter/PlayerComponent.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/combat/PlayerLife.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/transformations/PlayerTransformation.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/DefeatEnemyController.h"
#include "multiplayer/arena/Room.h"

namespace lg = engine::log;

namespace {

// The pickup's size on the map, in world units.
constexpr float kPickupSize = 0.6f;
constexpr int kPickupOrder = 5;

// A gadget's effects on the taking fighter, the arena's kill rewards and the wallets.
class Effects : public GadgetTarget {
 public:
  explicit Effects(PlayerComponents& components) : components_(components) {}

  // Like the other effects, this looks its target up at the moment of the call and does nothing
  // when a link on the way is missing.
  void ExternalIncrease(float life) override {
    PlayerComponent* component = components_._component.Get();
    if (PlayerLife* l = component ? component->_life.Get() : nullptr) l->ExternalIncrease(life);
  }
  void OverrideTransformation() override {
    if (PlayerTransformation* t = components_._transformation.Get()) t->OverrideTransformation();
  }
  void IncreaseEnergy(float value) override {
    Player* p = components_._player.Get();
    if (PlayerEnergize* e = p ? p->_energize.Get() : nullptr) e->IncreaseEnergy(value);
  }
  void SetAdditionalMoney(int value) override {
    ArenaComponents* arena = ArenaComponents::Get();
    if (DefeatEnemyController* kills = arena ? arena->defeatEnemyController.Get() : nullptr)
      kills->SetAdditionalMoney(value);
  }
  void AddMoney(DinheiroType type, int value) override {
    StaticComponents* s = StaticComponents::instance.Get();
    DinheiroManager* wallets = s ? s->dinheiroManager.Get() : nullptr;
    if (Dinheiro* wallet = wallets ? wallets->GetDinheiro(type) : nullptr)
      wallet->Adicionar(value, false);
  }

 private:
  // Only borrowed: GetGadget keeps the Effects on its stack for the one SetGadget call, so it must
  // not outlive that.
  PlayerComponents& components_;
};

const Others* Catalogue() {
  StaticComponents* s = StaticComponents::instance.Get();
  return s ? s->others.get() : nullptr;
}

engine::GameObject* BuildGadget(engine::World& world) {
  engine::GameObject* root = world.CreateObject("Gadget");
  root->AddComponent<engine::NetworkView>();
  auto* gadget = root->AddComponent<GadgetConfig>();
  // The picture sits on a child so that scaling it to fit leaves the collider on the root at its
  // own size.
  engine::GameObject* picture = world.CreateObject("Sprite", root->transform());
  auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
  renderer->SetSortingOrder(kPickupOrder);
  gadget->gadGetRenderer = renderer;
  root->AddTag("Gadget");
  auto* box = root->AddComponent<engine::BoxCollider2D>();
  box->SetSize({kPickupSize, kPickupSize});
  box->SetIsTrigger(true);
  return root;
}

}  // namespace

void RegisterGadgetTemplate(engine::World& world) {
  world.templates().Register(GadgetConfig::kTemplate, &BuildGadget);
}

void GadgetConfig::OnNetworkInstantiate(engine::NetReader& initialData,
                                        const engine::MessageInfo&) {
  if (Room* room = Room::instance.Get()) room->UpdateLogGadgetSpawned();
  int32_t id = 0;
  if (!initialData.Read(id)) lg::Warning("a pickup came without its gadget id");
  getID = id;
  const Others* others = Catalogue();
  const std::string path = others ? others->GetGadgetSprite(getID) : std::string();
  engine::SpriteRenderer* renderer = gadGetRenderer.Get();
  if (!renderer || path.empty()) return;
  auto sprite = gameObject()->world().resources().Load<engine::Sprite>(path);
  renderer->SetSprite(sprite);
  // Each axis is scaled by itself: a sprite of 1.2 by 0.3 units gets 0.5 and 2 and fills the 0.6
  // square, whatever its proportions. The size test prevents a division by zero.
  if (sprite && sprite->size().x > 0 && sprite->size().y > 0)
    renderer->transform()->SetLocalScale(
        {kPickupSize / sprite->size().x, kPickupSize / sprite->size().y, 1});
}

void GadgetConfig::GetGadget(PlayerComponents& components) {
  if (taken) return;
  // Set before the effects run, so a touch that comes before the object is gone returns at the
  // test above.
  taken = true;
  gameObject()->SetLayer(kTakenLayer);
  if (engine::NetworkView* view = GetComponent<engine::NetworkView>()) view->RPC("PegarGadget");
  if (const Others* others = Catalogue()) {
    Effects effects(components);
    others->SetGadget(getID, effects);
  }
  // Last, because the RPC goes through this object's view and the catalogue still needs getID.
  gameObject()->world().Destroy(gameObject());
}
