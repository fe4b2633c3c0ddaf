/*
 * Tests the message dialog and the error dialog, each used by one caller after another. The main
 * concern is what a caller leaves behind: texts, icons, actions and hidden or blocked buttons
 * belong to one opening and must not reach the next. Both dialogs are built from templates under
 * one root, with two menus that stand in for callers to return to. Presses go through the dialogs'
 * buttons, and the actions write to a shared list that the tests compare. Frames run between an
 * opening or a closing and the check of what is visible.
 */
#include <functional>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "ui/MessageMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"
#include "ui/UiTemplates.h"

using engine::GameObject;

namespace {

class MessageMenuTest : public UiTest {
 protected:
  MessageMenuTest() {
    uitemplates::Register(world);
    message = world.templates()
                  .Instantiate(uitemplates::kMessageMenu, root->transform())
                  ->GetComponent<MessageMenu>();
    error = world.templates()
                .Instantiate(uitemplates::kErrorMenu, root->transform())
                ->GetComponent<ErrorMenu>();
    // A text is found by a pair of numbers: FeedbackData(4, 1) picks the entry with id 4 and in it
    // the text numbered 1. The pair (99, 0) finds nothing.
    FeedbackProperty entry;
    entry.id = 4;
    entry.feedbackList.push_back(FeedbackParam{"", 1, {"Not enough coins"}});
    error->feedback.data.push_back(entry);
    menuA = MakeSet("A");
    menuB = MakeSet("B");
  }
  // Builds a caller's menu with a single screen, so 0 is its only valid index. Root and screen
  // start hidden, so a menu that shows later was brought up by a dialog's back button.
  MenuAnimationParams MakeSet(const char* name) {
    MenuAnimationParams p;
    engine::RectTransform* r = uibuild::Rect(name, root, {10, 10});
    r->gameObject()->SetActive(false);
    p.SetCanvasObject(r->gameObject());
    GameObject* s = uibuild::Rect("Screen", r, {5, 5})->gameObject();
    s->SetActive(false);
    p.AddScreen(s);
    return p;
  }
  // Asks about the object and its parents together, so an active object under a hidden root counts
  // as hidden. Null counts as hidden too.
  static bool Shown(GameObject* g) { return g && g->activeInHierarchy(); }
  bool ErrorShown() const { return Shown(error->animationParams.canvasObject()); }

