#pragma once
// The arena chat: the lines shown in the match, newest last.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
struct FeedbackListObject;

class ArenaChat : public engine::Component {
 public:
  engine::Ref<engine::Text> chatText;
  // The message catalogue; read from "Config/Messages" when not given.
  std::shared_ptr<const FeedbackListObject> messages;
  int languageIndex = 0;
  std::vector<std::string> lines;

  // Shows the catalogue text of identifier 0 and this code as a chat line.
  void OnError(int code);
  // Adds one line of rich text.
  void AddLine(std::string line);
};
