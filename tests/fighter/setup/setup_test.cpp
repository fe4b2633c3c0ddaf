// The set-up from spawn values: form, skin, totals, look path, name plate, factors.

#include <gtest/gtest.h>

#include "characters/PlayerInfo.h"
#include "characters/outfit/CharacterOutfit.h"
#include "characters/outfit/OutfitComponent.h"
#include "characters/outfit/OutfitDatabase.h"
#include "economy/techniques/TechniqueStatic.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/core/PreferenceStore.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerComponent.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/look/AnimationController.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/techniques/PlayerTechnique.h"
#include "fighter/transformations/PlayerTransformation.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "tests/fighter/FighterFixture.h"

namespace {

using fightertest::Arena;

// Spawns fighters from chosen selections and checks what the set-up leaves on them: form, skin,
// totals, techniques, name plate and layered outfit. Selection writes the JSON that travels in the
// spawn data, with the form under T and the skin under S, and Build spawns a fighter from it and
// hands back its PlayerComponents. Room flags, upgrade tracks and saved preferences must be in
// place before the spawn, because the results are read straight after it. Later changes of form go
// through PlayerComponents or PlayerTransformation, which renew the totals and the look.
std::string Selection(int form, int skin, int list = 0, int character = 0) {
  return "{\"L\":" + std::to_string(list) + ",\"C\":" + std::to_string(character) +
         ",\"A\":0,\"T\":" + std::to_string(form) + ",\"Cr\":0,\"S\":" + std::to_string(skin) +
         ",\"H\":0}";
}

// The proxy flag picks the remote copy over the local fighter. Only the selection varies, so
// differences between cases come from it, the side and the arena's settings.
PlayerComponents* Build(Arena& a, bool proxy, const std::string& selection) {
  FighterSpawnData d = Arena::Spawn("Mira", "NT", selection);
  engine::GameObject* f = proxy ? a.Remote(d) : a.Local(d);
  return f->GetComponent<PlayerComponents>();
}

TEST(FighterSetUp, TheFormFollowsTheRoomAndTheRosterBoundsTheSelection) {
  // The forms used here run kael, kael_flare, kael_nova, so form 2 is the last and a request for 9
  // comes down to it. A selection that cannot be met falls back to a valid one: each case, even
  // the broken JSON, expects a character.
  struct Case {
    const char* what;
    bool direct, beast, proxy;
    std::string selection;
    int beastLevel;
    const char* form;
    int skin;
  } cases[] = {
      {"open room: form 0", false, false, false, Selection(2, 1), 0, "kael", 1},
      {"direct room: the chosen form", true, false, false, Selection(2, 1), 0, "kael_nova", 1},
      {"a level above the last form is lowered", true, false, true, Selection(9, 1), 0, "kael_nova",
       1},
      {"beast mode: beast form, skin 0", false, true, true, Selection(0, 1), 0, "kael_beast", 0},
      {"a list outside the roster: the first character", false, false, true, Selection(0, 0, 5), 0,
       "kael", 0},
      {"a skin outside the form: skin 0", false, false, true, Selection(0, 9), 0, "kael", 0},
      {"not JSON: the first character", false, false, true, "{{", 0, "kael", 0},
  };
  for (const Case& c : cases) {
    // A new arena for each case keeps one case's room flags out of the next; they are set before
    // Build because the spawn reads them.
    Arena a;
    a.arena->arenaConfig->roomDirect = c.direct;
    a.arena->arenaConfig->beastMode = c.beast;
    PlayerComponents* components = Build(a, c.proxy, c.selection);
    ASSERT_TRUE(components->currentCharacter) << c.what;
    EXPECT_EQ(components->currentCharacter->uniqueId, c.form) << c.what;
    EXPECT_EQ(components->artIndex, c.skin) << c.what;
    EXPECT_EQ(components->GetComponent<PlayerAttributes>()->Character(),
              components->currentCharacter)
        << c.what;
  }
}

TEST(FighterSetUp, TotalsAddTheSkinBonusAndTheUpgradeFactors) {
  Arena a;
  UpgradeAttribute track;
  track.upgradeObject.upgradeFactor = 0.5f;
  track.upgradeObject.upgradeRuleList.resize(3);  // levels count up to 3
  // The four tracks are alike, so each total differs only by its own level. The spawn brings
  // levels 1, 2, 3 and 4, and the three rules hold the last one at 3.
  a.statics->upgradeAttributesManager->upgradeList = {track, track, track, track};
  // Without a direct room the fighter would start in form 0, and the selected form 1 would not be
  // used.
  a.arena->arenaConfig->roomDirect = true;
  PlayerComponents* c = Build(a, false, Selection(1, 1));
  // kael_flare: damage 14 + skin bonus 1 + 0.5 x 1; defence 6 + 0.5 x 2; ki 1 + 0.5 x 3.
  EXPECT_FLOAT_EQ(c->attributesTotal.totalDamage, 15.5f);
  EXPECT_FLOAT_EQ(c->attributesTotal.totalDefense, 7);
  EXPECT_FLOAT_EQ(c->attributesTotal.totalKi, 2.5f);
  // Nothing but the upgrade feeds this total: 0.5 x 3 = 1.5, where an unchecked level 4 would give
  // 2.
  EXPECT_FLOAT_EQ(c->attributesTotal.totalKiBlastDamage, 1.5f);  // level 4 counts as 3
  EXPECT_EQ(c->query, "Character/Kael/1) Form");

  // A short or hostile level list: padded with 0, bad levels held within their tracks.
  c->SetPlayerUpgrades("[-4, 99999]");
  ASSERT_EQ(c->playerUpgradeFactor.size(), 4u);
  // The levels keep the length of the list that came in, -4 raised to 0 and 99999 lowered to 3;
  // only the factors are padded to four.
  EXPECT_EQ(c->playerUpgrade, (std::vector<int>{0, 3}));
  c->SetPlayerUpgrades("not a list");
  // Even unreadable text leaves four factors, so code that reads them by position always finds an
  // entry.
  EXPECT_EQ(c->playerUpgradeFactor, (std::vector<float>{0, 0, 0, 0}));
}

// The holder last held a character the store browsed, and a purchase since is not in its owned
// list: the own fighter still gets the current character's techniques as saved now.
TEST(FighterSetUp, TheOwnFighterTakesTheCurrentCharactersSavedTechniques) {
  Arena a(true);
  TechniqueStatic& holder = *a.statics->_technique.Get();
  const Character* mira = a.configuration->GetCharacterByCode("10");
  ASSERT_TRUE(mira);
  // Leaves the holder on another character, so the spawn has to point it back to the fighter's own
  // before it reads the techniques.
  holder.Configure(*mira);
  // Written after the holder was configured, so technique 2 can reach the fighter only if the
  // saved list is read again at the spawn.
  a.world.prefs().SetString("Technique00", R"([{"id":2}])");
  PlayerComponents* c = Build(a, false, Selection(0, 0));
  const auto& list = c->GetComponent<Player>()->Techniques()->techniqueList;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->id, 2);
}

