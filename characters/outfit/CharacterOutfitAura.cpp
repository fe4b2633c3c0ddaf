// The aura operations of CharacterOutfit: the aura piece worn by the fighter, coloured by the
// character's essence colour list, following the form level, shown and hidden by the
// fighter's aura logic, its colours replaced for a while by a transformation ability.

#include "characters/outfit/CharacterOutfit.h"
#include "characters/outfit/OutfitDatabase.h"
#include "characters/outfit/OutfitPooling.h"
#include "engine/core/Log.h"

namespace lg = engine::log;

// The essence is stored first because ConfigureAura builds the aura's colour record from it. The
// lookup gives a plain pointer, so the group is searched for the reference to that same piece,
// which auraProperty then holds.
void CharacterOutfit::InitializeCustomOutfit(std::vector<int> essence, int auraId) {
  characterEssence = std::move(essence);
  auraProperty = {};
  const OutfitDatabase::Database* group =
      outfits ? outfits->GetDatabase(OutfitType::aura) : nullptr;
  const BaseOutfitPiece* found =
      outfits ? outfits->GetDatabaseElement(auraId, OutfitType::aura) : nullptr;
  if (group && found)
    for (const OutfitPieceRef& ref : group->data)
      if (ref.Get() == found) auraProperty = ref;
  if (!auraProperty) {
    lg::Warning("outfit: no aura pieces; the fighter wears no aura");
    return;
  }
  ConfigureAura(false);
}

void CharacterOutfit::ConfigureAura(bool onTransformation) {
  if (!auraProperty) return;
  const OutfitPiece* form = auraProperty->Get(Level());
  if (!form) return;
  OutfitData colours(auraProperty, characterEssence);
  // A component is swapped only when the number of fragments differs: going from 4 to 4 keeps it,
  // going from 4 to 6 gives it back and takes another. Release does not clear auraComponent, hence
  // the reset.
  if (auraComponent && auraComponent->componentData.size() != form->data.size()) {
    Release(auraComponent.Get());
    auraComponent.Reset();
  }
  if (!auraComponent) {
    ::OutfitComponent* c = GetOutfitComponent(int(form->data.size()));
    if (!c) return;
    auraComponent = c;
    IOutfitHost* h = Host();
    // The host's current state decides visibility, so an aura that is hidden stays hidden when its
    // component is swapped.
    c->Enable(h && h->AuraEnabled());
    c->Configure(*auraProperty, form->animator);
    if (onTransformation) c->ForceAnimation("Force");
    c->SetParent(ParentTransform());
    // On a swap the existing record is kept and just pointed at the new component and form. Its
    // OutfitParam may hold colours set by OverrideCustomComponentColor, and painting from it below
    // carries them over.
    CustomOutfitComponent* worn = GetCustomComponent(OutfitType::aura);
    if (worn) {
      worn->OutfitComponent = c;
      worn->OutfitPiece = form;
    } else {
      customComponents.emplace_back(c, auraProperty, form, colours);
      worn = &customComponents.back();
    }
    ConfigureElement(auraProperty->forceUserChoiceOnFirstForm, *form, *c, worn->OutfitParam);
  }
  IOutfitHost* h = Host();
  // While an ability has replaced the aura's colours, the level's colours must not be painted over
  // them.
  if (!(h && h->IsAuraOverrided()) && auraProperty->updateOnTransformation)
    ConfigureCustomComponentRenderer();
}

// At level 0 a piece that forces the player's choice is repainted from its record, and the return
// keeps the level's rules off it. Otherwise the aura rules recolour the children whose renderer
// layer they name, and the rest keep their colour.
void CharacterOutfit::ConfigureCustomComponentRenderer() {
  const int level = Level();
  for (CustomOutfitComponent& worn : customComponents) {
    const BaseOutfitPiece* piece = worn.BaseOutfitPiece.Get();
    if (piece && piece->forceUserChoiceOnFirstForm && level == 0 && worn.OutfitPiece &&
        worn.OutfitComponent) {
      ConfigureElement(true, *worn.OutfitPiece, *worn.OutfitComponent, worn.OutfitParam);
      return;
    }
  }
  const TransformationSettings* s =
      transformation ? transformation->GetTransformationSettings(level) : nullptr;
  if (!s || !auraComponent) return;
  for (const TransformationOverrideColor& o : s->overrideColorData) {
    if (o.Type != OutfitType::aura) continue;
    for (const auto& child : auraComponent->componentData)
      if (child && child->rendererLayer == o.RendererLayer) child->OverrideColor(o.Color.ToColor());
  }
}

void CharacterOutfit::OverrideCustomComponentColor(bool enable,
                                                   const std::vector<int>& colorDatabase) {
  CustomOutfitComponent* worn = GetCustomComponent(OutfitType::aura);
  if (!worn) return;
  // Stored in the record, not just painted, so the colours outlast a change of component.
  // characterEssence is left untouched and serves to restore them.
  worn->OutfitParam.colorDatabase = enable ? colorDatabase : characterEssence;
  // Restoring repaints from the essence colours at every level, then the level's aura rules.
  if (worn->OutfitPiece && worn->OutfitComponent && worn->BaseOutfitPiece)
    ConfigureElement(worn->BaseOutfitPiece->forceUserChoiceOnFirstForm, *worn->OutfitPiece,
                     *worn->OutfitComponent, worn->OutfitParam);
  if (!enable) ConfigureCustomComponentRenderer();
}

// The pointer refers into customComponents, so adding an entry can invalidate it.
CustomOutfitComponent* CharacterOutfit::GetCustomComponent(OutfitType type) {
  for (size_t i = customComponents.size(); i-- > 0;)
    if (customComponents[i].BaseOutfitPiece &&
        customComponents[i].BaseOutfitPiece->outfitType == type)
      return &customComponents[i];
  return nullptr;
}

// Without a component the call does nothing and is not remembered; a component taken later asks
// the host instead.
void CharacterOutfit::EnableAura(bool arg) {
  if (auraComponent) auraComponent->Enable(arg);
}

// The scale goes to the component worn at the time of the call and is not recorded here.
void CharacterOutfit::ConfigureAuraSize(engine::Vector3 scale) {
  if (auraComponent) auraComponent->SetScale(scale);
}
