/*
 * Turns outfit records into pooled components and keeps them in step with the form level. A record
 * yields its piece's form for the level, a component with enough children is taken from the pool,
 * and ConfigureElement paints the children fragment by fragment. A piece that is replaced is
 * parked in poolComponents and handed back by DisablePoolOutfits, while a piece emptied by a level
 * rule goes straight back through Release. removedOutfits and insertedOutfits remember what the
 * level rules did, so that OnTransformation can undo it at a later level.
 */
#include "characters/outfit/CharacterOutfit.h"

#include <algorithm>

#include "characters/outfit/Database.h"
#include "characters/outfit/OutfitColors.h"
#include "characters/outfit/OutfitPooling.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace lg = engine::log;

namespace {
// Dead references are swept out along with c, so a list may shrink by more than one entry.
void Drop(CharacterOutfit::Components& list, const OutfitComponent* c) {
  std::erase_if(list, [&](const auto& r) { return r.Get() == c || !r; });
}
bool InSlot(const OutfitComponent& c, OutfitType type, OutfitLayer layer) {
  return c.outfitType == type && c.outfitLayer == layer;
}
}  // namespace

// ---- plumbing

IOutfitHost* CharacterOutfit::Host() const {
  return dynamic_cast<IOutfitHost*>(host.Get());
}

// Without a host the level is 0, the first form, so pieces can still be drawn.
int CharacterOutfit::Level() const {
  IOutfitHost* h = Host();
  return h ? h->CurrentTransformation() : 0;
}

const TransformationSettings* CharacterOutfit::Settings() const {
  IOutfitHost* h = Host();
  return h ? h->CurrentSettings() : nullptr;
}

OutfitPooling* CharacterOutfit::Pool() const {
  return pool ? pool.Get() : OutfitPooling::instance.Get();
}

engine::Transform* CharacterOutfit::ParentTransform() const {
  return parent ? parent->transform() : transform();
}

// A rule matches on type and layer together, and a later rule can still remove a piece that an
// earlier one spares. Without settings nothing is removed.
bool CharacterOutfit::RemovesPiece(const BaseOutfitPiece& piece) const {
  const TransformationSettings* s = Settings();
  if (!s) return false;
  for (const RemoveOutfit& r : s->removeOutfitData)
    if (r.outfitType == piece.outfitType && r.outfitLayer == piece.outfitLayer &&
        !AvoidRemove(r.ignoreId, piece.id))
      return true;
  return false;
}

::OutfitComponent* CharacterOutfit::GetOutfitComponent(int childCount) {
  OutfitPooling* p = Pool();
  ::OutfitComponent* c = p ? p->Get(childCount) : nullptr;
  if (!c) {
    lg::Error(lg::Cat("outfit: no pooled component for ", childCount, " fragments"));
    return nullptr;
  }
  // The component is entered in enabledComponent alone. The caller must also put it in
  // outfitComponent or auraComponent, or Disable and the slot lookups will not find it.
  c->Initialize(this);
  enabledComponent.emplace_back(c);
  return c;
}

// The component leaves the three lists before the pool gets it, so no list still points at a
// component that another fighter may draw with. auraComponent is not touched here; callers that
// release the aura reset it themselves.
void CharacterOutfit::Release(::OutfitComponent* c) {
  Drop(outfitComponent, c);
  Drop(enabledComponent, c);
  Drop(poolComponents, c);
  if (OutfitPooling* p = Pool()) p->Disable(c);
}

// ---- set-up

void CharacterOutfit::Configure(int layer) {
  BaseLayer = layer;
  // Gives neighbouring layers base orders 1000 apart: layer 2 becomes 2000 and layer 3 becomes
  // 3000. ConfigureElement passes the value on to the children, so it must be set before pieces
  // are drawn.
  NetworkLayer = layer * 1000;
}

void CharacterOutfit::Configure(std::shared_ptr<const OutfitDataObject> asset) {
  outfitObject = std::move(asset);
  characterOutfit = outfitObject ? outfitObject->data : std::vector<OutfitData>{};
  updateOutfits.clear();
  // Pieces with forceUserChoiceOnFirstForm are collected too, because their colour source changes
  // between level 0 and later levels even if their form does not.
  for (const OutfitData& d : characterOutfit)
    if (d.Piece() && (d.Piece()->updateOnTransformation || d.Piece()->forceUserChoiceOnFirstForm))
      updateOutfits.push_back(d);
}

void CharacterOutfit::Initialize(Alignment aligment, CharacterPersonality personality) {
  transformation = looks ? looks->GetTransformation(aligment, personality) : nullptr;
  if (!transformation)
    lg::Warning(lg::Cat("outfit: no transformation look for alignment ", int(aligment),
                        " and personality ", int(personality)));
  ConfigureOverrideColor();
}

