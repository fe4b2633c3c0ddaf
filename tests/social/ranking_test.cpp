/*
 * Follows a match score from the arena to the backend and back into the ranking screen, then
 * checks what the screen shows when no answer comes or when replies differ in length. The score
 * component posts its total, and the ranking menu later asks for a list by character and type and
 * writes it into fixed rows. The feedback text doubles as the loading state, so the tests step
 * frames until it changes. Players must be signed up before they post, because the post is made in
 * the name of the logged-in identity.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "core/StaticComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "social/ranking/Ranking.h"
#include "social/ranking/RankingMenu.h"
#include "social/ranking/RankingScore.h"
#include "social/ranking/RankingScreens.h"
#include "tests/core/BackendFixture.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiTemplates.h"

namespace {

// The started locator, the ranking screens with the shared dialogs, and the backend stand-in.
class RankingTest : public BackendFixture {
 protected:
  // Templates are registered before the dialogs are instantiated, and the dialogs exist before the
  // ranking menu because it is handed both of them. With instant animations a screen's active flag
  // settles within a few frames.
  void SetUp() override {
    BackendFixture::SetUp();
    world_->resources().SetRoot(GAME_SOURCE_DIR "/assets");
    world_->Service<engine::UiService>().instantAnimations = true;
    RegisterCoreTemplates(*world_);
    uitemplates::Register(*world_);
    locator_ = StaticComponents::Instance();
    auto* canvas = world_->CreateObject("Canvas")->AddComponent<engine::Canvas>();
    auto* parent = canvas->transform();
    selection_ = world_->templates()
                     .Instantiate(uitemplates::kSelectionMenu, parent)
                     ->GetComponent<SelectionMenu>();
    message_ = world_->templates()
                   .Instantiate(uitemplates::kMessageMenu, parent)
                   ->GetComponent<MessageMenu>();
    menu_ = rankingscreens::Add(*world_, parent, selection_, message_);
    ASSERT_TRUE(menu_);
    world_->StepFrames(2, 1.f / 60);
  }
  // Clears the static pointer, which would otherwise carry this test's locator into the next one.
  void TearDown() override {
    StaticComponents::instance = nullptr;
    BackendFixture::TearDown();
  }
  // Registers and logs in a player of that nickname; its identity is the locator's.
  void SignUp(const std::string& player, const std::string& nickname) {
    // The backend login and the local identity must name the same player, since the score is
    // posted for one and the posting check looks at the other.
    RegisterAndLogIn(player, nickname);
    locator_->socialManager->SetUserInfo(player);
  }
  RankingUI& Ui() { return *menu_->_ranking->_ui; }
  // Returns the row's position, name and score as shown on screen; an unused row gives three empty
  // texts.
  std::vector<std::string> Row(int i) {
    RankingRow& r = *Ui().row[size_t(i)];
    return {r.indexTxt->text(), r.nameTxt->text(), r.scoreTxt->text()};
  }

  StaticComponents* locator_ = nullptr;
  SelectionMenu* selection_ = nullptr;
  MessageMenu* message_ = nullptr;
  RankingMenu* menu_ = nullptr;
};

TEST_F(RankingTest, AMatchScoreIsPostedOnLeavingAndReadBackInTheRanking) {
  SignUp("p1", "Kael");
  auto* arena = world_->CreateObject("Arena");
  auto* score = arena->AddComponent<RankingScore>();
  score->currentCharacter = "kael";
  score->scoreFactor = 3;
  EXPECT_FALSE(score->SetScore());  // 0 is never posted
  // A score of 1 is refused as well, so not every value above 0 is posted.
  score->score = 1;
  EXPECT_FALSE(score->SetScore());
  score->score = 0;
  // Each increase adds scoreFactor, so two of them make 0 + 3 + 3 = 6, the score expected in the
  // ranking below.
  score->IncreaseScore();
  score->IncreaseScore();
  EXPECT_TRUE(score->SetScore());
  // Leaving the match stops every routine and unloads the arena; the post goes on.
  world_->routines().StopEverything();
  world_->Destroy(arena);
  StepWhileBusy();

  // The global ranking opens in two stages: a notice has to be confirmed before the selection
  // dialog with the ranking types appears.
  menu_->OpenGlobal();
  world_->StepFrames(2, 1.f / 60);
  message_->_ui->confirmButton->Press();  // the notice about periodic updates
  world_->StepFrames(2, 1.f / 60);
  ASSERT_TRUE(selection_->animationParams.canvasObject()->activeSelf());
  selection_->_ui->confirmButton->Press();  // the first type: total
  // No frame is stepped after the press, so the loading text and the disabled buttons must be set
  // at once. That keeps a second request from being started while the first is running.
  EXPECT_EQ(Ui().feedback->text(), "Download Ranking..");
  EXPECT_FALSE(Ui().rankingButtons[0]->interactable());
  StepUntil([&] { return Ui().feedback->text() != "Download Ranking.."; });
  EXPECT_EQ(Ui().feedback->text(), "Ranking: total");
  EXPECT_EQ(Ui().tittle->text(), "Global");
  EXPECT_TRUE(Ui().rankingButtons[0]->interactable());
  EXPECT_EQ(Row(0), (std::vector<std::string>{"1", "Kael", "6"}));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"", "", ""}));

  // A character nobody played has no ranking; a signed-out player posts nothing.
  menu_->OpenSelection("Torv", "torv");
  // Requests the type directly, without going through the selection dialog.
  menu_->_ranking->CallRanking("total");
  StepUntil([&] { return Ui().feedback->text() != "Download Ranking.."; });
  EXPECT_EQ(Ui().feedback->text(), "No ranking avaiable");
  locator_->socialManager->SetUserInfo(std::string());
  score = world_->CreateObject("Arena")->AddComponent<RankingScore>();
  score->score = 50;
  EXPECT_FALSE(score->SetScore());
}

TEST_F(RankingTest, NoAnswerSaysTryAgainAndRowsFollowTheReply) {
  conx_->baseURL = "http://127.0.0.1:1/";  // nobody listens there
  menu_->OpenSelection("Global", "global");
  menu_->_ranking->CallRanking("total");
  StepUntil([&] { return Ui().feedback->text() != "Download Ranking.."; });
  EXPECT_EQ(Ui().feedback->text(), "Error, try again!");
  // The buttons must come back after a failure too, or the player could not try again.
  EXPECT_TRUE(Ui().rankingButtons[0]->interactable());

  // Makes n users with falling scores, 100 - i for index i, and an unclosed bold tag in each name
  // so that markup handling shows.
  auto users = [](int n) {
    std::vector<RankingUser> out;
    for (int i = 0; i < n; ++i)
      out.push_back({"id", std::to_string(100 - i), "<b>N" + std::to_string(i)});
    return out;
  };
  // Twelve users are more than the list shows. The tenth row holds index 9, so it reads position
  // 10, name N9 and score 100 - 9 = 91.
  Ui().UpdateRanking(users(12));
  EXPECT_EQ(Row(9), (std::vector<std::string>{"10", "<b>N9", "91"}));  // the first ten
  // A shorter reply must also clear the rows it does not fill, or row 3 would still show a user
  // from the previous list.
  Ui().UpdateRanking(users(3));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"3", "<b>N2", "98"}));
  EXPECT_EQ(Row(3), (std::vector<std::string>{"", "", ""}));
  EXPECT_FALSE(Ui().row[0]->nameTxt->richText);  // names from outside are never markup
}

}  // namespace