TEST(FighterSetUp, APowerFactorComesOffAgainButNotFromAFreshForm) {
  Arena a;
  PlayerComponents* c = Build(a, false, Selection(0, 0));
  const float base = c->attributesTotal.totalDamage;
  c->UpdateAttribute(AttributeType::power, 1.3f, true);
  EXPECT_FLOAT_EQ(c->attributesTotal.totalDamage, base * 1.3f);
  c->UpdateAttribute(AttributeType::power, 1.3f, false);
  // A tolerance, because multiplying a float by 1.3 and dividing it again need not give back
  // exactly the same value.
  EXPECT_NEAR(c->attributesTotal.totalDamage, base, 1e-4);

  c->UpdateAttribute(AttributeType::defense, 2, true);
  // The new form's totals are worked out afresh, without the factor of 2. Taking that factor off
  // afterwards must therefore do nothing; a plain division would leave half the form's defence.
  c->UpdateTransformation(1, TransformationType::basic, false);  // the factor is lost
  const float fresh = c->attributesTotal.totalDefense;
  c->UpdateAttribute(AttributeType::defense, 2, false);
  EXPECT_FLOAT_EQ(c->attributesTotal.totalDefense, fresh);
  c->UpdateAttribute(AttributeType::power, 0, true);  // would divide by zero later
  EXPECT_FLOAT_EQ(c->attributesTotal.totalDamage, c->currentCharacter->_characterDamage);

  // Speed outlives the form change; a copy ignores it.
  c->UpdateAttribute(AttributeType::speed, 2, true);
  c->UpdateTransformation(2, TransformationType::basic, false);
  auto* attributes = c->GetComponent<PlayerAttributes>();
  // The factor of 2 was set in form 1 and is still in force after the change to form 2: 2 x 3.4 =
  // 6.8.
  EXPECT_FLOAT_EQ(attributes->speed, 2 * 3.4f);
}

