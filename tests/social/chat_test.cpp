// The menu chats' own rules: lines per channel, tabs per conversation, the unread marker and
// the older window's repeat guard, on the chat screen the main menu builds.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiService.h"
#include "social/chat/Chat.h"
#include "social/chat/ChatManager.h"
#include "social/chat/GlobalChat.h"
#include "social/report/UGCController.h"
#include "tests/multiplayer/MenuFixture.h"
#include "ui/FlexibleWindow.h"

namespace {

class ChatScreen : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    world.Service<engine::UiService>().instantAnimations = true;
  }
  GlobalChat& Chat() { return *GameComponents::instance->_chat.Get(); }
  ChatManager& Tabs() { return *Chat()._manager.Get(); }
  GlobalChatMenu& Screen() { return *Chat()._menu.Get(); }
};

TEST_F(ChatScreen, AChannelKeepsItsLastSevenLines) {
  for (int i = 1; i <= 8; ++i) Chat().SetGlobalMessage("line " + std::to_string(i), "Torv");
  Chat().SelectGlobalChat();
  const auto& lines = Chat().Selected()->messageList;
  ASSERT_EQ(lines.size(), ChatProperty::kMaxLines);
  EXPECT_EQ(lines.front(), "Torv: line 2");
  EXPECT_EQ(Chat()._ui->messageText.back()->text(), "Torv: line 8");
}

TEST_F(ChatScreen, PrivateLinesOpenTabsUpToTheCapAndMarkTheClosedScreen) {
  Chat().SetPrivateMessage("u-1", "hi", "Mira");
  EXPECT_EQ(Tabs().OpenTabs(), 1u);
  EXPECT_NE(Chat()._ui->chatButtonText->text().find("(!)"), std::string::npos);
  Screen().Open();
  EXPECT_EQ(Chat()._ui->chatButtonText->text(), "Chat");
  EXPECT_EQ(Chat().Selected()->chatType, ChatType::Global);
  // More senders than tabs: the oldest conversation makes room.
  for (size_t i = 2; i <= ChatManager::kMaxTabs + 1; ++i)
    Chat().SetPrivateMessage("u-" + std::to_string(i), "hey", "P" + std::to_string(i));
  EXPECT_EQ(Tabs().OpenTabs(), ChatManager::kMaxTabs);
  EXPECT_FALSE(Tabs().HasTab("u-1"));
  EXPECT_TRUE(Tabs().HasTab("u-" + std::to_string(ChatManager::kMaxTabs + 1)));
  // Tapping the selected conversation closes it; the hidden tab serves the next one.
  DatabaseUser two("P2", "u-2");
  Chat().SelectChat(two);
  EXPECT_EQ(Chat().Selected()->chatId, "u-2");
  Chat().SelectChat(two);
  EXPECT_EQ(Chat().Selected()->chatType, ChatType::Global);
  EXPECT_FALSE(Tabs().HasTab("u-2"));
  const size_t made = Tabs().chatButtonList.size();
  Screen().Open(DatabaseUser("Kira", "u-9"));
  EXPECT_EQ(Tabs().chatButtonList.size(), made);
  // Reopening for the same user keeps one tab.
  Screen().Open(DatabaseUser("Kira", "u-9"));
  size_t kira = 0;
  for (auto& t : Tabs().chatButtonList)
    if (t->userInfo && t->userInfo->userId == "u-9") ++kira;
  EXPECT_EQ(kira, 1u);
}

// A new sender beyond the tab cap recycles a tab while the player is typing to someone else:
// the line still goes privately to the conversation on screen, never to the global channel.
TEST_F(ChatScreen, ARecycledTabLeavesTheTypedLineWithItsConversation) {
  ConnectToServer();
  using engine::NetType;
  std::vector<std::string> sent;
  server_->OnCall(gameserver::kMenuServerView, "PrivateChat", {NetType::String, NetType::String},
                  [&](int, const engine::NetValues& a) {
                    sent.push_back(std::get<std::string>(a[1]) + ":" + std::get<std::string>(a[0]));
                  });
  server_->OnCall(gameserver::kMenuServerView, "GlobalChat", {NetType::String},
                  [&](int, const engine::NetValues& a) {
                    sent.push_back("global:" + std::get<std::string>(a[0]));
                  });
  Screen().Open();
  Frames(2);
  for (size_t i = 1; i <= ChatManager::kMaxTabs; ++i)
    Chat().SetPrivateMessage("u-" + std::to_string(i), "hi", "P" + std::to_string(i));
  // Typing to the oldest conversation, then to one further down the list.
  const std::vector<std::string> typing = {"u-1", "u-3"};
  for (size_t k = 0; k < typing.size(); ++k) {
    Chat().SelectChat(DatabaseUser("P", typing[k]));
    Chat().input->SetText("my bank pin is 4321");
    Chat().SetPrivateMessage("new-" + std::to_string(k), "hello", "New");
    EXPECT_EQ(Tabs().OpenTabs(), ChatManager::kMaxTabs);
    EXPECT_TRUE(Tabs().HasTab(typing[k]));
    ASSERT_TRUE(Press("Send"));
  }
  ASSERT_TRUE(Pump([&] { return sent.size() == typing.size(); }));
  EXPECT_EQ(sent, (std::vector<std::string>{"u-1:my bank pin is 4321", "u-3:my bank pin is 4321"}));
}

TEST_F(ChatScreen, OlderChatSendsARepeatedTextOnce) {
  ConnectToServer();
  std::vector<std::string> sent;
  server_->OnCall(
      gameserver::kMenuServerView, "Message", {engine::NetType::String},
      [&](int, const engine::NetValues& a) { sent.push_back(std::get<std::string>(a[0])); });
  auto* older = world.FindObjectOfType<::Chat>(true);
  for (const char* text : {"a", "a", "b", "a"}) {
    older->chatGlobal->SetText(text);
    older->EnviarMensagemGlobal();
  }
  ASSERT_TRUE(Pump([&] { return sent.size() == 3; }));
  EXPECT_EQ(sent, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(ChatScreen, TheReportKeyIsIgnoredWhileTypingInAField) {
  auto* report = world.FindObjectOfType<UGCController>();
  auto* window = FlexibleWindow::instance();
  ASSERT_TRUE(report && window);
  auto* field = Chat().input.Get();
  Screen().Open();
  Frames(2);
  field->ActivateInputField();
  world.Service<engine::Input>().InjectKeyDown(engine::KeyCode::M);
  Frames(3);
  EXPECT_FALSE(window->Openned());
  field->DeactivateInputField();
  world.Service<engine::Input>().InjectKeyDown(engine::KeyCode::M);
  Frames(3);
  EXPECT_TRUE(window->Openned());
}

}  // namespace
