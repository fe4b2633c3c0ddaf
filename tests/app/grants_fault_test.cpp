// Every path that moves money, counts or experience, run by the client as it registers itself,
// on a preference file whose writes fail, or stop as a killed client stops, at each position in
// turn: after a restart the saved state is the one before the path or the one after it, never
// a part, and while the client goes on after a failed write it shows what is saved.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/StoreScene.h"
#include "characters/customise/AuraMenu.h"
#include "core/StaticComponents.h"
#include "core/backend/DBRecords.h"
#include "economy/LojaComponents.h"
#include "economy/battlepass/BattlePassManager.h"
#include "economy/battlepass/BattlePassSlot.h"
#include "economy/battlepass/BattlePassSlotManager.h"
#include "economy/conversion/ChangeDiamond.h"
#include "economy/events/CollectEventManager.h"
#include "economy/events/PuzzleManager.h"
#include "economy/events/PuzzleMenu.h"
#include "economy/events/PuzzleUI.h"
#include "economy/items/BaseInventory.h"
#include "economy/items/ItemPurchaseInventory.h"
#include "economy/items/ItemStoreManager.h"
#include "economy/money/CurrencyManager.h"
#include "economy/money/Dinheiro.h"
#include "economy/roulette/RouletteManager.h"
#include "economy/store/Store.h"
#include "economy/techniques/TechniqueSelection.h"
#include "economy/techniques/TechniqueStoreMenu.h"
#include "economy/upgrades/AttributePlayer.h"
#include "economy/upgrades/StoreUpgrade.h"
#include "economy/upgrades/UpgradeAttributeButton.h"
#include "economy/upgrades/UpgradeAttributeButtonManager.h"
#include "economy/upgrades/UpgradeStoreController.h"
#include "economy/wheels/FortuneWheelManager.h"
#include "economy/wheels/FortuneWheelMenu.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Adverts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiService.h"
#include "multiplayer/arena/DefeatEnemyController.h"
#include "multiplayer/connection/NetworkClient.h"
#include "social/Experience.h"
#include "social/MissionManager.h"
#include "ui/FlexibleWindow.h"
#include "ui/UiSupport.h"

using engine::PreferenceStore;

namespace {

namespace fs = std::filesystem;

// The client on a preference file, registered as the executable registers it.
struct Client {
  explicit Client(const std::string& file) {
    world.SetPrefs(PreferenceStore::Open(file));
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    world.Service<engine::UiService>().instantAnimations = true;
    world.Service<engine::Adverts>().SetWatchSeconds(1);
    RegisterGame(world);
  }
  PreferenceStore& prefs() { return world.prefs(); }
  StaticComponents& Locator() { return *StaticComponents::instance.Get(); }
  Dinheiro& Wallet(DinheiroType type) { return *Locator().dinheiroManager->GetDinheiro(type); }
  void OpenStore() {
    ASSERT_TRUE(world.scenes().LoadImmediately(kStoreScene));
    Seconds(0.2f);
  }
  Store& TheStore() { return *LojaComponents::Get()->store.Get(); }
  // Shows character c, alternative a of list 0 at its owned level.
  void Show(int c, int a) {
    TheStore().Teste(c);
    for (int i = 0; i < a; ++i) TheStore().ChangeCharacter("alternative");
  }
  void PressBuy() { TheStore().storeUI.buttonBuyCharacter->Press(); }
  void OpenMenu() {
    ASSERT_TRUE(world.scenes().LoadImmediately("Game"));
    Seconds(0.2f);
  }
  template <class T>
  T& Find() {
    T* found = world.FindObjectOfType<T>(true);
    EXPECT_TRUE(found);
    return *found;
  }
  void Seconds(float s) { world.Advance(s, 0.05f); }

  engine::World world;
};

// The saved rows of the file, read without the client, one "key=kind:value" a line.
std::string SavedState(const std::string& file) {
  sqlite3* db = nullptr;
  std::string rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &q,
                           nullptr) == SQLITE_OK)
      while (sqlite3_step(q) == SQLITE_ROW) {
        auto text = [&](int column) {
          const unsigned char* t = sqlite3_column_text(q, column);
          return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        rows += text(0) + "=" + text(1) + ":" + text(2) + "\n";
      }
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return rows;
}

