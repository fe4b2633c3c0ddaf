#pragma once
// The nickname colour window: the catalogue's colours in a vertical list, read once. A tap
// first says that a video follows (the message dialog, when given): Cancel keeps the colour
// worn, Watch chooses the tapped one at once (saved with the selection) and asks for a
// rewarded video, whose completion confirms the choice again; a completion that arrives after
// a newer choice leaves the newer one alone. The banner shows at the bottom while the window
// is open.

#include <memory>
#include <vector>

#include "characters/customise/TemplateColor.h"
#include "engine/core/Component.h"

struct Others;
class DynamicScrollWindow;
class MessageMenu;
class PlayerInfo;

class NicknameColorMenu : public engine::Component {
 public:
  engine::Ref<DynamicScrollWindow> dynamicScrollWindow;
  std::vector<NicknameColor> colorDatabase;
  float windowWidth = 400;
  bool Initialized = false;
  engine::Ref<PlayerInfo> playerInfo;
  engine::Ref<MessageMenu> message;
  std::shared_ptr<const Others> others;

  void Request();
  void OnSelectNicknameColor(const NicknameColor& element, int index);
  static constexpr const char* kVideoNotice = "A short video plays to confirm this colour.";

 private:
  // Wears colour index and asks for the video that confirms it.
  void Choose(int index);
  int choice_ = 0;  // counts the choices, so that a late completion knows it is late
};