  MessageMenu* message = nullptr;
  ErrorMenu* error = nullptr;
  MenuAnimationParams menuA, menuB;
  std::vector<std::string> events;
};

TEST_F(MessageMenuTest, ConfigureWiresEachButtonAnewAndLeavesAMissingOneDead) {
  message->Configure("first", MessageConfiguration([&] { events.push_back("c1"); },
                                                   [&] { events.push_back("b1"); }));
  // The null back action replaces "b1" as well. If Configure only added listeners, one press of
  // confirm would run both "c1" and "c2".
  message->Configure("second", MessageConfiguration([&] { events.push_back("c2"); }, nullptr));
  message->Open(nullptr);
  Frames();
  EXPECT_EQ(message->_ui->messageText->text(), "second");
  message->_ui->ConfirmButton()->Press();
  // Pressed although it is dead, to show that the first caller's "b1" cannot run.
  message->_ui->BackButton()->Press();
  EXPECT_EQ(events, std::vector<std::string>{"c2"});
  EXPECT_FALSE(message->_ui->BackButton()->interactable());
  // The count shows that the old listener was removed and is not merely held back by the disabled
  // button.
  EXPECT_EQ(message->_ui->BackButton()->onClick.listenerCount(), 0);
}

TEST_F(MessageMenuTest, AnOpeningWithoutConfigureGetsNoEarlierCallersActions) {
  message->Configure("first", MessageConfiguration([&] { events.push_back("c1"); },
                                                   [&] { events.push_back("b1"); }));
  message->Open(nullptr);
  Frames();
  message->Close(nullptr);
  Frames();
  // No Configure comes before this opening, so it must not inherit "c1" and "b1" from a caller
  // that is gone.
  message->Open(nullptr);
  Frames();
  message->_ui->ConfirmButton()->Press();
  message->_ui->BackButton()->Press();
  EXPECT_TRUE(events.empty());
  // Both buttons are dead, so the presses do not close the dialog either.
  EXPECT_TRUE(Shown(message->animationParams.canvasObject()));
}

TEST_F(MessageMenuTest, OnErrorWithAnAlternativeMenuGoesBackThere) {
  // menuA is the caller and menuB the alternative. Back goes to the alternative when there is one
  // and leaves the caller hidden.
  error->OnError(menuA, 0, FeedbackData(4, 1), menuB, std::nullopt);
  Frames();
  EXPECT_TRUE(ErrorShown());
  EXPECT_EQ(error->_ui->errorText->text(), "Not enough coins");
  error->_ui->backButton->Press();
  Frames();
  EXPECT_FALSE(ErrorShown());
  EXPECT_TRUE(Shown(menuB.canvasObject()));
  EXPECT_FALSE(Shown(menuA.canvasObject()));
}

TEST_F(MessageMenuTest, ABlockedBackButtonLastsOneOpening) {
  // No icon, a blocked back button and a confirm button with its own caption: three settings that
  // the later OpenError does not repeat.
  ErrorOptions options(nullptr, true, ButtonOptions("Ok", [&] { events.push_back("ok"); }));
  error->OnError(menuA, 0, "blocked", MenuAnimationParams::None(), options);
  Frames();
  EXPECT_EQ(error->_ui->iconImage->color.a, 0);
  EXPECT_FALSE(error->_ui->backButton->interactable());
  EXPECT_EQ(error->_ui->confirmButtonText->text(), "Ok");
  error->_ui->confirmButton->Press();
  EXPECT_EQ(events, std::vector<std::string>{"ok"});
  // Passing true makes the blocked back button usable, whatever the method's name suggests.
  error->BlockButtons(true);
  EXPECT_TRUE(error->_ui->backButton->interactable());
  error->BlockButtons(false);
  // The next caller configures neither the block nor the confirm button.
  error->OpenError(FeedbackData(4, 1));
  Frames();
  EXPECT_TRUE(error->_ui->backButton->interactable());
  EXPECT_FALSE(error->_ui->confirmButton->interactable());
  error->_ui->confirmButton->Press();
  // The one event is the "ok" from before, so this press ran nothing.
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(error->_ui->confirmButtonText->text(), "");
}

TEST_F(MessageMenuTest, BackWithoutAnActionClosesTheDialog) {
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  // None of the three ways of opening gives the back button an action. It must then close the
  // dialog, or the user could not leave it.
  std::vector<Case> cases = {
      {"ConfirmFeedback",
       [&] {
         error->ConfirmFeedback(FeedbackData(4, 1),
                                ButtonOptions("Buy", [&] { events.push_back("buy"); }), nullptr);
       }},
      {"Open", [&] { error->Open(FeedbackData(4, 1), std::nullopt, nullptr); }},
      {"OpenError", [&] { error->OpenError(FeedbackData(4, 1)); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    Frames();
    ASSERT_TRUE(ErrorShown());
    error->_ui->backButton->Press();
    Frames();
    EXPECT_FALSE(ErrorShown());
  }
  EXPECT_TRUE(events.empty());  // back never ran the confirm action
}

TEST_F(MessageMenuTest, OpenWithoutAConfirmPropertyShowsAnEmptyDeadButton) {
  // Gives the confirm button a caption and an action first, so that the second Open has something
  // to clear.
  error->Open("text", ButtonProperty("Go", [&] { events.push_back("go"); }), nullptr);
  Frames();
  EXPECT_TRUE(error->_ui->confirmButton->interactable());
  error->Open("text", std::nullopt, [&] { events.push_back("back"); });
  Frames();
  EXPECT_FALSE(error->_ui->confirmButton->interactable());
  EXPECT_EQ(error->_ui->confirmButtonText->text(), "");
  error->_ui->backButton->Press();
  EXPECT_EQ(events, std::vector<std::string>{"back"});
}

TEST_F(MessageMenuTest, AMissingCataloguePairOpensWithAnEmptyTextAndALogLine) {
  error->OpenError(FeedbackData(99, 0));
  Frames();
  EXPECT_TRUE(ErrorShown());
  EXPECT_EQ(error->_ui->errorText->text(), "");
  EXPECT_TRUE(Logged("99"));
}

TEST_F(MessageMenuTest, CatalogueTextsFollowTheCurrentLanguage) {
  // The position in the list is the language: 0 gives the first text and 1 the second.
  FeedbackParam both{"", 1, {"Moedas insuficientes", "Not enough coins"}};
  FeedbackParam one{"", 1, {"Feito!"}};
  FeedbackProperty entry;
  entry.id = 5;
  entry.feedbackList.push_back(both);
  error->feedback.data.push_back(entry);
  for (int language : {0, 1}) {
    // The loop variable is captured by value, because the hook is kept and called later by the
    // dialogs.
    Hooks().languageIndex = [language] { return language; };
    message->Configure(both, MessageConfiguration());
    EXPECT_EQ(message->_ui->messageText->text(), both.feedback[size_t(language)]);
    // An entry written in one language shows that text in every language.
    message->Configure(one, MessageConfiguration());
    // For language 1 this list has no second text, so the lookup falls back to the first one
    // instead of reading past the end.
    EXPECT_EQ(message->_ui->messageText->text(), "Feito!");
    error->OpenError(FeedbackData(5, 1));
    EXPECT_EQ(error->_ui->errorText->text(), both.feedback[size_t(language)]);
    // A text given once per language, to either dialog.
    MultipleString texts;
    texts.value = both.feedback;
    message->Configure(texts, MessageConfiguration());
    EXPECT_EQ(message->_ui->messageText->text(), both.feedback[size_t(language)]);
    error->FeedbackAndClose(texts, nullptr);
    // The text is set within the call, so no frame is needed before reading it.
    EXPECT_EQ(error->_ui->errorText->text(), both.feedback[size_t(language)]);
  }
  // Clears the hook so that language 1 does not stay in force after the test.
  Hooks().languageIndex = nullptr;
}

TEST_F(MessageMenuTest, ErrorAndCloseResetsIconAndConfirmOnceClosed) {
  ErrorOptions options(nullptr, false, ButtonOptions("Ok", [&] { events.push_back("ok"); }));
  // Replaces the null icon passed above, so that the reset after closing has a picture to clear.
  options.Icon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4});
  error->ErrorAndClose(menuA, FeedbackData(4, 1), options);
  Frames();
  EXPECT_EQ(error->_ui->iconImage->color.a, 1);
  EXPECT_TRUE(error->_ui->confirmButton->interactable());
  error->_ui->backButton->Press();
  Frames();
  EXPECT_FALSE(ErrorShown());
  EXPECT_EQ(error->_ui->iconImage->color.a, 0);
  EXPECT_FALSE(error->_ui->confirmButton->interactable());
  // A disabled button could still hold its action. The count shows that the action itself is gone.
  EXPECT_EQ(error->_ui->confirmButton->onClick.listenerCount(), 0);
}

TEST_F(MessageMenuTest, BackOptionsRunTheirActionOrReturnToTheCaller) {
  // Here the back button has an action of its own, which runs when it is pressed.
  error->OnError(FeedbackData(4, 1), MenuParam(menuA, 0), std::nullopt,
                 ButtonOptions("", [&] { events.push_back("back"); }));
  Frames();
  error->_ui->backButton->Press();
  EXPECT_EQ(events, std::vector<std::string>{"back"});
  // With neither an alternative menu nor a back action, the button returns to the caller: screen 0
  // of menuA.
  error->OnError(FeedbackData(4, 1), MenuParam(menuA, 0), MenuParam::None());
  Frames();
  error->_ui->backButton->Press();
  Frames();
  EXPECT_FALSE(ErrorShown());
  EXPECT_TRUE(Shown(menuA.canvasObject()));
}

TEST_F(MessageMenuTest, FeedbackAndCloseClosesThenRunsTheCloseEvent) {
  MultipleString text;
  text.value = {"done"};
  // Starts as true, so the test also fails if the close event never runs.
  bool shownAtClose = true;
  // The event looks at the dialog while it runs, which shows that the closing was finished first.
  error->FeedbackAndClose(text, [&] { shownAtClose = ErrorShown(); });
  Frames();
  error->_ui->backButton->Press();
  Frames();
  EXPECT_FALSE(shownAtClose);
  EXPECT_FALSE(ErrorShown());
}

TEST_F(MessageMenuTest, AnIconShowsOnlyForTheOpeningThatSetIt) {
  SpritePtr icon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4});
  message->Configure("with icon", MessageConfiguration());
  // Set before Open, so the icon and its caption belong to the coming opening. The one after it
  // sets neither and must show neither.
  message->SetImage(icon, "coins");
  message->Open(nullptr);
  Frames();
  EXPECT_EQ(message->_ui->iconImage->color.a, 1);
  message->Close(nullptr);
  Frames();
  message->Configure("plain", MessageConfiguration());
  message->Open(nullptr);
  Frames();
  EXPECT_EQ(message->_ui->iconImage->color.a, 0);
  EXPECT_EQ(message->_ui->iconDescription->text(), "");

  error->ErrorAndClose(menuA, FeedbackData(4, 1), ErrorOptions(icon, false, std::nullopt));
  Frames();
  EXPECT_EQ(error->_ui->iconImage->color.a, 1);
  // The error dialog is still open here, so the icon has to go without a closing in between.
  error->OpenError(FeedbackData(4, 1));
  Frames();
  EXPECT_EQ(error->_ui->iconImage->color.a, 0);
}

