/*
 * Fills the main menu's header from the player, social, experience and VIP services. Initialize
 * sets the face, the name and the progress once; after that Update compares the live values with
 * the shown_ snapshot and redraws only on a difference. The name is not polled, so whoever changes
 * it has to call UpdateNickname.
 */
#include "social/MenuHUD.h"

#include <algorithm>

#include "characters/PlayerInfo.h"
#include "core/SocialManager.h"
#include "data/Configuration.h"
#include "economy/money/Vip.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "social/Experience.h"
#include "ui/UiSupport.h"

void MenuHUD::Initialize() {
  engine::World& world = gameObject()->world();
  const std::string code = playerInfo ? playerInfo->GetCharacterId() : std::string();
  characterReference = configuration ? configuration->GetCharacterByCode(code) : nullptr;
  iconReference = nullptr;
  // A non-null characterReference came from configuration, so configuration can be used here
  // without another check.
  if (characterReference && !characterReference->characterArt.empty()) {
    const int forms = configuration->GetCharacterTransformationCount(code) - 1;
    const int obtained = world.prefs().GetInt("Transformacao" + code, 0);
    // The lower bound is applied last, so a count of 0 (forms = -1) still gives face 0. With 4
    // transformations a saved 5 shows face 3.
    const int face = std::max(0, std::min(forms, obtained));
    if (auto sheet = world.resources().Load<engine::SpriteSheet>(
            "Character/" + characterReference->characterArt.front().resource + "/[Face]"))
      iconReference = sheet->At(face);
  }
  if (character_image) {
    character_image->SetSprite(iconReference);
    // Made transparent when there is no face, so the image does not show as an empty box.
    character_image->color.a = iconReference ? 1.f : 0.f;
  }
  ConfigureNickname();
  ShowProgress();
}

void MenuHUD::Update() {
  const Shown now = Current();
  if (now.experience != shown_.experience || now.level != shown_.level || now.vip != shown_.vip)
    ShowProgress();
}

MenuHUD::Shown MenuHUD::Current() const {
  return {experience ? experience->Experience() : 0, experience ? experience->Level() : 0,
          vip && vip->IsVip()};
}

void MenuHUD::ShowProgress() {
  // The snapshot is taken before drawing and used for all widgets, so what Update compares against
  // is what the screen shows.
  shown_ = Current();
  if (user_experience)
    user_experience->SetText(Hooks().Translate("EXP. ") + std::to_string(shown_.experience));
  if (user_level) user_level->SetText(Hooks().Translate("Lv. ") + std::to_string(shown_.level));
  if (experience_image)
    experience_image->SetFillAmount(TeskarUtils::Experience::ExperienceUtils::GetExperienceProgress(
        shown_.experience, shown_.level));
  if (vip_icon_image) vip_icon_image->color = {1, 1, 1, shown_.vip ? 1.f : 0.3f};
}

void MenuHUD::ConfigureNickname() {
  const std::string name = socialManager ? socialManager->UserName() : std::string();
  const std::string tag = socialManager ? socialManager->UserTag() : std::string();
  // Built before the widget check, so stringReference is current even when no text is wired.
  stringReference = tag.empty() ? name : "[" + tag + "] " + name;
  if (!user_name) return;
  user_name->richText = false;  // names and tags are the player's own text
  user_name->SetText(stringReference);
  const int colour = playerInfo ? playerInfo->PlayerProperties.selectedColorID : 0;
  // An index outside the database leaves the text's present colour.
  if (others && colour >= 0 && static_cast<size_t>(colour) < others->colorDatabase.size())
    user_name->color = others->colorDatabase[static_cast<size_t>(colour)].color.ToColor();
}