// What the client holds in memory differs from what it saved: the wallets, their header.
std::string HeldAgainstSaved(Client& client) {
  std::string differences;
  PreferenceStore& prefs = client.prefs();
  for (const Dinheiro& d : client.Locator().dinheiroManager->dinheiroList) {
    if (d.dinheiroValue != prefs.GetInt(d.saveName) ||
        d.dinheiroBonus != prefs.GetInt(d.saveName + "B"))
      differences += d.dinheiroName + " holds " + std::to_string(d.dinheiroValue) + "+" +
                     std::to_string(d.dinheiroBonus) + ", saved " +
                     std::to_string(prefs.GetInt(d.saveName)) + "+" +
                     std::to_string(prefs.GetInt(d.saveName + "B")) + "\n";
    if (const engine::Text* shown = d.dinheiroText.Get();
        shown && shown->text() != std::to_string(d.GetMoneyQuantity()))
      differences += d.dinheiroName + " shows " + shown->text() + "\n";
  }
  return differences;
}

// The text of the flexible window's notice on screen; empty when none is.
std::string NoticeShown() {
  FlexibleWindow* window = FlexibleWindow::instance();
  if (!window || !window->gameObject()->activeInHierarchy() || !window->textComponent) return {};
  return window->textComponent->GetText();
}

struct GrantPath {
  const char* name;
  // Writes the state before the path (run on a fresh client, which is then closed).
  std::function<void(Client&)> prepare;
  // Brings the restarted client to the path without taking it (no fault yet).
  std::function<void(Client&)> reach;
  // Takes the path as the player does.
  std::function<void(Client&)> act;
  // A failure is told to the player (false for what the client does by itself).
  bool tells = true;
};

class GrantsFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("grants-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string File() const { return (dir_ / "preferences.sqlite3").string(); }
  void RemoveFiles() {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(File() + suffix);
  }

  // Runs the path with the fault at write `at` (none when at is 0), then restarts; the saved
  // state after the restart. Sets met when the fault was met.
  std::string Run(const GrantPath& path, const std::string& before, PreferenceStore::Fault fault,
                  int at, bool& met) {
    RemoveFiles();
    fs::copy_file(before, File());
    {
      Client client(File());
      path.reach(client);
      engine::Random::Seed(7);
      if (at > 0) client.prefs().InjectFault(fault, at);
      path.act(client);
      client.Seconds(5);  // spins, windows and routines run out
      met = client.prefs().faultMet();
      if (fault == PreferenceStore::Fault::Fail) {
        EXPECT_EQ(HeldAgainstSaved(client), "") << "after the failed write " << at;
        if (met && path.tells) {
          EXPECT_EQ(NoticeShown(), Hooks().Localise("notSaved")) << "after the failed write " << at;
        }
      }
    }
    Client restarted(File());
    restarted.world.Step(1.f / 60);
    return SavedState(File());
  }

  void Check(const GrantPath& path) {
    SCOPED_TRACE(path.name);
    const std::string before = (dir_ / "before.sqlite3").string();
    RemoveFiles();
    {
      Client client(File());
      path.prepare(client);
    }
    fs::copy_file(File(), before, fs::copy_options::overwrite_existing);
    const std::string beforeState = SavedState(before);
    bool met = false;
    const std::string afterState = Run(path, before, PreferenceStore::Fault::None, 0, met);
    ASSERT_NE(beforeState, afterState) << "the path changed nothing";
    for (auto fault : {PreferenceStore::Fault::Fail, PreferenceStore::Fault::Abort}) {
      int at = 1;
      for (;; ++at) {
        const std::string state = Run(path, before, fault, at, met);
        EXPECT_TRUE(state == beforeState || state == afterState)
            << (fault == PreferenceStore::Fault::Fail ? "failed" : "killed") << " at write " << at
            << ", saved:\n"
            << state << "before:\n"
            << beforeState << "after:\n"
            << afterState;
        if (!met || at > 40) break;
      }
      EXPECT_GT(at, 1) << "the path wrote nothing";
    }
  }

  fs::path dir_;
};

// The paths, each from a state where it pays.
const GrantPath kPaths[] = {
    {"the welcome gift",
     [](Client& c) {  // a player who has been in the store before the gift was offered
       c.OpenStore();
       for (const char* key : {kStoreGiftKey, "moneyYellow", "moneyYellowB"})
         c.prefs().DeleteKey(key);
     },
     [](Client&) {}, [](Client& c) { c.OpenStore(); }, false},
    {"a diamond conversion",
     [](Client& c) {
       c.prefs().SetBool(kStoreGiftKey, true);
       c.OpenStore();
       c.Wallet(DinheiroType::Universal).Adicionar(10, false);
     },
     [](Client& c) { c.OpenStore(); },
     [](Client& c) {
       ChangeDiamond* conversion = c.world.FindObjectOfType<ChangeDiamond>(true);
       ASSERT_TRUE(conversion);
       conversion->SelectEvent();
     }},
};

