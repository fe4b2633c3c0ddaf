#pragma once
// The entry points of the avatar menu, one per row of options. The developer keys F1 to F6
// show the six rows, in that order, only with the developer setting on.

#include "engine/core/Component.h"

class CharacterConfigurationManager;
class CharacterConfigurationUI;

class CharacterConfigurationMenu : public engine::Component {
 public:
  engine::Ref<CharacterConfigurationManager> _manager;
  engine::Ref<CharacterConfigurationUI> _ui;

  void SelectPersonality();
  void SelectPersonalityVariation();
  void SelectTransformationType();
  void SelectRace();
  void SelectBody();
  void SelectGender();
  void Update() override;
};

// Carries nothing.
class CustomizationMenu : public engine::Component {};
