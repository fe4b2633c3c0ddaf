/*
 * Builds the fighters, special objects, effects and assist figure in code, and registers each
 * builder under a template key. A fighter is made in two passes: first the objects and components,
 * then the references between them, because many parts point at each other. `BuildCommon` makes
 * what both kinds of fighter share; `BuildPlayer` adds input, movement and combat, while
 * `BuildProxy` adds the parts that play a remote fighter's actions. Registration has to come
 * before a template is asked for by its key.
 */
#include "fighter/setup/FighterTemplates.h"

#include "characters/outfit/CharacterOutfit.h"
#include "characters/outfit/OutfitPooling.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "fighter/LocalUpdate.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/Proxy.h"
#include "fighter/abilities/AssistentManager.h"
#include "fighter/abilities/PlayerAbility.h"
#include "fighter/combat/ComboProperty.h"
#include "fighter/combat/PlayerCollider.h"
#include "fighter/combat/PlayerCombat.h"
#include "fighter/combat/PlayerDamage.h"
#include "fighter/combat/PlayerDeath.h"
#include "fighter/combat/PlayerDefense.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/combat/PlayerLife.h"
#include "fighter/combat/PlayerSpecialCondition.h"
#include "fighter/effects/BasePooling.h"
#include "fighter/effects/EffectManager.h"
#include "fighter/effects/EffectObject.h"
#include "fighter/effects/PlayerEffect.h"
#include "fighter/look/AnimationController.h"
#include "fighter/look/AnimatorPooling.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/look/CharacterRenderer.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/movement/PlayerDash.h"
#include "fighter/movement/PlayerFly.h"
#include "fighter/movement/PlayerInput.h"
#include "fighter/movement/PlayerJump.h"
#include "fighter/movement/PlayerRigidbodyController.h"
#include "fighter/movement/PlayerTeleport.h"
#include "fighter/setup/OnInstantiate.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/specials/BaseSpecialArt.h"
#include "fighter/specials/ComplexSpecialArt.h"
#include "fighter/specials/PlayerSpecial.h"
#include "fighter/specials/ProxySpecialController.h"
#include "fighter/specials/SpecialAttributes.h"
#include "fighter/specials/SpecialColliderDetector.h"
#include "fighter/specials/SpecialComponents.h"
#include "fighter/specials/SpecialConfiguration.h"
#include "fighter/specials/SpecialMovement.h"
#include "fighter/sync/PlayerNetworkSync.h"
#include "fighter/sync/PlayerRPC.h"
#include "fighter/sync/ProxyActionManager.h"
#include "fighter/sync/RPCS.h"
#include "fighter/sync/SmoothTransform.h"
#include "fighter/techniques/PlayerTechnique.h"
#include "fighter/transformations/PlayerTransformation.h"
#include "multiplayer/arena/PlayerInspector.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Layout of a fighter, in world units from its feet.
constexpr Vector3 kRayOrigin{0, 0.3f, 0};
// Replaces the 0.1 that `GroundCheckInfo` starts with.
constexpr float kGroundProbeRadius = 0.08f;
constexpr Vector3 kNamePlate{0, 1, 0};
// Relative to the name plate, its parent, not to the feet: 1 - 0.12 puts the bar 0.88 above the
// root.
constexpr Vector3 kLifeBar{0, -0.12f, 0};

// The position is set after parenting and is local, so the child keeps this offset as its parent
// moves. Left out, it sits on the parent's origin.
GameObject* Child(engine::World& world, GameObject* parent, const char* name, Vector3 at = {}) {
  GameObject* child = world.CreateObject(name, parent->transform());
  child->transform()->SetLocalPosition(at);
  return child;
}