TEST_F(MessageMenuTest, HiddenButtonsLastOneOpening) {
  message->Configure("waiting", MessageConfiguration());
  // The argument says whether the buttons show, so false hides them.
  message->HideButtons(false);
  message->Open(nullptr);
  Frames();
  EXPECT_FALSE(message->_ui->ConfirmButton()->gameObject()->activeSelf());
  message->Close(nullptr);
  Frames();
  // Both actions are given, because the check below is about visibility and not about a button
  // left without an action.
  message->Configure("answer", MessageConfiguration([] {}, [] {}));
  message->Open(nullptr);
  Frames();
  EXPECT_TRUE(message->_ui->ConfirmButton()->gameObject()->activeSelf());
  EXPECT_TRUE(message->_ui->BackButton()->gameObject()->activeSelf());
}

TEST_F(MessageMenuTest, SettingsMadeAfterOpenLastOnlyThatOpening) {
  SpritePtr icon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4});
  message->Open(nullptr);
  // These three calls come after Open but before any frame. They count for the opening in progress
  // and must not be saved up for the next one.
  message->Configure("late", MessageConfiguration([&] { events.push_back("late"); }, nullptr));
  message->HideButtons(false);
  message->SetImage(icon, "coins");
  Frames();
  message->Close(nullptr);
  Frames();
  message->Open(nullptr);
  Frames();
  EXPECT_TRUE(message->_ui->ConfirmButton()->gameObject()->activeSelf());
  EXPECT_TRUE(message->_ui->BackButton()->gameObject()->activeSelf());
  EXPECT_EQ(message->_ui->iconImage->color.a, 0);
  // The button is visible again but has no action: "late" ended with the opening it was made for.
  message->_ui->ConfirmButton()->Press();
  EXPECT_TRUE(events.empty());
}

}  // namespace

