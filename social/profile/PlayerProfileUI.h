#pragma once
// The profile's name and tag labels. Both are the player's own text and show as typed (no
// markup).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class PlayerProfileUI : public engine::Component {
 public:
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> tagText;

  void ConfigureProfile(const std::string& userName, const std::string& userTag);
  void UpdateNickname(const std::string& nickname);
  void UpdateTag(const std::string& tag);
};
