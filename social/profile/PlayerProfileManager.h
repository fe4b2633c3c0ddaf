#pragma once
// The profile's logic: fills the profile texts and experience block, and lets a VIP player
// change the name or the tag through the form backend (one address, field list 0 for the
// name, 1 for the tag).
//
// A typed value is sent only as typed: it must pass the forbidden words, be letters only (at
// least three), and hold nothing the backend form would drop (accented letters included), so
// the name stored is the name the player saw. The reply's type alone decides: type 2 changes
// the identity and says so, type 1 is a name already taken, and an empty or unreadable reply
// changes nothing and says the request failed. Every outcome ends in one message dialog.
#include <string>

#include "core/TextChecks.h"
#include "core/backend/PHPForms.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/InputMenu.h"

class ExperienceComponents;
class ExperienceMenuUIController;
class MessageMenu;
class PHPManager;
class PlayerProfileMenu;
class PlayerProfileUI;
class SocialManager;
class Vip;

enum class ProfileRequestType { Nothing = 0, Name = 1, Tag = 2 };

class PlayerProfileManager : public engine::Component {
 public:
  static constexpr const char* kNeedVip = "You need VIP privileges to do this action.";
  static constexpr const char* kBadWords = "Not allowed words were found";
  static constexpr const char* kBadCharacters = "Disallowed characters were entered";
  static constexpr const char* kUnknownError = "Unknown error, contact application administration.";
  static constexpr const char* kDone = "Operation performed successfully";
  static constexpr const char* kTaken = "name already registered, try another name";

  engine::Ref<InputMenu> _input;
  engine::Ref<PlayerProfileUI> _ui;
  engine::Ref<PHPManager> _php;
  engine::Ref<PlayerProfileMenu> _menu;
  engine::Ref<MessageMenu> _message;
  engine::Ref<ExperienceMenuUIController> _experienceUI;
  AvoidWords avoidWords;
  ComplexPHPForm form{"forms/profile",
                      {{{{"userId", ""}, {"gameId", ""}, {"name", ""}}},
                       {{{"userId", ""}, {"gameId", ""}, {"tag", ""}}}}};
  InputSettings nameSettings;
  InputSettings tagSettings;
  // The services it reads (wired by the scene from the locator).
  engine::Ref<SocialManager> socialManager;
  engine::Ref<Vip> vip;
  engine::Ref<ExperienceComponents> experience;

  PHPForm localForm;
  ProfileRequestType requestType = ProfileRequestType::Nothing;
  std::string param;

  void Configure();
  void UpdateExperienceInfo();
  // "name" or "tag": opens the input dialog for that value (VIP only).
  void ChangeValue(const std::string& arg);
  void Request(const std::string& value);
  void OnResult(const std::string& result);

 private:
  // Shows text in the message dialog with a confirm that closes it.
  void ShowMessage(const std::string& text);
  void CloseInputAndShow(const std::string& text);
};
