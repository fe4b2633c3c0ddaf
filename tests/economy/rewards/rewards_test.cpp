/*
 * Reads reward lists from JSON, grants them on a started locator and checks the wallets,
 * components and preference keys they change. A second fixture opens the reward window alone and
 * steps the clock to see when it closes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/EconomyTemplates.h"
#include "economy/EventManager.h"
#include "economy/items/ItemManager.h"
#include "economy/money/CurrencyManager.h"
#include "economy/money/Dinheiro.h"
#include "economy/money/Vip.h"
#include "economy/rewards/RewardKinds.h"
#include "economy/rewards/RewardWindow.h"
#include "economy/techniques/TechniqueStatic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "social/Experience.h"
#include "tests/economy/LocatorFixture.h"

namespace {

using Rewards = std::vector<std::shared_ptr<BaseRewardItem>>;

class RewardsTest : public LocatorTest {
 protected:
  // The "$type" of each entry selects the reward class that is created. A text that does not read
  // fails the test with the parser's message but does not stop it.
  Rewards Read(const char* text) {
    Rewards rewards;
    std::string error;
    EXPECT_TRUE(engine::json::FromText(text, rewards, &error, "rewards")) << error;
    return rewards;
  }
};

TEST_F(RewardsTest, EachKindGrantsItselfOnce) {
  Start();
  // VIP is switched off first, so that the amounts arrive unmultiplied and the check at the end
  // proves that RewardVIP switched it on. That entry is the last of the list for the same reason,
  // as rewards are granted in order.
  locator->vip->isVip = false;
  auto* header = world.CreateObject("header")->AddComponent<engine::Text>();
  Wallet(DinheiroType::Amarelo).UpdateDinheiroHUD(header);
  const Rewards rewards = Read(R"([
    {"$type": "RewardCharacter", "name": "Mira",
     "characterInfo": {"characterListId": 0, "characterId": 1, "characterAltId": 2,
                       "characterSkinId": 3}},
    {"$type": "RewardCharacter",
     "characterInfo": {"characterListId": 2, "characterId": 1, "characterAltId": 2}},
    {"$type": "RewardCoin", "moneyType": 0, "moneyValue": 100},
    {"$type": "RewardCurrency", "layer": 5, "currencyType": 1, "value": 2},
    {"$type": "RewardCurrency", "random": true, "layer": 1, "value": 4},
    {"$type": "RewardExp", "experience": 50},
    {"$type": "RewardItem", "property": {"id": 2}, "value": 99},
    {"$type": "RewardTechnique", "property": {"id": 2}},
    {"$type": "RewardMoon", "property": {"id": 1}},
    {"$type": "RewardTransformation", "characterId": "10", "transformation": 3},
    {"$type": "RewardVIP"}
  ])");
  // Stops the test here if an entry is lost, before the list is indexed below.
  ASSERT_EQ(rewards.size(), 11u);
  for (const auto& r : rewards) r->GetReward("");

  EXPECT_EQ(rewards[0]->Description(), "Mira");
  EXPECT_TRUE(prefs.GetBool("PersonagemLiberado12"));  // no list 0, no skin
  // The second entry's list id 2 is appended after character 1 and alternative 2.
  EXPECT_TRUE(prefs.GetBool("PersonagemLiberado122"));
  EXPECT_EQ(prefs.GetInt("moneyYellow"), 100);
  EXPECT_EQ(header->text(), "0");  // rewards add without refreshing the header
  // The numbers in the JSON count from zero while the names count from one: layer 5 is Type6 and
  // currency type 1 is Type2.
  EXPECT_EQ(locator->CurrencyManager->GetData(CurrencyType::Type6, CurrencyType::Type2)->GetValue(),
            2);
  EXPECT_EQ(locator->CurrencyManager->GetData(CurrencyType::Type2, CurrencyType::Type1)->GetValue(),
            4);  // the only cell of its layer
  EXPECT_EQ(locator->experienceComponents->Experience(), 50);
  EXPECT_EQ(locator->itemManager->GetValue(2), 1);  // the default amount, not 99
  // Technique rewards without a character go to the current one.
  EXPECT_EQ(prefs.GetString("Technique00"), R"([{"id":2},{"id":1}])");
  // The moon reward grants its technique, the id 1 in the list above, and also marks the mission
  // for the character. The empty value has to be replaced by the current character before the key
  // is built, or the mark would land on the bare name checked next.
  EXPECT_TRUE(prefs.GetBool("MoonMissionComplete" + std::string("00")));
  EXPECT_FALSE(prefs.HasKey("MoonMissionComplete"));
  EXPECT_EQ(prefs.GetInt("Transformacao10"), 3);
  EXPECT_TRUE(locator->vip->isVip);
  EXPECT_TRUE(prefs.GetBool("isVip"));
}

TEST_F(RewardsTest, TechniquesForAnUnknownCharacterAndLowerTransformationsAreRefused) {
  Start();
  const Rewards rewards = Read(R"([
    {"$type": "RewardTechnique", "property": {"id": 2}},
    {"$type": "RewardTransformation", "characterId": "20", "transformation": 3}
  ])");
  rewards[0]->GetReward("nobody");
  EXPECT_FALSE(prefs.HasKey("Techniquenobody"));
  EXPECT_TRUE(locator->_technique->RewardTechnique(std::make_shared<BaseTechniqueProperty>(),
                                                   "10"));  // a known id is accepted
  // The reward only ever raises the stored transformation: 3 leaves a stored 5 alone and replaces
  // a stored 1.
  for (auto [stored, after] : {std::pair{3, 3}, {5, 5}, {1, 3}}) {
    prefs.SetInt("Transformacao20", stored);
    rewards[1]->GetReward("");
    EXPECT_EQ(prefs.GetInt("Transformacao20"), after) << stored;
  }
}

TEST_F(RewardsTest, AnEventRewardGrantsOnlyWhileItsEventIsAccepted) {
  Start();
  const Rewards rewards = Read(R"([
    {"$type": "RewardEvent", "eventId": "spring",
     "data": [{"$type": "RewardCoin", "moneyType": 2, "moneyValue": 5},
              {"$type": "RewardMoon", "property": {"id": 1}}]}
  ])");
  // The event is not registered yet, so nothing is paid. The same object is granted again below
  // and then pays 5 once, so the refused attempt leaves nothing behind.
  rewards[0]->GetReward("10");
  EXPECT_EQ(Wallet(DinheiroType::Azul).GetMoneyQuantity(), 0);
  auto spring = locator->configuracaoPelquin->FilterEvent<CollectEventProperty>().at(0);
  locator->_eventManager->Register(*spring);
  rewards[0]->GetReward("10");
  EXPECT_EQ(Wallet(DinheiroType::Azul).GetMoneyQuantity(), 5);
  // The nested rewards get an empty optional value: the current character, not "10".
  EXPECT_TRUE(prefs.GetBool("MoonMissionComplete00"));
  EXPECT_FALSE(prefs.HasKey("MoonMissionComplete10"));
}

class RewardWindowTest : public LocatorTest {
 protected:
  // Works without starting the locator. The templates have to be registered before the window is
  // created from them, and instant animations leave the window's own timer as the only delay.
  RewardWindowTest() {
    world.Service<engine::UiService>().instantAnimations = true;
    economytemplates::Register(world);
    auto* canvas = world.CreateObject("Canvas")->AddComponent<engine::Canvas>();
    window = world.templates()
                 .Instantiate(economytemplates::kRewardWindow, canvas->gameObject()->transform())
                 ->GetComponent<RewardWindow>();
  }
  RewardWindow* window = nullptr;
};

TEST_F(RewardWindowTest, ClosesAfterItsTimeUnlessItsCloseEventKeepsItOpen) {
  window->Configure(nullptr, "first", nullptr);
  int closeEvents = 0;
  // Replaces the first configuration before the window opens, so only this text and this callback
  // count.
  window->Configure(nullptr, "100 coins", [&] { ++closeEvents; });
  window->Open(true, nullptr);
  world.Step(1.f / 60);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_EQ(window->_ui->description_text->text(), "100 coins");
  // When the time is up, a window with a close callback runs it once and leaves the closing to it.
  Seconds(2);
  EXPECT_EQ(closeEvents, 1);
  EXPECT_TRUE(window->IsOpen());  // the event did not close it

  // The null callback also drops the counting one, so the window now closes by itself and
  // closeEvents stays at 1.
  window->Configure(nullptr, "a", nullptr);
  window->Open(true, nullptr);
  Seconds(1);
  window->Configure(nullptr, "b", nullptr);
  window->Open(true, nullptr);  // the first timer no longer runs
  // Two seconds have passed since the first Open but only one since the second. A timer left from
  // the first would have closed the window by now; the second runs out within the next 0.6
  // seconds.
  Seconds(1);
  EXPECT_TRUE(window->IsOpen());
  Seconds(0.6f);
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(closeEvents, 1);
}

}  // namespace