AttributePlayer& OlderPanel() {
  return *LojaComponents::Get()
              ->_upgradeStore->gameObject()
              ->GetComponentInChildren<AttributePlayer>(true);
}

// A returning player in the store with money of every kind.
void InTheStoreWithMoney(Client& c) {
  c.prefs().SetBool(kStoreGiftKey, true);
  c.OpenStore();
  for (Dinheiro& d : c.Locator().dinheiroManager->dinheiroList) d.Adicionar(1000, false);
}

// The store's buying paths, on the sample roster and stock.
const GrantPath kStorePaths[] = {
    {"a character", InTheStoreWithMoney,
     [](Client& c) {
       c.OpenStore();
       c.Show(1, 1);  // Mira Tide, 40 red
     },
     [](Client& c) { c.PressBuy(); }},
    {"a beast form", InTheStoreWithMoney,
     [](Client& c) {
       c.OpenStore();
       c.Show(0, 0);
       c.TheStore().ChangeCharacter("beast");  // Kael Colossus, 200 blue
     },
     [](Client& c) { c.PressBuy(); }},
    {"a level", InTheStoreWithMoney,
     [](Client& c) {
       c.OpenStore();
       c.Show(0, 0);
       c.TheStore().storeUI.buttonUpgradeCharacter->Press();  // Kael Flare, 100 yellow
     },
     [](Client& c) { c.PressBuy(); }},
    {"a skin", InTheStoreWithMoney,
     [](Client& c) {
       c.OpenStore();
       c.Show(2, 0);
       c.TheStore().ChangeCharacterSkin();  // Torv's skin 1, 30 red
     },
     [](Client& c) { c.PressBuy(); }},
    {"an item from the item store", InTheStoreWithMoney,
     [](Client& c) {
       c.OpenStore();
       LojaComponents::Get()->itemStore->OpenSelection();
       c.Seconds(0.1f);
     },
     [](Client&) { LojaComponents::Get()->itemStore->TryToBuyItem(); }},
    {"an item from the inventory", InTheStoreWithMoney,
     [](Client& c) {
       c.OpenStore();
       LojaComponents::Get()->itemInventory->Open();
       c.Seconds(0.1f);
     },
     [](Client&) { LojaComponents::Get()->itemInventory->_baseInventory->RequestPurchase(); }},
    {"an aura", InTheStoreWithMoney,
     [](Client& c) {
       c.OpenStore();
       c.Show(1, 0);
       c.world.FindObjectOfType<AuraMenu>()->Request();
       c.Seconds(0.2f);
     },
     [](Client& c) {
       AuraMenu* aura = c.world.FindObjectOfType<AuraMenu>();
       for (const EquipmentObject& row : aura->equipmentData)
         if (row.Equipment->id == 2) return aura->OnSelect(row, aura->GetEquipmentIndex(row));
       FAIL() << "no Spark row";
     }},
    {"a technique", InTheStoreWithMoney,
     [](Client& c) {
       c.OpenStore();
       LojaComponents::Get()->_techniqueSelection->OpenMenu();  // Kael's technique 1, 100 blue
       c.Seconds(0.1f);
     },
     [](Client&) { LojaComponents::Get()->_techniqueSelection->_selection->SelectEvent(); }},
    {"an upgrade row", InTheStoreWithMoney,
     [](Client& c) {
       c.OpenStore();
       LojaComponents::Get()->upgradeRows->Open();
       c.Seconds(0.1f);
     },
     [](Client&) {
       LojaComponents::Get()
           ->upgradeRows->upgradeAttributeButtonManager->upgradeAttributeButtonList[0]
           ->OnClick();
     }},
    {"the upgrade panel", InTheStoreWithMoney,
     [](Client& c) {
       c.OpenStore();
       LojaComponents::Get()->_upgradeStore->Init("00");
       LojaComponents::Get()->_upgradeStore->Open();
       c.Seconds(0.1f);
     },
     [](Client&) { LojaComponents::Get()->_upgradeStore->Purchase(0); }},
    {"the older upgrade panel", InTheStoreWithMoney,
     [](Client& c) {
       c.OpenStore();
       OlderPanel().SetCharacterProps(0, 0);
       OlderPanel().UpdateUpgrade(c.prefs().GetInt(OlderPanel().Key()));
     },
     [](Client&) { OlderPanel().TryUpgrade(); }},
};