// What an opening shows does not depend on the order of the calls before it nor on the path
// that closed and opened the dialog.
TEST_F(MessageMenuTest, EachOpeningShowsWhatWasSetForItInAnyOrder) {
  // Wires both buttons with actions that record a name. The captured pointer stays valid because
  // the callers pass string literals.
  auto configure = [&](const char* text, const char* confirm) {
    message->Configure(text, MessageConfiguration([this, confirm] { events.push_back(confirm); },
                                                  [this] { events.push_back("back"); }));
  };
  struct Case {
    const char* name;
    std::function<void()> steps;
    std::vector<std::string> confirmRuns;  // what a press of the confirm button runs
  };
  const std::vector<Case> cases = {
      {"a second Open without a Close",
       [&] {
         configure("waiting", "first");
         message->Open(nullptr);
         Frames();
         message->HideButtons(false);  // the waiting notice hides its buttons once shown
         configure("answer", "second");
         // The dialog is still on show with its buttons hidden. This opening must bring them back
         // and keep the second Configure, whose action replaces "first".
         message->Open(nullptr);
       },
       {"second"}},
      {"Configure, Close, Open",
       [&] {
         configure("next", "next");
         // The dialog is already closed here, since each round ends with a Close. This extra one
         // must not throw away settings made for the opening that follows.
         message->Close(nullptr);
         message->Open(nullptr);
       },
       {"next"}},
      {"closed and opened again through the screen base",
       [&] {
         configure("earlier", "earlier");
         message->Open(nullptr);
         Frames();
         // Goes around the dialog's own Close and Open. The earlier settings must end on this path
         // too, so the expected list is empty.
         message->ExternalClose(message->animationParams, nullptr);
         Frames();
         message->ExternalOpen(message->animationParams, nullptr);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // All cases use the same dialog, so each also starts from whatever the one before it left
    // behind.
    c.steps();
    Frames();
    ASSERT_TRUE(Shown(message->animationParams.canvasObject()));
    // Checks the parents as well, since a button under a hidden object could not be pressed by a
    // user.
    EXPECT_TRUE(message->_ui->ConfirmButton()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(message->_ui->BackButton()->gameObject()->activeInHierarchy());
    message->_ui->ConfirmButton()->Press();
    EXPECT_EQ(events, c.confirmRuns);
    // Leaves the dialog closed for the next case, which the second one relies on.
    message->Close(nullptr);
    Frames();
  }
}