// Fragment i paints child i, up to the shorter of the two lists. The renderer order is set before
// the colour is chosen, so a child that keeps its colour is still sorted for this fighter.
void CharacterOutfit::ConfigureElement(bool forceUserChoiceOnFirstForm, const OutfitPiece& form,
                                       ::OutfitComponent& component, const OutfitData& param) {
  const TransformationSettings* s = Settings();
  const int level = Level();
  const auto& fragments = form.data;
  const auto& children = component.componentData;
  for (size_t i = 0; i < fragments.size() && i < children.size(); ++i) {
    const OutfitFragment& f = fragments[i];
    OutfitComponentChild* child = children[i].Get();
    if (!child) continue;
    child->ConfigureRendererOrder(f.layer, NetworkLayer, f.baseIndex);
    ColorValue color;
    // On the first form the player's colours win over the fragment's own colour type. From level 1
    // on, the same piece goes through the switch below.
    if (forceUserChoiceOnFirstForm && level == 0) {
      color = UserColor(f, param, colors.Get());
    } else {
      switch (f.colorType) {
        case OverrideColorType::Transformation:
          color = s ? LevelColor(f, param, *s, colors.Get()) : ColorValue{};
          break;
        case OverrideColorType::UserChoice:
          color = UserColor(f, param, colors.Get());
          break;
        case OverrideColorType::OptionalColor:
          color = param.Piece() ? param.Piece()->optionalColor.GetColorByIndex(f.rendererLayer)
                                : ColorValue{};
          break;
        default:
          // This continues the fragment loop, not the switch, so Configure is skipped and the
          // child's alpha is left alone as well as its colour.
          continue;  // None, OtherIndex, Ignore: the child keeps its colour
      }
    }
    child->Configure(&component, form.alpha, color.ToColor(), f.rendererLayer);
  }
}

void CharacterOutfit::OverrideColor(const OutfitPiece& form, ::OutfitComponent& component,
                                    const std::vector<int>& colorDatabase) {
  // A record without a piece is enough here, since it serves just to carry the colour list. The
  // fragment's colour type is not consulted, so the given colours apply to fragments of other
  // types too.
  const OutfitData colours({}, colorDatabase);
  const auto& children = component.componentData;
  for (size_t i = 0; i < form.data.size() && i < children.size(); ++i) {
    const OutfitFragment& f = form.data[i];
    if (!children[i]) continue;
    children[i]->Configure(&component, form.alpha, UserColor(f, colours, colors.Get()).ToColor(),
                           f.rendererLayer);
  }
}

void CharacterOutfit::Configure() {
  UsingLayer = true;
  // The records describe what is drawn now; a rebuild starts them again.
  removedOutfits.clear();
  insertedOutfits.clear();
  const int level = Level();
  for (const OutfitData& d : characterOutfit) {
    const BaseOutfitPiece* piece = d.Piece();
    const OutfitPiece* form = d.GetOufit(level);
    if (!piece || !form) continue;
    // If two records share a slot, the later one takes it and the earlier component is parked.
    RemovePreviousOutfit(piece->outfitType, piece->outfitLayer);
    ::OutfitComponent* c = GetOutfitComponent(int(form->data.size()));
    if (!c) continue;
    outfitComponent.emplace_back(c);
    c->Configure(*piece, form->animator);
    c->SetParent(ParentTransform());
    ConfigureElement(piece->forceUserChoiceOnFirstForm, *form, *c, d);
  }
  // Removal comes before insertion because an insert rule draws its piece only in an empty slot
  // and otherwise just recolours what is there. Forced colours come last so that they also reach
  // the inserted pieces.
  RemoveTransformationOutfit();
  InsertTranformationOutfit();
  ConfigureOverrideColor();
}

// ---- level changes

void CharacterOutfit::RemovePreviousOutfit(OutfitType type, OutfitLayer layer) {
  for (size_t i = outfitComponent.size(); i-- > 0;) {
    ::OutfitComponent* c = outfitComponent[i].Get();
    if (c && InSlot(*c, type, layer)) {
      outfitComponent.erase(outfitComponent.begin() + std::ptrdiff_t(i));
      poolComponents.emplace_back(c);
    }
  }
}

