#pragma once
// The arena chat and the kill feed: the chat lines and the feed's last three system lines,
// oldest first. The chat counts as open while its keyboard is.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class CustomKeyboard;
struct FeedbackListObject;

class ArenaChat : public engine::Component {
 public:
  engine::Ref<engine::Text> chatText;
  // The message catalogue; read from "Config/Messages" when not given.
  std::shared_ptr<const FeedbackListObject> messages;
  std::vector<std::string> lines;
  // The kill feed: at most kFeedLines lines, one text each, oldest in the first.
  static constexpr size_t kFeedLines = 3;
  std::vector<std::string> messageList;
  std::vector<engine::Ref<engine::Text>> messageUIList;
  engine::Ref<CustomKeyboard> _keyboard;

  // Shows the catalogue text of identifier 0 and this code, in the current language, as a
  // chat line.
  void OnError(int code);
  // Adds one line of rich text.
  void AddLine(std::string line);
  // Adds a feed line; the fourth pushes out the oldest.
  void UpdateLog(std::string line);
  bool IsChatOpened() const;
};
