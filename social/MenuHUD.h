#pragma once
// The main menu's header: the current character's face at its highest obtained transformation,
// the player's "[tag] nickname" in the chosen nickname colour, the experience total, the level,
// the progress bar and the VIP icon (dim without VIP). Set up each time the menu starts; the
// name again after an account change; level, experience and VIP as soon as they change. With no
// character for the current code there is no face.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Interfaces.h"

class ExperienceManager;
class PlayerInfo;
class SocialManager;
class Vip;
struct Character;
struct ConfiguracaoPelquin;
struct Others;

class MenuHUD : public engine::Component {
 public:
  engine::Ref<engine::Image> character_image;
  engine::Ref<engine::Text> user_name, user_experience, user_level;
  engine::Ref<engine::Image> experience_image;
  engine::Ref<engine::Image> vip_icon_image;
  // The services it reads (wired by the scene from the locator).
  engine::Ref<PlayerInfo> playerInfo;
  engine::Ref<SocialManager> socialManager;
  engine::Ref<ExperienceManager> experience;
  engine::Ref<Vip> vip;
  std::shared_ptr<const ConfiguracaoPelquin> configuration;
  std::shared_ptr<const Others> others;

  const Character* characterReference = nullptr;  // into configuration, which it keeps alive
  SpritePtr iconReference;
  std::string stringReference;

  void Start() override { Initialize(); }
  void Update() override;
  void Initialize();
  void ConfigureNickname();
  void UpdateNickname() { ConfigureNickname(); }

 private:
  struct Shown {
    int experience = 0, level = 0;
    bool vip = false;
  };
  Shown Current() const;
  void ShowProgress();
  Shown shown_;
};
