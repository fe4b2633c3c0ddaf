#pragma once
// The arena chat and the kill feed. The feed keeps the last three system lines, the chat the
// last four lines with their sender's privilege (colour), oldest first. The chat opens with the
// chat button or Enter; while open, its keyboard collects the line shown in the input line,
// and Enter sends it to the server of the match kind (nothing is shown until the server's
// echo). A line is sent only when it has 1 to 34 characters and none of the blocked pieces.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace engine {
class Text;
}
class CustomKeyboard;
struct FeedbackListObject;
struct Others;

struct ChatLine {
  std::string message;
  int privilegies = 0;
};

class ArenaChat : public engine::Component {
 public:
  static constexpr size_t kFeedLines = 3;
  static constexpr size_t kChatLines = 4;
  static constexpr size_t kMaxMessage = 34;

  // The message catalogue; read from "Config/Messages" when not given.
  std::shared_ptr<const FeedbackListObject> feedbackData;
  engine::Ref<CustomKeyboard> _keyboard;
  std::vector<std::string> messageList;
  std::vector<engine::Ref<engine::Text>> messageUIList;
  std::vector<ChatLine> messageChatList;
  std::vector<engine::Ref<engine::Text>> messageChatUIList;
  // A dark band behind each feed and chat line that has a text, as wide as the text, so the
  // lines read over any sky (indexed as the lines; either list may be empty).
  std::vector<engine::Ref<engine::Image>> messageBackingList, messageChatBackingList;
  // Shows what is being typed while the chat is open.
  engine::Ref<engine::Text> inputText;

  void OpenChat();
  bool IsChatOpened() const;
  // Filters and sends a typed line.
  void Message(const std::string& message);
  // Adds a feed line; the fourth pushes out the oldest.
  void UpdateLog(std::string line);
  // Adds a chat line; the fifth pushes out the oldest.
  void UpdateChat(std::string line, int privilegies);
  // Shows the catalogue text of identifier 0 and this code, in the current language, as a
  // chat line.
  void OnError(int code);
  // Whether a typed line may be sent.
  static bool Acceptable(const std::string& message);
  // A received chat line: the sender's formatted name, ": " and the escaped message.
  static std::string ChatText(const Others& others, const std::string& senderName,
                              const std::string& senderTag, int privilegies, int color,
                              const std::string& message);

  void Update() override;

  // The band's margin beside the text, on either side.
  static constexpr float kBackingMargin = 8;

 private:
  // Fits the band behind a line to what it shows, hidden while it shows nothing.
  static void FitBacking(engine::Image* backing, const engine::Text* line);
};