// The parts both kinds of copy carry, wired to `base`.
template <class Kind>
Kind* BuildCommon(engine::World& world, GameObject* root, bool proxy) {
  // The teleport counts an object tagged "Proxy" as a fighter, not a wall, so this tag decides
  // where a teleport towards it may land.
  root->SetTag(proxy ? "Proxy" : "Player");
  // The remote layer is the one in the player's `combatLayer` and in the teleport's mask; a change
  // here has to be matched in both.
  root->SetLayer(proxy ? FighterLayer::kRemoteNoTeam : FighterLayer::kLocalNoTeam);
  root->AddComponent<engine::NetworkView>();
  auto* body = root->AddComponent<engine::Rigidbody2D>();
  // Keeps contacts and forces from tipping the fighter over; its facing is handled by the
  // transform controller.
  body->SetFreezeRotation(true);
  // A remote copy is kinematic, so gravity and forces in the local simulation do not move it.
  body->SetKinematic(proxy);
  auto* box = root->AddComponent<engine::BoxCollider2D>();
  // A remote copy's box is a trigger: the local fighter does not bump into it, yet rays and
  // overlap tests still find it.
  box->SetIsTrigger(proxy);

  // The concrete kind is created here and handed to the shared parts below as their `_component`
  // or `_instance`, so one body of wiring serves both `Player` and `Proxy`.
  auto* base = root->AddComponent<Kind>();
  base->isProxy = proxy;
  auto* components = root->AddComponent<PlayerComponents>();
  auto* spawn = root->AddComponent<OnInstantiate>();
  auto* controller = root->AddComponent<PlayerTransformController>();
  auto* effect = root->AddComponent<PlayerEffect>();
  auto* effectPlaying = root->AddComponent<PlayerEffectManager>();
  auto* life = root->AddComponent<PlayerLife>();
  auto* attributes = root->AddComponent<PlayerAttributes>();
  auto* sync = root->AddComponent<PlayerNetworkSync>();
  auto* animation = root->AddComponent<AnimationController>();
  auto* rpcs = root->AddComponent<RPCS>();
  auto* facing = root->AddComponent<PlayerRPC>();
  auto* inspector = root->AddComponent<PlayerInspector>();
  auto* aura = root->AddComponent<CharacterAura>();
  auto* renderer = root->AddComponent<CharacterRenderer>();
  auto* ability = root->AddComponent<PlayerAbility>();
  auto* transformation = root->AddComponent<PlayerTransformation>();
  auto* smooth = root->AddComponent<SmoothTransform>();
  auto* outfit = root->AddComponent<CharacterOutfit>();

  // What hangs under this child mirrors with the facing. The name plate hangs under the root
  // instead, so its text is not flipped.
  GameObject* drawn = Child(world, root, "Animator");
  // Raised 0.3 above the feet so that a level ray passes over the floor the fighter stands on.
  GameObject* rays = Child(world, root, "Raycast", kRayOrigin);
  GameObject* gui = Child(world, root, "PlayerGUI", kNamePlate);
  auto* name = Child(world, gui, "Name")->AddComponent<engine::TextLabel>();
  name->SetFontSize(18);
  // Local to the name plate, which puts it 1.18 above the root.
  auto* team = Child(world, gui, "Team", {0, 0.18f, 0})->AddComponent<engine::SpriteRenderer>();
  GameObject* bar = Child(world, gui, "LifeBar", kLifeBar);
  GameObject* spark = Child(world, drawn, "Spark");
  auto* sparkAnimator = spark->AddComponent<engine::Animator>();
  spark->AddComponent<engine::SpriteRenderer>();
  // The spark and the technique square start switched off. The aura and the renderer receive
  // references to them below, so they can be reached while inactive.
  spark->SetActive(false);
  GameObject* squad = Child(world, drawn, "TechniqueSquad");
  auto* squadRenderer = squad->AddComponent<engine::SpriteRenderer>();
  squad->SetActive(false);

  // Wiring starts once all the shared objects exist, so the order of the assignments below does
  // not matter. A part added to this function needs its references set here too.
  controller->rootTransform = root->transform();
  // `PlayerTeleport` starts its rays from this transform; without it they would start at the root,
  // at foot height.
  controller->raycastTransform = rays->transform();
  controller->animatorTransform = drawn->transform();
  // The same box that was made solid or a trigger above.
  controller->boxCollider = box;
  base->_transformController = controller;
  base->_effectManager = effect;
  base->_life = life;
  base->_attributes = attributes;
  base->_networkSync = sync;
  base->_animation = animation;
  base->_rpcs = rpcs;
  base->_inspector = inspector;
  base->_aura = aura;
  base->_renderer = renderer;
  base->_outfit = outfit;
  outfit->host = components;
  outfit->parent = drawn;
  // `PlayerComponents` is the meeting point for parts that hold no direct reference to each other:
  // the effects, attributes, aura, transformation and RPC parts each get a pointer to it, and it
  // points back to them.
  components->_component = base;
  components->_attributes = attributes;
  components->_effect = effect;
  components->_transformation = transformation;
  components->_aura = aura;
  components->_renderer = renderer;
  components->playerAbility = ability;
  components->smoothTransform = smooth;
  components->animationController = animation;
  components->rpcs = rpcs;
  components->PlayerGUI = gui->transform();
  components->playerNameText = name;
  components->playerRankingSprite = team;
  spawn->playerComponents = components;
  spawn->_component = base;
  effect->_component = base;
  effect->_components = components;
  // Two separate components: `effect` takes the requests made through the fighter, and holds this
  // one as its manager.
  effect->_effectManager = effectPlaying;
  life->lifeBar = bar->transform();
  attributes->_components = components;
  sync->_component = base;
  animation->_instance = base;
  // The animation part works on the drawn child, not on the root that carries the physics body.
  animation->parentTransform = drawn->transform();
  animation->characterRenderer = renderer;
  rpcs->_component = base;
  rpcs->playerComponentes = components;
  facing->_transform = controller;
  aura->_instance = base;
  aura->_components = components;
  aura->sparkObject = spark;
  aura->sparkAura = sparkAnimator;
  renderer->techniqueSquad = squad;
  renderer->techniqueRenderer = squadRenderer;
  transformation->_components = components;
  smooth->myTransform = root->transform();
  smooth->playerComponents = components;
  // Returned as the concrete kind, so the caller can go on wiring fields that only its own kind
  // has.
  return base;
}

