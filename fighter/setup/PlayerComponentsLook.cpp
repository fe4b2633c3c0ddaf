// How the set-up builds and changes a fighter's look (the layered outfit or a single sprite),
// and ends its spawn look; and what the outfit asks of the fighter.

#include "characters/outfit/CharacterOutfit.h"
#include "core/StaticComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/AnimatorController.h"
#include "fighter/PlayerComponent.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/transformations/PlayerTransformation.h"

namespace {
// The outfit reaches the colour list, the pieces and the looks through the locator.
CharacterOutfit* Wired(PlayerComponent* c, PlayerComponents* host) {
  // Links are filled in only where they are unset, so a host or database given earlier stays.
  // Initialize and OnTransformation both come through here before they configure the outfit; null
  // means there is no component or no outfit.
  CharacterOutfit* outfit = c ? c->Outfit() : nullptr;
  if (!outfit) return nullptr;
  if (!outfit->host) outfit->host = host;
  if (StaticComponents* statics = StaticComponents::instance.Get()) {
    if (!outfit->colors) outfit->colors = statics->Database;
    if (!outfit->outfits) outfit->outfits = statics->OutfitDatabase;
    if (!outfit->looks) outfit->looks = statics->TransformationDatabase;
  }
  return outfit;
}
}  // namespace

// Without a transformation part the level is 0, and the look settings are then those of level 0.
int PlayerComponents::CurrentTransformation() const {
  PlayerTransformation* t = _transformation.Get();
  return t ? t->CurrentTransformation() : 0;
}

const TransformationSettings* PlayerComponents::CurrentSettings() const {
  PlayerComponent* c = _component.Get();
  return c ? c->TransformationSettings : nullptr;
}

bool PlayerComponents::AuraEnabled() const {
  CharacterAura* aura = _aura.Get();
  return aura && aura->AuraEnabled;
}

bool PlayerComponents::IsAuraOverrided() const {
  CharacterAura* aura = _aura.Get();
  return aura && aura->IsAuraOverrided;
}

// The single-sprite look of the form: the override at `look`, else the skin's own controller.
static std::string SingleLook(engine::World& world, const std::string& look,
                              const CharacterArt& art) {
  // The load serves only as a test that the override exists; what is passed on is the path, not
  // the loaded controller.
  if (world.resources().Load<engine::AnimatorController>(look)) return look;
  engine::log::Warning(engine::log::Cat("fighter: no look '", look, "'; the skin's own is shown"));
  return art.characterAnimator;
}

// Needs art.outfit to be set, which both callers check. The settings are stored on the component
// before any call on the outfit, because the outfit asks for them through CurrentSettings; in the
// other order it could be built with the settings of the previous form.
void PlayerComponents::BuildLayeredOutfit(CharacterOutfit& outfit, const CharacterArt& art) {
  PlayerComponent* c = _component.Get();
  StaticComponents* statics = StaticComponents::instance.Get();
  const TransformationDatabase* looks = statics ? statics->TransformationDatabase.get() : nullptr;
  // Kept in the member because a later change between layered forms takes its settings from it
  // without a new search by alignment and personality. Null when there is no database, and the
  // settings are then null too.
  transformaionProperty =
      looks ? looks->GetTransformation(art.Alignment, art.personality) : nullptr;
  if (c)
    c->TransformationSettings =
        transformaionProperty
            ? transformaionProperty->GetTransformationSettings(CurrentTransformation())
            : nullptr;
  outfit.Configure(art.outfit.shared());
  outfit.Initialize(art.Alignment, art.personality);
  outfit.Configure();
}

// Builds the first look. Without an outfit or art the body is left alone, but the aura is still
// initialized. The layer is handed over before either kind of look is built.
void PlayerComponents::Initialize(const std::string& look, int layer) {
  PlayerComponent* c = _component.Get();
  CharacterOutfit* outfit = Wired(c, this);
  const CharacterArt* art = Art();
  if (outfit && art) {
    if (!outfit->UsingLayer) outfit->Disable();
    outfit->Configure(layer);
    if (art->outfit) {
      BuildLayeredOutfit(*outfit, *art);
    } else {
      animatorOverrideReference = SingleLook(gameObject()->world(), look, *art);
      // The flag is false at set-up and true when OnTransformation shows a single sprite.
      outfit->ConfigureSingle(animatorOverrideReference, false);
      outfit->Initialize(art->Alignment, art->personality);
    }
  }
  if (CharacterAura* aura = _aura.Get()) aura->Initialize();
  if (outfit && currentCharacter) {
    // A fighter with no aura piece passes id 0.
    const EquipmentData* auraPiece = GetItem(OutfitType::aura);
    outfit->InitializeCustomOutfit(currentCharacter->characterEssence,
                                   auraPiece ? auraPiece->Id : 0);
  }
}

// Changes the look along one of three ways, chosen by the new art and the outfit's present state:
// single to layered builds the outfit, layered to layered only moves its settings, and a form
// without a layered outfit shows a single sprite. The aura is configured after each of them.
void PlayerComponents::OnTransformation(const std::string& look) {
  PlayerComponent* c = _component.Get();
  CharacterOutfit* outfit = Wired(c, this);
  const CharacterArt* art = Art();
  if (!outfit || !art) return;
  if (art->outfit && !outfit->UsingLayer) {
    // From a single sprite (a fighter that spawned in a beast form) to a layered form: the
    // layered outfit is built now, as a spawn in this form builds it.
    outfit->Disable();
    BuildLayeredOutfit(*outfit, *art);
  } else if (art->outfit) {
    // The outfit is already layered, so only the settings for the new level are exchanged, and
    // this comes before OnTransformation so that CurrentSettings gives the new ones. c needs no
    // test: Wired returns an outfit only when there is a component.
    c->TransformationSettings =
        transformaionProperty
            ? transformaionProperty->GetTransformationSettings(CurrentTransformation())
            : nullptr;
    outfit->OnTransformation();
  } else {
    // A layered outfit is disabled before the single sprite takes over; from one single sprite to
    // another this is not needed.
    if (outfit->UsingLayer) outfit->Disable();
    animatorOverrideReference = SingleLook(gameObject()->world(), look, *art);
    outfit->ConfigureSingle(animatorOverrideReference, true);
  }
  outfit->ConfigureAura(true);
}

// Does not go through Wired, since disabling needs none of the links.
void PlayerComponents::DisableOutfit() {
  PlayerComponent* c = _component.Get();
  if (CharacterOutfit* outfit = c ? c->Outfit() : nullptr) outfit->Disable();
}

// The player is initialized first and the outfit's spawn look ends after it; a missing outfit
// skips only the second step.
void PlayerComponents::OnSpawnComplete() {
  PlayerComponent* c = _component.Get();
  if (!c) return;
  c->InitializePlayer();
  if (CharacterOutfit* outfit = c->Outfit()) outfit->OnCompleteSpawn();
}