void CharacterOutfit::ConfigureTransformationElement(const OutfitData& data) {
  const BaseOutfitPiece* piece = data.Piece();
  if (!piece) return;
  // The slot is cleared before the checks below, so a piece that the level removes, or that has no
  // form at this level, leaves its slot empty instead of showing the old form.
  RemovePreviousOutfit(piece->outfitType, piece->outfitLayer);
  if (RemovesPiece(*piece)) return;
  const OutfitPiece* form = data.GetOufit(Level());
  if (!form) return;
  ::OutfitComponent* c = GetOutfitComponent(int(form->data.size()));
  if (!c) return;
  outfitComponent.emplace_back(c);
  c->Configure(*piece, form->animator);
  ConfigureElement(piece->forceUserChoiceOnFirstForm, *form, *c, data);
  c->SetParent(ParentTransform());
}

void CharacterOutfit::RemoveTransformationOutfit() {
  const TransformationSettings* s = Settings();
  if (!s) return;
  for (size_t r = s->removeOutfitData.size(); r-- > 0;) {
    const RemoveOutfit& rule = s->removeOutfitData[r];
    for (size_t i = outfitComponent.size(); i-- > 0;) {
      ::OutfitComponent* c = outfitComponent[i].Get();
      if (!c || !InSlot(*c, rule.outfitType, rule.outfitLayer) ||
          AvoidRemove(rule.ignoreId, c->ItemId))
        continue;
      // The record lets OnTransformation draw the asset's piece again once the rule no longer
      // applies. Without it the slot would stay empty, unless the piece is one of updateOutfits.
      removedOutfits.emplace_back(rule.outfitLayer, rule.outfitType);
      Release(c);
    }
  }
}

void CharacterOutfit::InsertTranformationOutfit() {
  const TransformationSettings* s = Settings();
  if (!s) return;
  const int level = Level();
  for (size_t r = s->insertOutfitData.size(); r-- > 0;) {
    const InsertOutfit& rule = s->insertOutfitData[r];
    const BaseOutfitPiece* piece = rule.piece.Get();
    if (!piece) continue;
    // An occupied slot keeps its component, whether it came from the asset or from an insertion at
    // an earlier level, and just takes the rule's colours. Such a piece is not added to
    // insertedOutfits, so a later level does not take it for an inserted one.
    if (::OutfitComponent* drawn = FindOutfitComponent(piece->outfitType, piece->outfitLayer)) {
      if (const OutfitPiece* form = piece->Get(level))
        OverrideColor(*form, *drawn, rule.colorDatabase);
      continue;
    }
    OutfitData d(rule.piece, rule.colorDatabase);
    ConfigureTransformationElement(d);
    // Listed once, also while a removal keeps its slot empty.
    if (!GetInsertedOutfit(piece->outfitType, piece->outfitLayer)) insertedOutfits.push_back(d);
  }
}

// Rules are matched by slot and then by the child's renderer layer. The aura is not in
// outfitComponent, so its rules are applied by ConfigureCustomComponentRenderer.
void CharacterOutfit::ConfigureOverrideColor() {
  const TransformationSettings* s =
      transformation ? transformation->GetTransformationSettings(Level()) : nullptr;
  if (!s) return;
  for (const TransformationOverrideColor& o : s->overrideColorData)
    for (const auto& ref : outfitComponent) {
      ::OutfitComponent* c = ref.Get();
      if (!c || !InSlot(*c, o.Type, o.Layer)) continue;
      for (const auto& child : c->componentData)
        if (child && child->rendererLayer == o.RendererLayer)
          child->OverrideColor(o.Color.ToColor());
    }
}

void CharacterOutfit::DisablePoolOutfits() {
  while (!poolComponents.empty()) {
    ::OutfitComponent* c = poolComponents.back().Get();
    // Popped first because Release also edits poolComponents; a dead reference is simply
    // discarded, and the loop still ends.
    poolComponents.pop_back();
    if (c) Release(c);
  }
}

