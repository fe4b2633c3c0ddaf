/*
 * Draws the state of the two technique buttons and sets whether they can be pressed.
 * PlayerTechnique drives it: Configure once for a new list, then UpdateTechnique whenever the
 * selection or its readiness changes. The manager picks icon and state, and TechniqueIngameUI
 * applies them to images and buttons that may each be absent.
 */
#include "fighter/techniques/TechniqueIngameManager.h"

#include "data/Techniques.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace {
constexpr float kFaint = 0.3f;
constexpr float kNotReady = 0.6f;

// An icon image is drawn only while it has a picture; its colour says enabled or faint.
void Show(engine::Image* image, bool enable) {
  if (!image) return;
  image->color = {1, 1, 1, enable ? 1.f : kFaint};
  // The picture decides visibility and the alpha only the look, so a sprite has to be set before
  // this runs or the image stays hidden.
  image->SetEnabled(image->sprite() != nullptr);
}
}  // namespace

void TechniqueIngameUI::ConfigureSwitchButton(bool enable, bool) {
  engine::Image* image = switchButtonImage.Get();
  // The default icon is set before Show, which tests the sprite.
  if (image && !enable) image->SetSprite(defaultIcon);
  Show(image, enable);
  if (engine::Button* button = switchButton.Get()) button->SetInteractable(enable);
}

void TechniqueIngameUI::ConfigureUseButton(bool enable) {
  Show(useButtonImage.Get(), enable);
  if (engine::Button* button = useButton.Get()) button->SetInteractable(enable);
}

void TechniqueIngameUI::OverrideIcon(std::shared_ptr<engine::Sprite> icon) {
  if (!icon) return;
  if (engine::Image* image = useButtonImage.Get()) {
    image->SetSprite(std::move(icon));
    image->SetEnabled(true);
  }
}

void TechniqueIngameUI::ConfigureUseButtonColor(bool readyToUse) {
  if (engine::Image* image = useButtonImage.Get()) image->color.a = readyToUse ? 1.f : kNotReady;
}

void TechniqueIngameManager::Configure(
    const std::vector<std::shared_ptr<BaseTechniqueProperty>>& techniqueList) {
  TechniqueIngameUI* ui = _ui.Get();
  if (!ui) return;
  if (techniqueList.empty() || !techniqueList.front()) {
    ui->ConfigureSwitchButton(false, false);
    ui->ConfigureUseButton(false);
    return;
  }
  // Two techniques enable switching; a single one leaves nothing to switch to.
  ui->ConfigureSwitchButton(techniqueList.size() > 1, false);
  ui->ConfigureUseButton(false);
  // The first technique's icon appears at once, but as not ready: readiness depends on the
  // fighter's energy, which is not known here, and comes with a later UpdateTechnique.
  UpdateTechnique(*techniqueList.front(), false);
}

void TechniqueIngameManager::UpdateTechnique(const BaseTechniqueProperty& technique,
                                             bool readyToUse) {
  TechniqueIngameUI* ui = _ui.Get();
  if (!ui) return;
  // A technique without an icon path keeps the previous picture. The icon goes in before
  // ConfigureUseButton, which then sets its alpha.
  if (!technique.ui.Icon.empty())
    ui->OverrideIcon(gameObject()->world().resources().Load<engine::Sprite>(technique.ui.Icon));
  ui->ConfigureUseButton(readyToUse);
}
