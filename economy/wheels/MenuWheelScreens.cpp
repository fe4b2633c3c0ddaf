/*
 * Builds the fortune wheel screen in code and connects it to a scene. The work is split in two:
 * BuildFortuneWheelMenu makes the objects and links the components to one another, and Add
 * instantiates that template, then hands in what belongs to the scene, the services and the
 * configured wheels. Button captions other than Back, the price format and the chooser's entries
 * are filled in only after Add has loaded the configuration.
 */
#include "economy/wheels/MenuWheelScreens.h"

#include "core/StaticComponents.h"
#include "data/Pictures.h"
#include "economy/adverts/AdvertisingManager.h"
#include "economy/rewards/RewardKinds.h"
#include "economy/rewards/RewardWindow.h"
#include "economy/wheels/FortuneWheelDial.h"
#include "economy/wheels/FortuneWheelManager.h"
#include "economy/wheels/FortuneWheelMenu.h"
#include "economy/wheels/FortuneWheelMotor.h"
#include "economy/wheels/FortuneWheelSelection.h"
#include "economy/wheels/FortuneWheelUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

using namespace engine;

namespace menuwheelscreens {

namespace {

// Layout, in reference pixels.
constexpr Vector2 kPanel{900, 560};
// Offsets from the panel's centre: the wheel covers x -400 to 20 and the button column 110 to 390,
// both within the panel's 450 to either side.
constexpr float kWheelX = -190;
constexpr float kWheelY = -20;
constexpr Vector2 kWheel{420, 420};
// Keeps the slots on the wheel: the top one ends at 150 + 86 / 2 = 193, under the wheel's half
// height of 210.
constexpr float kRadius = 150;
constexpr Vector2 kSlot{96, 86};
constexpr float kColumnX = 250;
constexpr Vector2 kButton{280, 54};
constexpr Color kSlotColor{0.28f, 0.33f, 0.48f, 1};

// One slot of the wheel; the dial places it on the circle.
FortuneWheelUIOBject* Slot(RectTransform* wheel, FortuneWheelDial* dial) {
  RectTransform* r = uibuild::Rect("Slot", wheel, kSlot);
  // The dial and uiObjectList get their slots in the same order, so item k's caption stands at the
  // place the motor stops on for slot k.
  dial->slots.emplace_back(r);
  uibuild::Picture("Back", r, kSlot, {}, kSlotColor);
  auto* slot = r->gameObject()->AddComponent<FortuneWheelUIOBject>();
  slot->image = uibuild::Picture("Icon", r, {48, 48}, {0, 12});
  slot->description = uibuild::Label("Name", r, {kSlot.x - 4, 26}, {0, -28}, 12);
  // Prize names show as written, without markup being read from them.
  slot->description->richText = false;
  return slot;
}

// caption must not be null: it is written through here, and returns the button's text to the
// caller.
Button* ColumnButton(RectTransform* panel, const char* name, float y, Text** caption) {
  Button* b = uibuild::CaptionButton(name, panel, kButton, {kColumnX, y}, caption);
  (*caption)->fontSize = 20;
  return b;
}

GameObject* BuildFortuneWheelMenu(World&) {
  uibuild::Scaffold s = uibuild::MakeScaffold("FortuneWheelMenu", kPanel);
  if (auto* panel = s.panel->GetComponent<Image>()) panel->color.a = 1;
  auto* menu = uibuild::AddScreen<FortuneWheelMenu>(s);
  auto* manager = s.object->AddComponent<FortuneWheelManager>();
  auto* motor = s.object->AddComponent<FortuneWheelMotor>();
  auto* ui = s.object->AddComponent<FortuneWheelUI>();
  auto* selection = s.object->AddComponent<FortuneWheelSelection>();
  menu->_manager = manager;
  menu->_wheelSelection = selection;
  manager->_menu = menu;
  manager->_motor = motor;
  manager->_ui = ui;
  selection->_manager = manager;
  selection->_menu = menu;

  uibuild::Label("Tittle", s.panel, {500, 40}, {kColumnX, 220}, 26);
  Image* wheel = uibuild::Picture("Wheel", s.panel, kWheel, {kWheelX, kWheelY});
  wheel->SetSprite(LoadSprite(pictures::kWheel));
  motor->wheelTransform = wheel->gameObject();
  auto* dial = wheel->gameObject()->AddComponent<FortuneWheelDial>();
  dial->radius = kRadius;
  for (int k = 0; k < kSlots; ++k) ui->uiObjectList.push_back(Slot(wheel->rectTransform(), dial));
  dial->Place();
  // The centre lies at -20 + 210 + 6 = 196, so the pointer's lower end at 176 reaches over the
  // wheel's top edge at 190.
  uibuild::Picture("Pointer", s.panel, {40, 40}, {kWheelX, kWheelY + kWheel.y * 0.5f + 6})
      ->SetSprite(LoadSprite(pictures::kWheelPointer));
  manager->priceText = uibuild::Label("Price", s.panel, {360, 30}, {kColumnX, 140}, 18);

  // The listeners hold references and check them, so a click after the components are gone does
  // nothing.
  Ref<FortuneWheelManager> m(manager);
  Ref<FortuneWheelMenu> self(menu);
  Text* caption = nullptr;
  ui->spinButton = ColumnButton(s.panel, "Spin", 70, &caption);
  ui->spinButton->onClick.AddPersistentListener([m] {
    if (m) m->Spin();
  });
  Button* advert = ColumnButton(s.panel, "Advert", 0, &caption);
  advert->onClick.AddPersistentListener([m] {
    if (m) m->RequestSpin();
  });
  Button* choose = ColumnButton(s.panel, "Choose", -70, &caption);
  choose->onClick.AddPersistentListener([self] {
    Hooks().PlayButtonSound();
    if (self) self->OpenSelection();
  });
  Button* back = ColumnButton(s.panel, "Back", -200, &caption);
  back->backKey = true;
  // caption was overwritten by each ColumnButton call and now points to the Back text.
  caption->SetText(Hooks().Localise("back"));
  back->onClick.AddPersistentListener([self] {
    Hooks().PlayButtonSound();
    if (self) self->Close(nullptr);
  });
  // Add sets captions by position, 0 spin, 1 advert, 2 choose, so keep this order.
  ui->wheelButtons = {ui->spinButton, advert, choose, back};
  return s.object;
}

void SetCaption(Button* button, const std::string& text) {
  if (Text* t = button ? button->gameObject()->GetComponentInChildren<Text>(true) : nullptr)
    t->SetText(text);
}

}  // namespace

void Register(World& world) {
  world.templates().Register(kFortuneWheelMenu, BuildFortuneWheelMenu);
}

FortuneWheelMenu* Add(World& world, Transform* parent, const SceneDialogs& dialogs) {
  // The template must be known before Instantiate asks for it.
  Register(world);
  RegisterRewardKinds();
  GameObject* object = world.templates().Instantiate(kFortuneWheelMenu, parent);
  auto* menu = object ? object->GetComponent<FortuneWheelMenu>() : nullptr;
  if (!menu || !menu->_manager || !menu->_wheelSelection) {
    log::Error("the fortune wheel cannot be made");
    return nullptr;
  }
  FortuneWheelManager& manager = *menu->_manager;
  FortuneWheelSelection& selection = *menu->_wheelSelection;
  manager._reward = dialogs.rewardWindow;
  manager._message = dialogs.message;
  manager._advertising = dialogs.offers;
  selection._selection = dialogs.selection;
  if (StaticComponents* locator = StaticComponents::instance.Get()) {
    manager.dinheiroManager = locator->dinheiroManager;
    manager.propaganda = locator->propaganda;
  }
  auto data = world.resources().Load<MenuWheelData>("Config/MenuWheel");
  // The screen is still returned, but with no selectedWheel, and the chooser refuses to open while
  // selectionObjects is empty.
  if (!data || data->wheels.empty()) {
    log::Error("fortune wheel: no wheels in Config/MenuWheel; the wheel cannot spin");
    return menu;
  }
  selection.options = data->options;
  const SpritePtr silver = LoadSprite(pictures::kSilverCoin);
  // Both lists get one entry per wheel, a wheel that cannot spin included, because SelectEvent
  // uses one index for the two.
  for (const MenuWheelEntry& entry : data->wheels) {
    auto wheel = std::make_shared<const FortuneWheelObject>(entry.wheel);
    FortuneWheelManager::CanSpin(wheel.get());  // a wheel that cannot spin is logged at load
    selection.wheels.push_back(wheel);
    SelectionObject shown;
    shown.id = entry.wheel.id;
    shown.tittle = entry.name;
    shown.description = entry.description;
    shown.icon = LoadSprite(entry.icon);
    shown.moneyInfo = MoneyInfo(silver, entry.wheel.Price());
    selection.selectionObjects.push_back(std::move(shown));
  }
  // Matches the chooser's starting index of 0; the list has an entry because empty data returned
  // above.
  manager.selectedWheel = selection.wheels.front();
  if (Text* t = uibuild::FindText(object, "Tittle")) t->SetText(uibuild::InLanguage(data->tittle));
  manager.priceFormat = uibuild::InLanguage(data->price);
  const auto& buttons = manager._ui->wheelButtons;
  SetCaption(buttons[0].Get(), uibuild::InLanguage(data->spin));
  SetCaption(buttons[1].Get(), uibuild::InLanguage(data->advert));
  SetCaption(buttons[2].Get(), uibuild::InLanguage(data->choose));
  return menu;
}

}  // namespace menuwheelscreens
