/*
 * Moves between the clan screens and shows messages over them. ChangeMenu and OpenMenu store the
 * index in lastMenu before showing the screen, and OpenLastMenu reads it back. TriggerMessage
 * builds a confirm that closes the dialog and then reopens that screen, and hands it to
 * ConfigureMessage, which fills and opens the dialog.
 */
#include "social/clan/ClanMenu.h"

#include "social/screens/SocialScreensData.h"
#include "ui/MessageMenu.h"

void ClanMenu::ChangeMenu(int index) {
  lastMenu = index;
  ChangeScreen(index, nullptr);
}

void ClanMenu::OpenMenu(int index) {
  lastMenu = index;
  OpenScreen(index, nullptr);
}

void ClanMenu::OpenLastMenu(Action onEvent) {
  OpenScreen(lastMenu, std::move(onEvent));
}

void ClanMenu::Close(Action onClose) {
  CloseScreen(std::move(onClose));
}

void ClanMenu::CloseMenu() {
  CloseScreen(nullptr);
}

// Without a dialog the callback runs at once, so a step chained on the closing still happens.
void ClanMenu::CloseMessage(Action onClose) {
  if (_message)
    _message->Close(std::move(onClose));
  else if (onClose)
    onClose();
}

void ClanMenu::TriggerMessage(const std::string& message, const std::string& tittle, bool open) {
  engine::Ref<ClanMenu> self(this);
  ConfigureMessage(message, tittle, nullptr,
                   MessageConfiguration(
                       [self] {
                         if (self)
                           self->CloseMessage([self] {
                             if (self) self->OpenLastMenu(nullptr);
                           });
                       },
                       nullptr),
                   open);
}

void ClanMenu::ConfigureMessage(const std::string& message, const std::string& tittle,
                                Action onEvent, const MessageConfiguration& configuration,
                                bool open) {
  engine::Ref<MessageMenu> dialog = _message;
  // Without a dialog the call ends here: the clan screen stays as it is and onEvent is not run.
  if (!dialog) return;
  dialog->Configure(message, configuration);
  if (configuration.confirmEvent) dialog->ConfigureButtonTittle("OK");
  dialog->ConfigureTittle(tittle);
  if (open) return dialog->Open(std::move(onEvent));
  // The dialog opens from the closing callback, so the clan screen is left before the message
  // appears.
  CloseScreen([dialog, onEvent] {
    if (dialog) dialog->Open(onEvent);
  });
}

std::string ClanMenu::Text(const PHPResponse& reply) const {
  return socialtext::Interpret(interpreter, reply);
}
