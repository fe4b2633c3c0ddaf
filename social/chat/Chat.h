#pragma once
// The older single-channel menu chat: one input, the last kMaxLines lines, and a guard that
// sends the same text twice in a row only once. Lines arrive formatted by the lobby channel
// (the sender's escaped rich-text name, ": " and the escaped message).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/MenuAnimation.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

class Chat : public MenuCharacterUpgrade {
 public:
  static constexpr size_t kMaxLines = 7;
  std::vector<std::string> messageListGlobal;
  std::vector<engine::Ref<engine::Text>> messageUIListGlobal;
  engine::Ref<engine::InputField> chatGlobal;
  std::string lastMessage;

  void Open();
  void Close();
  void EnviarMensagemGlobal();
  void UpdateChat(const std::string& line);
};