// A returning player in the main menu with money of every kind.
void InTheMenuWithMoney(Client& c) {
  c.OpenMenu();
  for (Dinheiro& d : c.Locator().dinheiroManager->dinheiroList) d.Adicionar(1000, false);
}

// The main menu's paying and granting paths, on the sample data.
const GrantPath kMenuPaths[] = {
    {"a menu wheel spin", InTheMenuWithMoney,
     [](Client& c) {
       c.OpenMenu();
       c.Find<FortuneWheelMenu>().Open();
       c.Seconds(0.1f);
     },
     [](Client& c) { c.Find<FortuneWheelManager>().Spin(); }},
    {"a lucky wheel spin", InTheMenuWithMoney,
     [](Client& c) {
       c.OpenMenu();
       RouletteManager& wheel = c.Find<RouletteManager>();
       wheel.BuildWheels({DBLuckyWheel{"Ember wheel", 1, 10}});
       wheel.Initialize();
     },
     [](Client& c) { c.Find<RouletteManager>().ExecuteSpin(); }},
    {"a battle-pass claim",
     [](Client& c) {
       InTheMenuWithMoney(c);
       c.prefs().SetInt(BattlePassManager::ScoreKey(NetworkClient::kBattlePassId), 1000);
     },
     [](Client& c) {
       c.OpenMenu();
       c.Find<BattlePassManager>().INPUT_Open();
       c.Seconds(0.1f);
     },
     [](Client& c) { c.Find<BattlePassManager>().slotManager->slots[0]->OnClick(); }},
    {"the puzzle",
     [](Client& c) {
       InTheMenuWithMoney(c);
       for (CurrencyData& piece : c.Locator().CurrencyManager->data)
         if (piece.Layer() == kPuzzleLayer) piece.SetValue(1);
     },
     [](Client& c) {
       c.OpenMenu();
       c.Find<PuzzleMenu>().Open();
       c.Seconds(0.1f);
     },
     [](Client& c) { c.Find<PuzzleManager>().OpenReward(); }},
    {"a collection event",
     [](Client& c) {
       InTheMenuWithMoney(c);
       c.Locator().CurrencyManager->GetData(CurrencyType::Type2, CurrencyType::Type1)->SetValue(10);
     },
     [](Client& c) {
       c.OpenMenu();
       c.Find<CollectEventManager>().Init();
       c.Seconds(0.1f);
     },
     [](Client& c) { c.Find<CollectEventManager>().ButtonEvent(); }},
    {"a mission collection",
     [](Client& c) {
       InTheMenuWithMoney(c);
       QRT::MissionManager& missions = *c.Locator().Mission;
       const MissionProperty* mission =
           c.Locator().configuracaoPelquin->gameMission.GetProperty(MissionType::character, 0);
       ASSERT_TRUE(mission);
       missions.RegisterMission(0, *mission, "");
     },
     [](Client& c) { c.OpenMenu(); },
     [](Client& c) {
       QRT::MissionManager& missions = *c.Locator().Mission;
       ASSERT_TRUE(missions.GetMission(MissionType::character));
       missions.FinishMission(*missions.GetMission(MissionType::character), "");
     }},
    {"a level reward",
     [](Client& c) {
       InTheMenuWithMoney(c);
       ExperienceManager& experience = *c.Locator().experienceComponents->expericeManager;
       c.prefs().SetInt(experience.saveCode, 99);  // one point short of level 1
     },
     [](Client& c) { c.OpenMenu(); },
     [](Client& c) { c.Locator().experienceComponents->expericeManager->Exp(1); }, false},
    {"a kill reward", InTheMenuWithMoney, [](Client& c) { c.OpenMenu(); },
     [](Client& c) {
       auto* canvas = c.world.CreateObject("Arena canvas")->AddComponent<engine::Canvas>();
       BuildKillBanner(c.world, canvas->rectTransform(), &c.Locator())->OnDefeatPlayer();
     },
     false},
};

TEST_F(GrantsFaultTest, EveryMenuGrantLandsWholeOrNotAtAll) {
  for (const GrantPath& path : kMenuPaths) Check(path);
}

TEST_F(GrantsFaultTest, EveryStorePurchaseLandsWholeOrNotAtAll) {
  for (const GrantPath& path : kStorePaths) Check(path);
}

TEST_F(GrantsFaultTest, EveryPathLeavesTheStateBeforeOrAfterWhereverAWriteFails) {
  for (const GrantPath& path : kPaths) Check(path);
}

}  // namespace