// Builds the local fighter: the shared parts with a dynamic, solid body, then those that react to
// input and physics. Nearly all of them get `_player`, through which they reach one another.
GameObject* BuildPlayer(engine::World& world) {
  GameObject* root = world.CreateObject("Player");
  Player* player = BuildCommon<Player>(world, root, false);
  // `LayerBit` turns a layer number into a mask. At build time the mask holds just the remote
  // layer without a team.
  player->combatLayer = engine::LayerBit(FighterLayer::kRemoteNoTeam);
  // Parts that `BuildCommon` added are fetched, not added again; a second copy would be left
  // without the wiring done there.
  auto* components = root->GetComponent<PlayerComponents>();
  auto* input = root->AddComponent<PlayerInput>();
  auto* movement = root->AddComponent<BasePlayerMovement>();
  auto* body = root->AddComponent<PlayerRigidbodyController>();
  auto* jump = root->AddComponent<PlayerJump>();
  auto* energize = root->AddComponent<PlayerEnergize>();
  auto* update = root->AddComponent<LocalUpdate>();
  auto* death = root->AddComponent<PlayerDeath>();
  auto* defense = root->AddComponent<PlayerDefense>();
  auto* fly = root->AddComponent<PlayerFly>();
  auto* special = root->AddComponent<PlayerSpecial>();
  auto* dash = root->AddComponent<PlayerDash>();
  auto* teleport = root->AddComponent<PlayerTeleport>();
  auto* combat = root->AddComponent<PlayerCombat>();
  auto* damage = root->AddComponent<PlayerDamage>();
  auto* techniques = root->AddComponent<PlayerTechnique>();
  auto* condition = root->AddComponent<PlayerSpecialCondition>();
  // The hit detector hears the contacts of the fighter's own collider.
  auto* collider = root->AddComponent<PlayerCollider>();
  // No offset is given, so the ground probe sits exactly at the root, the fighter's feet.
  GameObject* feet = Child(world, root, "GroundCheck");

  // Callers such as `PlayerJump` and `PlayerTeleport` test these fields and quietly skip a part
  // that is null. A line missing here therefore shows up as an action that does nothing, not as a
  // crash.
  player->_components = components;
  player->_input = input;
  player->_movement = movement;
  player->_rigidbody = body;
  player->_jump = jump;
  player->_energize = energize;
  player->_update = update;
  player->_death = death;
  player->_defense = defense;
  player->_transformation = root->GetComponent<PlayerTransformation>();
  player->_fly = fly;
  // The same component is stored again in `_special` below; the two fields have to change
  // together.
  player->PlayerSpecial = special;
  player->_dash = dash;
  player->_teleport = teleport;
  player->_combat = combat;
  player->_damage = damage;
  player->_special = special;
  player->_techniques = techniques;
  player->_specialCondition = condition;
  components->_player = player;
  components->playerCollider = collider;
  root->GetComponent<OnInstantiate>()->_player = player;
  root->GetComponent<OnInstantiate>()->playerCollider = collider;
  root->GetComponent<PlayerAttributes>()->_player = player;
  // The shared builder could not set this, or the other `_player` fields of shared parts, because
  // it also serves `Proxy`.
  root->GetComponent<PlayerTransformation>()->_player = player;
  root->GetComponent<PlayerLife>()->_player = player;
  input->_player = player;
  movement->_player = player;
  body->_player = player;
  // Joins the controller to the body made in `BuildCommon`. While `rb` is empty, each of the
  // controller's calls does nothing, so jumps and gravity changes would have no effect.
  body->rb = root->GetComponent<engine::Rigidbody2D>();
  jump->_player = player;
  // The mask holds the ground layer alone, so standing on another fighter is not a landing. Left
  // at its initial 0, it would find nothing and the jump count would not be reset by a landing.
  jump->groundCheckInfo = {feet->transform(), kGroundProbeRadius,
                           engine::LayerBit(FighterLayer::kGround)};
  energize->_player = player;
  death->_player = player;
  defense->_player = player;
  fly->_player = player;
  dash->_player = player;
  teleport->_player = player;
  // The teleport's ray sees scenery and other fighters.
  teleport->mask = engine::LayerBit(FighterLayer::kGround) |
                   engine::LayerBit(FighterLayer::kRemoteNoTeam) |
                   engine::LayerBit(FighterLayer::kTeam1) | engine::LayerBit(FighterLayer::kTeam2);
  // Starts the guard teleport's ray slightly ahead: from x 3 with direction -1 it begins at 2.8.
  // The x part is multiplied by the direction, so one value serves both sides.
  teleport->raycastOffset = {0.2f, 0};
  combat->_player = player;
  // When the list cannot be loaded, the attributes keep the combo list they were created with and
  // the build goes on.
  if (auto combo = world.resources().Load<ComboList>(kComboList))
    root->GetComponent<PlayerAttributes>()->comboList = combo->comboList;
  damage->_player = player;
  techniques->_player = player;
  condition->_player = player;
  special->_player = player;
  collider->_player = player;
  collider->_components = components;
  collider->_component = player;
  return root;
}

