/*
 * Builds the daily-reward screen and places the gift-code and daily-reward components in a scene.
 * Add makes one object carrying both components, hands them the shared dialogs, registers and
 * instantiates the screen template, then loads the config and spreads its texts, limits and reward
 * sets over them. The screen builder makes only blank lines for the sets; ListRewardSets fills
 * them later, finding them by the object name the builder gave them. A screen that cannot be made
 * or a config that cannot be loaded is logged, and Add still returns what it has wired.
 */
#include "economy/gifts/GiftScreens.h"

#include "core/StaticComponents.h"
#include "core/localisation/TranslateHandler.h"
#include "economy/gifts/GlobalCode.h"
#include "economy/gifts/RewardMenu.h"
#include "economy/rewards/RewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "ui/IconChooser.h"
#include "ui/InputMenu.h"
#include "ui/MessageMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

namespace giftscreens {

namespace {

constexpr engine::Vector2 kMenuPanel{640, 420};
constexpr float kLineStep = 52;

std::string T(const std::string& key) {
  return TranslateHandler::GetMessage(key);
}

engine::GameObject* BuildRewardMenu(engine::World&) {
  using namespace engine;
  uibuild::Scaffold s = uibuild::MakeScaffold("RewardMenu", kMenuPanel);
  if (auto* panel = s.panel->GetComponent<Image>()) panel->color.a = 1;
  auto* menu = uibuild::AddScreen<RewardMenu>(s);
  uibuild::Label("Tittle", s.panel, {500, 40}, {0, 175}, 26)->SetText(T("dailyRewardTittle"));
  uibuild::Label("Description", s.panel, {560, 30}, {0, 135}, 17)
      ->SetText(T("dailyRewardDescription"));
  for (int i = 0; i < kRewardSetLines; ++i) {
    // The line centres step down by 52 from 80: 80, 28, -24 and -76. At 44 high they leave a gap
    // of 8 and stay above the buttons at -170. The name "RewardSet" is what ListRewardSets
    // searches for, so both must change together.
    Text* line =
        uibuild::Label("RewardSet", s.panel, {560, 44}, {0, 80 - kLineStep * float(i)}, 17);
    // Names and descriptions come from data, so they are shown literally instead of being read as
    // markup.
    line->richText = false;
  }
  // The click handlers hold this Ref and test it, so a press that finds the menu gone does
  // nothing.
  Ref<RewardMenu> self(menu);
  Text* caption = nullptr;
  Button* claim = uibuild::CaptionButton("Claim", s.panel, {200, 46}, {110, -170}, &caption);
  caption->fontSize = 20;
  caption->SetText(T("dailyRewardClaim"));
  claim->onClick.AddPersistentListener([self] {
    if (self) self->OpenDailyReward();
  });
  // The same caption pointer is reused here, so the claim button's caption must be fully set
  // before this call overwrites it.
  Button* back = uibuild::CaptionButton("Back", s.panel, {160, 46}, {-110, -170}, &caption);
  back->backKey = true;
  caption->fontSize = 20;
  caption->SetText(T("back"));
  back->onClick.AddPersistentListener([self] {
    if (self) self->CloseMenu();
  });
  return s.object;
}

// One line per reward set: its name and what it pays.
void ListRewardSets(engine::GameObject* menu, const std::vector<DailyReward>& sets) {
  size_t i = 0;
  // i counts only the lines named "RewardSet"; other texts, such as the title, do not use up a
  // set. Sets beyond the last line are not shown, and a line without a set is blanked.
  for (engine::Text* line : menu->GetComponentsInChildren<engine::Text>(true)) {
    if (line->gameObject()->name != "RewardSet") continue;
    std::string text;
    if (i < sets.size()) {
      text = sets[i].name + ":";
      // A set "Day 1" whose two items describe themselves as A and B reads "Day 1: A, B".
      for (size_t k = 0; k < sets[i].data.size(); ++k)
        if (sets[i].data[k]) text += (k ? ", " : " ") + sets[i].data[k]->Description();
    }
    line->SetText(text);
    ++i;
  }
}

}  // namespace

void Register(engine::World& world) {
  world.templates().Register(kRewardMenu, BuildRewardMenu);
}

Gifts Add(engine::World& world, engine::Transform* parent, const SceneDialogs& dialogs) {
  engine::GameObject* object = world.CreateObject("Gifts");
  object->transform()->SetParent(parent, false);
  Gifts gifts;
  gifts.code = object->AddComponent<GlobalCode>();
  gifts.daily = object->AddComponent<RewardManager>();
  gifts.code->_input = dialogs.input;
  gifts.code->_message = dialogs.message;
  gifts.code->_rewardWindow = dialogs.rewardWindow;
  gifts.daily->_message = dialogs.message;
  gifts.daily->_multipleMenu = dialogs.rewards;
  if (dialogs.rewards)
    gifts.daily->_multipleImage =
        dialogs.rewards->gameObject()->GetComponent<MultipleImageManager>();
  // The template has to be registered before the next line can instantiate it by name.
  Register(world);
  if (engine::GameObject* m = world.templates().Instantiate(kRewardMenu, parent)) {
    gifts.menu = m->GetComponent<RewardMenu>();
    gifts.menu->_rewardManager = gifts.daily;
    gifts.menu->_messageMenu = dialogs.message;
    if (StaticComponents* locator = StaticComponents::instance.Get())
      gifts.menu->socialManager = locator->socialManager;
  } else {
    engine::log::Error("gifts: the daily-reward screen cannot be made");
  }
  auto data = world.resources().Load<GiftsData>("Config/Gifts");
  if (!data) {
    engine::log::Error("gifts: no Config/Gifts; codes show no texts and no daily set is known");
    // The components and the screen are already wired at this point, so the caller gets them
    // without the config's data.
    return gifts;
  }
  gifts.code->feedbackObject = data->feedbackObject;
  InputSettings& settings = gifts.code->settings;
  settings.minLetters = data->minLetters;
  settings.maxLetters = data->maxLetters;
  InputFeedbackData prompt;
  // This becomes prompt 0, the one GlobalCode::Open asks for. Its texts are translated once, here.
  prompt.feedback.push_back(
      {Hooks().Translate(data->codeTittle), Hooks().Translate(data->codeDescription)});
  settings.feedback.data.push_back(prompt);
  gifts.daily->rewardList = data->dailyRewards;
  if (gifts.menu) ListRewardSets(gifts.menu->gameObject(), data->dailyRewards);
  return gifts;
}

}  // namespace giftscreens