TEST(FighterSetUp, ACustomAttributeRaisesItsOwnTotal) {
  Arena a;
  PlayerComponents* c = Build(a, true, Selection(0, 0));
  c->UpdateTransformationWithCustomAttribute(1, TransformationType::basic,
                                             CharacterAttribute::Attack, 3, false);
  EXPECT_EQ(c->currentCharacter->uniqueId, "kael_flare");
  // Skin 0 adds no bonus here, so the total is the form's 14 plus the custom 3, while defence
  // stays at the form's 6.
  EXPECT_FLOAT_EQ(c->attributesTotal.totalDamage, 14 + 3);
  EXPECT_FLOAT_EQ(c->attributesTotal.totalDefense, 6);
  // No technique, ability or item of the data raises defence: a copy's stays where it is.
  c->UpdateTransformationWithCustomAttribute(1, TransformationType::basic,
                                             CharacterAttribute::Defense, 3, false);
  EXPECT_FLOAT_EQ(c->attributesTotal.totalDefense, 6);
}

TEST(FighterSetUp, TheOwnersBeastFormIsCappedByTheUnlockedLevel) {
  Arena a;
  a.arena->arenaConfig->beastMode = true;
  // Unlocks only beast level 0. Both fighters are then asked for level 1: the local one is held at
  // kael_beast, while the remote copy follows the request to kael_beast2.
  a.statics->playerAttributes->beastTransformationID = 0;
  PlayerComponents* local = Build(a, false, Selection(0, 1));
  PlayerComponents* remote = Build(a, true, Selection(0, 1));
  for (PlayerComponents* c : {local, remote})
    c->UpdateCharacter(TransformationType::beast, 1, true);
  EXPECT_EQ(local->currentCharacter->uniqueId, "kael_beast");
  EXPECT_EQ(remote->currentCharacter->uniqueId, "kael_beast2");
  // The selection asked for skin 1, but a beast form wears skin 0.
  EXPECT_EQ(local->artIndex, 0);
}

TEST(FighterSetUp, TheNamePlateShowsOtherPlayersNamesAsText) {
  Arena a;
  FighterSpawnData d = Arena::Spawn("<b>Torv</b>", "NT");
  d.playerTag = "[x]";
  d.clanName = "<i>c</i>";
  auto* c = a.Remote(d)->GetComponent<PlayerComponents>();
  const std::string plate = c->playerNameText->text();
  // The plate joins several parts into one text, so the whole of it is searched for raw tags, from
  // the name as well as from the clan.
  EXPECT_EQ(plate.find("<b>"), std::string::npos) << plate;
  EXPECT_EQ(plate.find("<i>"), std::string::npos) << plate;
  // A second escape would turn the ampersand itself into &amp;amp; and this search would fail.
  EXPECT_NE(plate.find("&lt;b&gt;Torv"), std::string::npos) << plate;  // escaped once
  EXPECT_FALSE(c->playerRankingSprite->sprite());                      // no team: no team sprite
}

}  // namespace

namespace {

// Over the sample roster: a fighter that spawns in its beast form (a beast-mode arena) is a single
// sprite; taking its basic form builds the layered outfit of that form, on its own client and on
// a copy.
TEST(FighterLook, ABeastSpawnTakesTheLayeredOutfitWithItsBasicForm) {
  for (bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "copy" : "own fighter");
    fightertest::Arena a(true);
    a.arena->arenaConfig->beastMode = true;
    engine::GameObject* fighter = copy ? a.Remote() : a.Local();
    auto* components = fighter->GetComponent<PlayerComponents>();
    CharacterOutfit* outfit = fighter->GetComponent<PlayerComponent>()->Outfit();
    ASSERT_TRUE(components->currentCharacter->isBeast);
    // The starting point has to be the single sprite, or finding layers after the change would
    // prove nothing.
    ASSERT_FALSE(outfit->UsingLayer);
    components->UpdateTransformation(0, TransformationType::basic, false);
    EXPECT_FALSE(components->currentCharacter->isBeast);
    EXPECT_TRUE(outfit->UsingLayer);
    EXPECT_GT(outfit->outfitComponent.size(), 1u) << "one drawn piece per part of the outfit";
  }
}