// Builds a remote fighter: the shared parts with a kinematic trigger body, and none of the input,
// jump or movement parts. Its actions come through the action manager and the special controller,
// which are wired to each other in both directions.
GameObject* BuildProxy(engine::World& world) {
  GameObject* root = world.CreateObject("Proxy");
  Proxy* proxy = BuildCommon<Proxy>(world, root, true);
  auto* components = root->GetComponent<PlayerComponents>();
  auto* actions = root->AddComponent<ProxyActionManager>();
  auto* special = root->AddComponent<ProxySpecialController>();
  // On the drawn body, so that the hit box mirrors with the facing.
  GameObject* drawn = root->transform()->Find("Animator")->gameObject();
  // A separate box from the one on the root: the root's marks the body, this one is the fighter's
  // damage area.
  GameObject* hitBox = Child(world, drawn, "DamageBox");
  hitBox->SetLayer(FighterLayer::kRemoteNoTeam);
  // Added beside the object's own tag, so a contact can be told from one with the fighter's body.
  hitBox->AddTag("ProxyCollider");
  auto* box = hitBox->AddComponent<engine::BoxCollider2D>();
  box->SetIsTrigger(true);
  // Off from the start, so it touches nothing until it is switched on. `damageObj` holds the
  // object and `proxyColliderDamage2D` the box, so both can be reached while it is off.
  hitBox->SetActive(false);
  drawn->AddComponent<ProxyAnimatorConfig>();

  proxy->damageObj = hitBox;
  proxy->_special = special;
  components->proxyManager = actions;
  components->proxyColliderDamage2D = box;
  actions->_proxy = proxy;
  actions->_components = components;
  actions->_component = proxy;
  actions->_special = special;
  special->_component = proxy;
  special->_components = components;
  special->_proxy = proxy;
  special->_actionManager = actions;
  return root;
}

