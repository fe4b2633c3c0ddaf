/*
 * Checks how universal spheres are turned into other currencies, from the entry menu down to the
 * converter and the wallets. The entry menu, the conversion screen and the advert offers show
 * themselves in one shared selection dialog, so the tests tell them apart by its texts. Confirming
 * and stepping are done by calling SelectEvent and ChangeEvent on the manager or the screen that
 * currently owns the dialog.
 */
#include <gtest/gtest.h>

#include "economy/EconomyTemplates.h"
#include "economy/adverts/AdvertisingManager.h"
#include "economy/conversion/ChangeDiamond.h"
#include "economy/conversion/ChangeDiamondManager.h"
#include "economy/conversion/ChangeDiamondMenu.h"
#include "economy/conversion/ConversionScreens.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/economy/LocatorFixture.h"
#include "ui/SelectionMenu.h"

namespace {

// The sample rates and screens on a scene with the shared dialogs, as the store places them.
class ConversionTest : public LocatorTest {
 protected:
  // The order follows the dependencies: the adverts need the dialogs, and the conversion menu
  // needs the selection dialog and the advert offers it turns to when no sphere is left.
  void SetUp() override {
    engine::Transform* parent = StartWithCanvas();
    dialogs = economytemplates::AddSceneDialogs(world, parent);
    adverts = economytemplates::AddAdvertScreens(world, parent, locator->propaganda.Get(), dialogs);
    menu = conversionscreens::Add(world, parent, dialogs.selection, adverts.offers,
                                  locator->dinheiroManager.Get());
    manager = menu->_manager.Get();
    screen = manager->_changeDiamond.Get();
    Frames();
  }
  void Frames(int n = 3) { world.StepFrames(n, 1.f / 60); }
  // True for whichever screen is using the shared dialog, so an open dialog alone does not say
  // which one it is.
  bool SelectionOpen() const {
    return dialogs.selection->animationParams.canvasObject()->activeSelf();
  }
  std::string Description() const { return dialogs.selection->_ui->description->text(); }
  void SetUniversal(int main, int bonus) {
    Dinheiro& u = Wallet(DinheiroType::Universal);
    u.dinheiroValue = main;
    u.dinheiroBonus = bonus;
  }

