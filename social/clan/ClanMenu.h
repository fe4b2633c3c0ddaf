#pragma once
// The clan screen set: 0 no clan (the invitations received), 1 the user's clan, 2 creating a
// clan, 4 one invitation, 5 one member, 6 a member's role (3 is never opened). It remembers the
// screen shown last, and its messages return there.

#include <string>

#include "core/backend/PHPForms.h"
#include "engine/core/Object.h"
#include "ui/MenuAnimation.h"

class MessageMenu;
struct MessageConfiguration;

class ClanMenu : public MenuCharacterUpgrade {
 public:
  InterpreterObject interpreter;
  int lastMenu = 0;
  engine::Ref<MessageMenu> _message;

  const InterpreterObject& Interpreter() const { return interpreter; }
  void ChangeMenu(int index);
  void OpenMenu(int index);
  void OpenLastMenu(Action onEvent);
  void Close(Action onClose);
  void CloseMenu();
  void CloseMessage(Action onClose);
  // The message, confirmed back to screen lastMenu; open: over the clan screen, else the clan
  // screen closes first. The title goes to the dialog's title setter (which shows nothing).
  void TriggerMessage(const std::string& message, const std::string& tittle, bool open);
  void ConfigureMessage(const std::string& message, const std::string& tittle, Action onEvent,
                        const MessageConfiguration& configuration, bool open);
  // The reply table's text of a reply (a generic text when the table lacks it).
  std::string Text(const PHPResponse& reply) const;
};