// A pooled special object: the moving root with its kinematic body (so that its head meets
// static scenery), the drawn body and the head with the trigger. A trail's head also draws
// the head sprite and the ribbon.
GameObject* BuildSpecialObject(engine::World& world, bool trail) {
  // Both kinds share the body, movement and collision parts and differ only in their art, so a
  // change above the `trail` branch affects every special.
  GameObject* root = world.CreateObject(trail ? "Trail" : "Special");
  auto* body = root->AddComponent<engine::Rigidbody2D>();
  body->SetKinematic(true);
  auto* components = root->AddComponent<SpecialComponents>();
  auto* attributes = root->AddComponent<SpecialAttributes>();
  auto* config = root->AddComponent<SpecialConfiguration>();
  auto* movement = root->AddComponent<SpecialMovement>();
  GameObject* drawn = Child(world, root, "Body");
  auto* sprite = drawn->AddComponent<engine::SpriteRenderer>();
  GameObject* head = Child(world, root, "Head");
  // The trigger is on the head alone: the drawn body can be any size without changing what the
  // special touches.
  auto* trigger = head->AddComponent<engine::CircleCollider2D>();
  trigger->SetIsTrigger(true);
  auto* detector = head->AddComponent<SpecialColliderDetector>();

  components->movement = movement;
  components->configuration = config;
  config->_components = components;
  config->_colliderDetector = detector;
  // The configuration gets the root for the whole object, and the head's transform and trigger for
  // the part that hits, so the two can be adjusted separately.
  config->specialObject = root;
  config->specialHeadTransform = head->transform();
  config->baseCollider = trigger;
  movement->_attributes = attributes;
  // Movement acts on the root; the drawn body and the head follow as its children.
  movement->rb = body;
  movement->objectTransform = root->transform();
  detector->objectTransform = head->transform();
  detector->specialConfiguration = config;
  if (trail) {
    auto* art = root->AddComponent<ComplexSpecialArt>();
    art->baseRenderer = sprite;
    art->_components = components;
    art->headSpriteRenderer = head->AddComponent<engine::SpriteRenderer>();
    art->trailRenderer = head->AddComponent<engine::TrailRenderer>();
    art->headTransform = head->transform();
    // Both branches fill `art`, so users of the components need not know the kind. `animator` is
    // set only for the plain kind, so code that reads it has to allow for a trail without one.
    components->art = art;
  } else {
    auto* art = root->AddComponent<BasicSpecialArt>();
    art->baseRenderer = sprite;
    art->animator = drawn->AddComponent<engine::Animator>();
    components->animator = art->animator;
    components->art = art;
  }
  return root;
}

// A general effect: animator, sprite and script share one object, and no animation is chosen here,
// unlike the explosion below, which gets its controller while it is built.
GameObject* BuildEffectObject(engine::World& world) {
  GameObject* root = world.CreateObject("EffectObject");
  auto* effect = root->AddComponent<EffectObject>();
  effect->animator = root->AddComponent<engine::Animator>();
  effect->sprRenderer = root->AddComponent<engine::SpriteRenderer>();
  effect->myTransform = root->transform();
  return root;
}

// The explosion pool's effect: its animation plays from the start each time it is taken.
GameObject* BuildExplosion(engine::World& world) {
  GameObject* root = world.CreateObject("Explosion");
  // Drawn over sprites of a lower order in the same sorting layer.
  root->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(20);
  root->AddComponent<engine::Animator>()->SetController(
      world.resources().Load<engine::AnimatorController>(ExplosionEffect::kExplosionAnimation));
  return root;
}

// The assist figure: a drawn, animated body.
GameObject* BuildAssistent(engine::World& world) {
  GameObject* root = world.CreateObject("Assistent");
  root->AddComponent<engine::SpriteRenderer>();
  // The right side of the assignment is evaluated first, so the animator exists before the
  // `AssistentObject` that points to it.
  root->AddComponent<AssistentObject>()->animator = root->AddComponent<engine::Animator>();
  return root;
}

}  // namespace

// Hands over builder functions, not finished objects; each takes the world it should build in, so
// nothing has to be captured.
void RegisterFighterTemplates(engine::World& world) {
  world.templates().Register(kAssistentTemplate, &BuildAssistent);
  RegisterOutfitTemplates(world);
  world.templates().Register(kPlayerTemplate, &BuildPlayer);
  world.templates().Register(kProxyTemplate, &BuildProxy);
  world.templates().Register(EffectManager::kEffectTemplate, &BuildEffectObject);
  world.templates().Register(ExplosionEffect::kExplosionTemplate, &BuildExplosion);
  // `BuildSpecialObject` takes a second argument that a registered builder does not have, so two
  // small lambdas fix it: false for the plain kind, true for the trail.
  world.templates().Register(kSpecialTemplate,
                             [](engine::World& w) { return BuildSpecialObject(w, false); });
  world.templates().Register(kTrailTemplate,
                             [](engine::World& w) { return BuildSpecialObject(w, true); });
}