  economytemplates::SceneDialogs dialogs;
  economytemplates::AdvertScreens adverts;
  ChangeDiamondMenu* menu = nullptr;
  ChangeDiamondManager* manager = nullptr;
  ChangeDiamond* screen = nullptr;
};

TEST_F(ConversionTest, TheEntryMenuLeadsToTheScreenThatConvertsUntilTheSpheresRunOut) {
  // One sphere in each part makes the spending order visible: the first confirm leaves bonus 0 and
  // value 1, the second leaves nothing.
  SetUniversal(1, 1);
  const int yellow = Wallet(DinheiroType::Amarelo).GetMoneyQuantity();
  menu->Open();
  Frames();
  ASSERT_TRUE(SelectionOpen());
  EXPECT_EQ(Description(), "Turn one universal sphere into coins or crystals.");
  manager->SelectEvent();
  Frames();
  ASSERT_TRUE(SelectionOpen());
  EXPECT_EQ(Description(), "One sphere gives 120 yellow coins.");
  // The choice wraps around: one step back from yellow is silver, the last entry, and one step
  // forward is yellow again, which the confirms below depend on.
  screen->ChangeEvent(false);  // before the first: the last
  EXPECT_EQ(Description(), "One sphere gives 40 silver coins.");
  screen->ChangeEvent(true);

  // Each confirm converts once, the bonus first; the screen stays open.
  screen->SelectEvent();
  Frames();
  EXPECT_TRUE(SelectionOpen());
  EXPECT_EQ(Wallet(DinheiroType::Universal).dinheiroBonus, 0);
  EXPECT_EQ(Wallet(DinheiroType::Universal).dinheiroValue, 1);
  screen->SelectEvent();
  EXPECT_EQ(Wallet(DinheiroType::Universal).GetMoneyQuantity(), 0);
  // Two conversions at 120 coins each make 240.
  EXPECT_EQ(Wallet(DinheiroType::Amarelo).GetMoneyQuantity(), yellow + 240);
  EXPECT_EQ(prefs.GetInt("moneyUniversal"), 0);

  // Out of spheres: the advert offers take the selection screen's place.
  screen->SelectEvent();
  Frames();
  ASSERT_TRUE(SelectionOpen());
  EXPECT_EQ(Description(), "Watch a video and win 50.");
  EXPECT_EQ(Wallet(DinheiroType::Amarelo).GetMoneyQuantity(), yellow + 240);
}

TEST_F(ConversionTest, ARefusedConversionChangesAndSavesNothing) {
  DiamondConverter& converter = *screen->_converter;
  // With ten spheres asked for and one held, the conversion must fail as a whole, leaving both the
  // wallet and the saved values alone.
  converter.convertList[0].quantity = 10;
  SetUniversal(1, 0);
  prefs.SetInt("moneyUniversal", 1);
  EXPECT_FALSE(converter.ConvertDiamond(DinheiroType::Universal, DinheiroType::Azul));
  EXPECT_EQ(Wallet(DinheiroType::Universal).GetMoneyQuantity(), 1);
  EXPECT_EQ(prefs.GetInt("moneyUniversal"), 1);
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(prefs.GetInt("moneyBlue", -1), -1);
  // A pair the table lacks (no source, no target) converts nothing and is worth 0.
  SetUniversal(50, 0);
  // Fifty spheres cover the price of ten, so these refusals come from the missing pairs and not
  // from a shortage.
  EXPECT_FALSE(converter.ConvertDiamond(DinheiroType::Amarelo, DinheiroType::Azul));
  EXPECT_FALSE(converter.ConvertDiamond(DinheiroType::Universal, DinheiroType::Advertsing));
  EXPECT_EQ(converter.GetConverterValue(DinheiroType::Universal, DinheiroType::Advertsing), 0);
  EXPECT_EQ(Wallet(DinheiroType::Universal).GetMoneyQuantity(), 50);
}

TEST_F(ConversionTest, ItemsThatNameNoConvertibleKindAreLeftOut) {
  screen->selectionObject.clear();
  // "x", "" and "1.5" are not whole numbers; of the rest, only "2" still has something to convert
  // into once the rate below is 0.
  for (const char* id : {"x", "2", "", "9", "1.5", "5", "0"}) {
    SelectionObject item;
    item.id = id;
    screen->selectionObject.push_back(item);
  }
  screen->_converter->convertList[0].value[0].value = 0;  // yellow gives nothing
  // Points at the last of the seven items. Only one survives the filtering, so OpenSelection has
  // to bring the index back to 0 or it would lie past the end.
  screen->index = 6;
  screen->OpenSelection();
  Frames();
  ASSERT_EQ(screen->selectionObject.size(), 1u);
  EXPECT_EQ(screen->selectionObject[0].id, "2");
  EXPECT_EQ(screen->index, 0);
  EXPECT_TRUE(SelectionOpen());
  // Whole amounts are written without a fraction, while 2.5 keeps its decimal.
  for (auto [amount, text] : {std::pair{120.f, "120"}, {2.5f, "2.5"}, {0.f, "0"}})
    EXPECT_EQ(ChangeDiamond::FormatAmount(amount), text);
}

TEST_F(ConversionTest, AnEntryMenuOptionOtherThanTheConversionDoesNothing) {
  SelectionObject other;
  other.id = "2";
  manager->selectionObject.push_back(other);
  menu->Open();
  Frames();
  manager->ChangeEvent(true);
  EXPECT_EQ(manager->index, 1);
  manager->SelectEvent();
  Frames();
  EXPECT_TRUE(SelectionOpen());
  // The dialog being open is not proof enough, as the conversion screen uses it too; the confirm
  // text shows that the entry menu still owns it.
  EXPECT_EQ(dialogs.selection->_ui->confirmButtonText->text(), "Select");
  menu->Close();
  Frames();
  EXPECT_FALSE(SelectionOpen());
}

}  // namespace
