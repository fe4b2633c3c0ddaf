/*
 * Builds the battle pass window and its tier slots in code and registers both as named templates.
 * Add is the entry point: it registers the builders, instantiates the window, connects the reward
 * window and loads the tiers from the configuration. BuildBattlePass makes no slots itself but
 * gives the slot manager the template name and the scroll content to put them in. Texts that
 * depend on the score or the tier are left for the manager and slots to fill.
 */
#include "economy/battlepass/BattlePassScreens.h"

#include "data/Pictures.h"
#include "economy/battlepass/BattlePassManager.h"
#include "economy/battlepass/BattlePassSlot.h"
#include "economy/battlepass/BattlePassSlotManager.h"
#include "economy/rewards/RewardKinds.h"
#include "economy/rewards/RewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

using namespace engine;

namespace battlepassscreens {

namespace {

// Layout, in window units (kWindowScale screen pixels each).
constexpr Vector2 kWindow{560, 330};
// The sizes depend on each other: a slot of 150 leaves 16 units spare in the 166 high row, and the
// row of 520 is 40 narrower than the window.
constexpr Vector2 kSlot{104, 150};
constexpr Vector2 kRow{520, 166};
constexpr Color kPanel{0.12f, 0.14f, 0.2f, 0.98f};
constexpr Color kSlotColor{0.18f, 0.21f, 0.3f, 1};
// The score icon of the "<sprite=1>" tags.

void ScoreIcons(Text* text, World& world) {
  // The manager writes the score as "<sprite=1> 120", and the tag takes its picture from this
  // sheet. A text that shows such tags has to pass through here.
  text->spriteSheet = world.resources().Load<SpriteSheet>(pictures::kScoreIcons);
}

GameObject* BuildSlot(World& world) {
  RectTransform* r = uibuild::Rect("BattlePassSlot", nullptr, kSlot);
  auto* size = r->gameObject()->AddComponent<LayoutElement>();
  // States the slot's size to the layout that arranges the row, as the slots are not positioned by
  // hand.
  size->preferredWidthValue = kSlot.x;
  size->preferredHeightValue = kSlot.y;
  auto* slot = r->gameObject()->AddComponent<BattlePassSlot>();
  slot->background = r->gameObject()->AddComponent<Image>();
  slot->background->color = kSlotColor;
  auto* button = r->gameObject()->AddComponent<Button>();
  button->targetGraphic = slot->background;
  slot->button = button;
  slot->icon = uibuild::Picture("Icon", r, {56, 56}, {0, 32});
  // Lets a tap on the picture reach the button's background instead of stopping at the icon.
  slot->icon->raycastTarget = false;
  slot->name_text = uibuild::Label("Name", r, {kSlot.x - 8, 30}, {0, -20}, 10);
  slot->lower_text = uibuild::Label("Lower", r, {kSlot.x - 8, 18}, {0, -52}, 10);
  slot->lower_text->color = Color{0.5f, 0.95f, 0.55f, 1};
  // Takes the same place as the lower text, so the two would overlap if both were shown with
  // content.
  slot->amount_text = uibuild::Label("Amount", r, {kSlot.x - 8, 18}, {0, -52}, 11);
  ScoreIcons(slot->amount_text.Get(), world);
  Ref<BattlePassSlot> self(slot);
  button->onClick.AddPersistentListener([self] {
    Hooks().PlayButtonSound();
    if (self) self->OnClick();
  });
  return r->gameObject();
}

GameObject* BuildBattlePass(World& world) {
  auto [root, anim, surface, window] = uibuild::AnimatedWindow("BattlePass");
  auto* manager = root->gameObject()->AddComponent<BattlePassManager>();
  auto* slots = root->gameObject()->AddComponent<BattlePassSlotManager>();
  manager->slotManager = slots;
  manager->_windowAnimation = anim;
  // The manager hands this surface and window pair to the animation whenever it opens or closes.
  manager->windowParam = WindowParam(surface->gameObject(), window->gameObject());
  uibuild::Picture("Background", window, kWindow, {}, kPanel);
  manager->_UI.tittleText = uibuild::Label("Tittle", window, {400, 24}, {0, 145}, 15);
  manager->_UI.messageText = uibuild::Label("Message", window, {500, 40}, {0, 110}, 10);
  Text* points = uibuild::Label("Points", window, {120, 22}, {-70, 78}, 12);
  points->alignment = TextAnchor::MiddleRight;
  points->SetText(Hooks().Localise("battlePassPoints"));
  // Counted from the centre, the right-aligned caption ends at -70 + 60 = -10 and this
  // left-aligned number starts at 58 - 60 = -2. The pair thus reads as one line with a gap of 8,
  // whatever the number's length.
  manager->_UI.amountText = uibuild::Label("Amount", window, {120, 22}, {58, 78}, 13);
  manager->_UI.amountText->alignment = TextAnchor::MiddleLeft;
  ScoreIcons(manager->_UI.amountText.Get(), world);

  ScrollRect* row = uibuild::ScrollView("Tiers", window, kRow, false, 8);
  row->GetComponent<RectTransform>()->SetAnchoredPosition({0, -20});
  slots->parent = uibuild::ContentOf(row)->gameObject();
  // Only the name is stored, so the slot template must be registered before the first slot is
  // made; Register does both together.
  slots->slotTemplate = kBattlePassSlot;

  Text* caption = nullptr;
  Button* close = uibuild::CaptionButton("Close", window, {120, 30}, {0, -135}, &caption);
  close->backKey = true;
  caption->fontSize = 12;
  caption->SetText(Hooks().Localise("back"));
  Ref<BattlePassManager> m(manager);
  close->onClick.AddPersistentListener([m] {
    if (m) m->INPUT_Close();
  });
  return root->gameObject();
}

}  // namespace

void Register(World& world) {
  world.templates().Register(kBattlePassSlot, BuildSlot);
  world.templates().Register(kBattlePass, BuildBattlePass);
}

BattlePassManager* Add(World& world, Transform* parent, RewardWindow* rewardWindow) {
  Register(world);
  // Comes before the tiers are loaded, since they hold their rewards through the BaseRewardItem
  // base and the concrete kinds are registered here.
  RegisterRewardKinds();
  GameObject* object = world.templates().Instantiate(kBattlePass, parent);
  auto* manager = object ? object->GetComponent<BattlePassManager>() : nullptr;
  // The caller gets null if the template could not be made or carries no manager, and must check
  // for it.
  if (!manager) {
    log::Error("the battle pass cannot be made");
    return nullptr;
  }
  manager->_rewardWindow = rewardWindow;
  // The tier list is copied, but the copies share their reward objects with the loaded data
  // through shared_ptr. If loading fails the manager is still returned, with an empty list.
  if (auto data = world.resources().Load<BattlePassData>("Config/BattlePass"))
    manager->rewards = data->rewards;
  else
    log::Error("battle pass: no Config/BattlePass; the window shows no tiers");
  return manager;
}

}  // namespace battlepassscreens
