/*
 * Fills one registry per polymorphic base, tying the kind names that data elements carry under
 * "$type" to concrete types. Each registry is fetched once through its Get and then receives its
 * own kinds, so a name is registered under the base whose lists hold it. The registries are shared
 * state, so this has to run before any record with such a list is read. A new kind needs a line
 * here as well as its class, and its string has to match the data even if the class is renamed.
 */
#include "data/Abilities.h"
#include "data/Events.h"
#include "data/Match.h"
#include "data/Outfit.h"
#include "data/Specials.h"
#include "data/Techniques.h"
#include "engine/core/Json.h"

void RegisterDataKinds() {
  // Set before the registrations, so a later call returns without registering a name twice.
  static bool done = false;
  if (done) return;
  done = true;
  using engine::json::PolyRegistry;
  auto& events = PolyRegistry<BaseEventProperty>::Get();
  // The base is a kind of its own here, as for gadgets and techniques; the other four registries
  // take derived kinds alone.
  events.Register<BaseEventProperty>("BaseEventProperty");
  events.Register<CollectEventProperty>("CollectEventProperty");
  auto& gadgets = PolyRegistry<Gadget>::Get();
  gadgets.Register<Gadget>("Gadget");
  gadgets.Register<GadgetLife>("GadgetLife");
  auto& pieces = PolyRegistry<BaseOutfitPiece>::Get();
  pieces.Register<SingleOutfit>("SingleOutfit");
  pieces.Register<MultipleOutfit>("MultipleOutfit");
  auto& specials = PolyRegistry<SpecialProperty>::Get();
  specials.Register<BasicSingleSpecial>("BasicSingleSpecial");
  specials.Register<BasicMultipleSpecial>("BasicMultipleSpecial");
  specials.Register<MultipleSingleSpecial>("MultipleSingleSpecial");
  specials.Register<WaveSpecial>("WaveSpecial");
  auto& conditions = PolyRegistry<BaseSpecialConditionProperty>::Get();
  conditions.Register<ParaliseConditionProperty>("ParaliseConditionProperty");
  conditions.Register<BurnConditionProperty>("BurnConditionProperty");
  auto& techniques = PolyRegistry<BaseTechniqueProperty>::Get();
  techniques.Register<BaseTechniqueProperty>("BaseTechniqueProperty");
  techniques.Register<AttributeTechnique>("AttributeTechnique");
  techniques.Register<SpecialTechnique>("SpecialTechnique");
  techniques.Register<EffectTechnique>("EffectTechnique");
  techniques.Register<MoonTechnique>("MoonTechnique");
  auto& abilities = PolyRegistry<BaseAbility>::Get();
  abilities.Register<BasicAttributeAbility>("BasicAttributeAbility");
  abilities.Register<EnergyUnlimitedAbility>("EnergyUnlimitedAbility");
  abilities.Register<FuryAbility>("FuryAbility");
  abilities.Register<RegenerationAbility>("RegenerationAbility");
  abilities.Register<TeleportAbility>("TeleportAbility");
  abilities.Register<TransformationAbility>("TransformationAbility");
  abilities.Register<SpecialAbility>("SpecialAbility");
}
