#pragma once
// Creating a clan (clan screen 2): a name of letters only (at least 2), a badge and a colour
// picked in loops; only a VIP player may create one (checked here only: the backend does not
// know the VIP state), and the colour's price is not charged. The screen is locked while the
// request runs.

#include <string>
#include <vector>

#include "core/backend/PHPForms.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine

class ClanArtManager;
class ClanManager;
class ClanMenu;
class MessageMenu;
class PHPManager;

class ClanCreateUI : public engine::Component {
 public:
  engine::Ref<ClanArtManager> _art;
  engine::Ref<engine::InputField> nameInput;
  engine::Ref<engine::Button> create_button;
  std::vector<engine::Ref<engine::Button>> buttons;
  engine::Ref<engine::Text> colorText;
  engine::Ref<engine::Image> badgeImage;

  engine::InputField* NameInput() const { return nameInput.Get(); }
  void ConfigureButton(bool on);
  void ChangeColor(int index);
  void ChangeBadge(int index);
  void EnableCreateButton(bool on);
};

class ClanCreate : public engine::Component {
 public:
  static constexpr const char* kNotVip = "Only vip players can create clan!";
  static constexpr const char* kBadName = "Special caracters not allowed!";
  static constexpr const char* kNoReply = "Unknown error! Try again later...";
  static constexpr const char* kCreated = "Sucess on create clan!";
  static constexpr const char* kNameInUse = "Name already on use";

  engine::Ref<PHPManager> _php;
  engine::Ref<ClanCreateUI> _ui;
  engine::Ref<ClanManager> _manager;
  engine::Ref<ClanMenu> _menu;
  engine::Ref<ClanArtManager> _art;
  engine::Ref<MessageMenu> _message;
  PHPForm form;
  int selectedColor = 0;
  int selectedBadge = 0;

  void ChangeBadge(bool increase);
  void ChangeColor(bool increase);
  void TryCreateClan();
  void Back();
  void FinishInput();
  void OnCreateClan();
  void OnResult(const std::string& reply);
};