void CharacterOutfit::OnTransformation() {
  // Set when ConfigureSingle ran for a transformation. The single-sprite component must go back
  // first, since it does not come from the asset's records and Configure would not replace it by
  // slot.
  if (forceRebuild) {
    forceRebuild = false;
    Disable();
    Configure();
  }
  for (const OutfitData& d : updateOutfits) ConfigureTransformationElement(d);
  const TransformationSettings* s = Settings();
  // Slots that are no longer removed get the asset's piece back before insertions are undone. Say
  // a level removed piece 7, spared piece 9 and inserted 9 in the same slot. When both rules end,
  // drawing 7 parks 9, and the loop below finds id 7 there, leaves it and drops the record of 9.
  for (size_t i = removedOutfits.size(); i-- > 0;) {
    OutfitParams p = removedOutfits[i];
    if (s && s->WillRemoveOufit(p.outfitType, p.outfitLayer)) {
      const OutfitData* base =
          outfitObject ? outfitObject->GetOufit(p.outfitType, p.outfitLayer) : nullptr;
      // Still removed, unless the rule now spares the slot's own piece.
      if (!base || !base->Piece() || RemovesPiece(*base->Piece())) continue;
    }
    if (outfitObject)
      if (const OutfitData* base = outfitObject->GetOufit(p.outfitType, p.outfitLayer))
        ConfigureTransformationElement(*base);
    removedOutfits.erase(removedOutfits.begin() + std::ptrdiff_t(i));
  }
  for (size_t i = insertedOutfits.size(); i-- > 0;) {
    const BaseOutfitPiece* piece = insertedOutfits[i].Piece();
    if (piece && s && s->WillInsertOutfit(piece->outfitType, piece->outfitLayer)) continue;
    // Only the inserted piece leaves: a base piece drawn again in its slot stays.
    if (piece)
      for (size_t j = outfitComponent.size(); j-- > 0;) {
        ::OutfitComponent* c = outfitComponent[j].Get();
        if (c && InSlot(*c, piece->outfitType, piece->outfitLayer) && c->ItemId == piece->id) {
          outfitComponent.erase(outfitComponent.begin() + std::ptrdiff_t(j));
          poolComponents.emplace_back(c);
        }
      }
    insertedOutfits.erase(insertedOutfits.begin() + std::ptrdiff_t(i));
  }
  RemoveTransformationOutfit();
  InsertTranformationOutfit();
  ConfigureOverrideColor();
  // Parked components go back at the end, once the new pieces are drawn and coloured.
  DisablePoolOutfits();
}

// ---- single sprite, spawn look, teardown

void CharacterOutfit::ConfigureSingle(const std::string& animation, bool onTransformation) {
  UsingLayer = false;
  // Translucent until OnCompleteSpawn sets the alpha to 1; a component taken for a transformation
  // starts opaque.
  float alpha = 0.4f;
  if (onTransformation) {
    forceRebuild = true;
    // A sprite already drawn just switches its animation, which avoids stacking a second component
    // on the first.
    if (!outfitComponent.empty() && outfitComponent.front()) {
      outfitComponent.front()->SetAnimation(animation);
      return;
    }
    alpha = 1;
  }
  ::OutfitComponent* c = GetOutfitComponent(0);
  if (!c) return;
  outfitComponent.emplace_back(c);
  c->Configure(animation, alpha);
  c->SetParent(ParentTransform());
}

void CharacterOutfit::OnCompleteSpawn() {
  OnStart = false;
  // Runs over enabledComponent rather than outfitComponent so that the aura becomes opaque too.
  // UsingLayer, set by the last Configure or ConfigureSingle, picks the matching alpha call.
  for (const auto& ref : enabledComponent)
    if (::OutfitComponent* c = ref.Get()) {
      if (UsingLayer)
        c->SetAlpha(1);
      else
        c->SetSingleAlpha(1);
    }
}

// Gives back the drawn pieces only; the aura and parked components stay, which lets a rebuild
// leave the aura alone.
void CharacterOutfit::Disable() {
  while (!outfitComponent.empty()) {
    ::OutfitComponent* c = outfitComponent.back().Get();
    outfitComponent.pop_back();
    if (c) Release(c);
  }
}

void CharacterOutfit::ReleaseAll() {
  Disable();
  DisablePoolOutfits();
  if (auraComponent) Release(auraComponent.Get());
  auraComponent.Reset();
}

// ---- lookups

::OutfitComponent* CharacterOutfit::FindOutfitComponent(OutfitType type, OutfitLayer layer) const {
  for (const auto& ref : outfitComponent)
    if (ref && InSlot(*ref, type, layer)) return ref.Get();
  return nullptr;
}

bool CharacterOutfit::AlreadyEquipped(OutfitType type, OutfitLayer layer) const {
  return FindOutfitComponent(type, layer) != nullptr;
}

// The pointer refers into insertedOutfits and is good only until that list changes.
const OutfitData* CharacterOutfit::GetInsertedOutfit(OutfitType type, OutfitLayer layer) const {
  for (const OutfitData& d : insertedOutfits)
    if (d.Piece() && d.Piece()->outfitType == type && d.Piece()->outfitLayer == layer) return &d;
  return nullptr;
}

void CharacterOutfit::CheckForRemoveOutfit(const std::vector<RemoveOutfit>& removeOutfitData) {
  for (size_t i = removeOutfitData.size(); i-- > 0;)
    RemovePreviousOutfit(removeOutfitData[i].outfitType, removeOutfitData[i].outfitLayer);
}

// An empty list spares nothing.
bool CharacterOutfit::AvoidRemove(const std::vector<int>& idsToIgnore, int id) {
  return std::find(idsToIgnore.begin(), idsToIgnore.end(), id) != idsToIgnore.end();
}