// Every sample aura draws each form level in that level's own fragments and animation, on
// the fighter's way up and back down.
TEST(FighterLook, EverySampleAuraShowsEachLevelsOwnLook) {
  fightertest::Arena a(true);
  engine::GameObject* fighter = a.Local();
  CharacterOutfit* outfit = fighter->GetComponent<PlayerComponent>()->Outfit();
  auto* components = fighter->GetComponent<PlayerComponents>();
  auto* transformation = fighter->GetComponent<PlayerTransformation>();
  const OutfitDatabase::Database* auras = outfit->outfits->GetDatabase(OutfitType::aura);
  // An empty database would skip the loop and let the test pass with nothing checked.
  ASSERT_TRUE(auras && !auras->data.empty());
  ASSERT_TRUE(components->GetCharacter(2)) << "the sample character reaches level 2";
  for (const OutfitPieceRef& aura : auras->data) {
    SCOPED_TRACE(aura->name);
    outfit->InitializeCustomOutfit(outfit->characterEssence, aura->id);
    // Going 1, 2, 1, 0 visits level 1 from below and from above, so a look left over from level 2
    // would show. Ending at 0 also starts the next aura from the base form.
    for (int level : {1, 2, 1, 0}) {
      transformation->SetTransformation(level, TransformationType::basic);
      const OutfitPiece* form = aura->Get(level);
      ASSERT_TRUE(form && outfit->auraComponent) << level;
      // Equal counts in both directions mean that fragments are added for a richer level and
      // removed again for a poorer one.
      EXPECT_EQ(outfit->auraComponent->componentData.size(), form->data.size()) << level;
      // Compares the controllers themselves, which relies on Load returning the same object when a
      // path is loaded again.
      EXPECT_EQ(outfit->auraComponent->animator->runtimeAnimatorController(),
                a.world.resources().Load<engine::AnimatorController>(form->animator))
          << level << ": " << form->animator;
    }
  }
}

TEST(FighterLook, TheSampleFighterWearsItsOutfitAndEveryPiecePlaysTheActions) {
  fightertest::Arena a(true);
  engine::GameObject* fighter = a.Local();
  auto* base = fighter->GetComponent<PlayerComponent>();
  CharacterOutfit* outfit = base->Outfit();
  ASSERT_TRUE(outfit->UsingLayer);
  ASSERT_FALSE(outfit->outfitComponent.empty());
  EXPECT_TRUE(outfit->OnStart);
  engine::Transform* body = base->TransformController()->AnimationTransform();
  // Each piece hangs from the animation transform, whose x scale is what mirrors the fighter, so
  // the whole outfit turns with it.
  for (const auto& piece : outfit->outfitComponent) EXPECT_EQ(piece->transform()->parent(), body);

  // One call on the fighter has to reach the animator of each piece; the triggers are read before
  // a frame can use them up.
  base->Animation()->SetAnimation("R");
  for (const auto& piece : outfit->outfitComponent)
    EXPECT_TRUE(piece->Animator()->IsTriggerSet("R")) << OutfitTypeName(piece->outfitType);

  auto* components = fighter->GetComponent<PlayerComponents>();
  // Called by hand in place of the report that the spawn is complete; until then OnStart stays
  // set.
  components->OnSpawnComplete();
  EXPECT_FALSE(outfit->OnStart);
  EXPECT_TRUE(base->Initialized);

  const size_t before = outfit->enabledComponent.size();
  fighter->GetComponent<PlayerTransformation>()->SetTransformation(1, TransformationType::basic);
  EXPECT_EQ(components->currentCharacter, components->GetCharacter(1));
  EXPECT_TRUE(outfit->UsingLayer);
  EXPECT_EQ(outfit->enabledComponent.size(), before) << "pieces are swapped, not piled up";

  a.world.Destroy(fighter);
  // Destroy takes effect with the frame, so the search for a leftover outfit has to wait for one.
  a.Frames(1);
  EXPECT_EQ(a.world.FindObjectOfType<CharacterOutfit>(), nullptr);
}

}  // namespace
