#include "multiplayer/hud/ArenaHudBuilder.h"

#include <string>

#include "data/Pictures.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "fighter/combat/ComboUIManager.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/hud/HUD.h"
#include "multiplayer/hud/IngameHud.h"
#include "multiplayer/hud/IngameUI.h"
#include "multiplayer/hud/ObjectiveUI.h"
#include "ui/ChoiceMenus.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

using namespace engine;

namespace {

// Layout in reference pixels of the 1280 × 720 arena canvas.
constexpr Vector2 kFace{72, 72};
constexpr Vector2 kBar{240, 14};
constexpr Vector2 kTimerBar{240, 6};
constexpr float kBarsLeft = 100;
constexpr float kBarsBottom = 140;
constexpr Vector2 kButton{84, 56};

RectTransform* Place(RectTransform* r, Vector2 anchor, Vector2 pos) {
  r->SetAnchors(anchor, anchor);
  r->SetPivot(anchor);
  r->SetAnchoredPosition(pos);
  return r;
}

// A bar over a dark track: the fill's horizontal amount is the value.
SliderComponent* MakeBar(const char* name, RectTransform* parent, Vector2 size, Vector2 pos,
                         Color fill) {
  Image* track = uibuild::Picture(name, parent, size, {}, Color{0, 0, 0, 0.55f});
  Place(track->rectTransform(), {0, 0}, pos);
  track->raycastTarget = false;
  Image* mask = uibuild::Picture("Fill", track->rectTransform(), size, {}, fill);
  mask->SetType(Image::Type::Filled);
  mask->SetFillMethod(Image::FillMethod::Horizontal);
  mask->raycastTarget = false;
  auto* bar = track->gameObject()->AddComponent<SliderComponent>();
  bar->mask = mask;
  return bar;
}

}  // namespace

void BuildArenaHud(RectTransform* hud, ArenaComponents& arena) {
  HUD* display = arena.hud.Get();

  // The fighter's face and bars, above the direction pads.
  Image* face = uibuild::Picture("Face", hud, kFace, {}, Color::White());
  Place(face->rectTransform(), {0, 0}, {16, kBarsBottom});
  face->raycastTarget = false;
  display->characterFace = face;
  display->characterTimer =
      MakeBar("Countdown", hud, kTimerBar, {kBarsLeft, kBarsBottom + 68}, Color::White());
  display->characterHP =
      MakeBar("Life", hud, kBar, {kBarsLeft, kBarsBottom + 46}, Color{0.35f, 0.85f, 0.3f, 1});
  display->characterKI =
      MakeBar("Energy", hud, kBar, {kBarsLeft, kBarsBottom + 26}, Color{0.3f, 0.6f, 1, 1});
  display->characterST =
      MakeBar("ST", hud, kBar, {kBarsLeft, kBarsBottom + 6}, Color{1, 0.8f, 0.2f, 1});
  display->ResetTimer();
  display->ResetarHP();
  display->ResetarKI();
  display->ResetarST();

  // The fight controls' special pads, in order, dim while a special runs; the first is the
  // energy blast, which a beast form cannot fire.
  IngameUI* specials = arena._ingameUI.Get();
  for (Transform* child : hud->transform()->children()) {
    Button* pad = child->gameObject()->GetComponent<Button>();
    const std::string& name = child->gameObject()->name;
    if (!pad) continue;
    if (name == "Special") specials->specialButton.push_back(pad);
    if (name == "Guard") display->botaoDefesa = pad;
  }
  specials->OnFinishSkill();
  if (!specials->specialButton.empty()) display->botaoKiBlast = specials->specialButton[0].Get();

  // The transformation pad shows what it offers: a level up or a level down, dim for nothing.
  display->botaoTransformar = display->transformationButton.Get();
  display->stStatus = {{LoadSprite(pictures::kFormUp), ButtonAction::Default},
                       {LoadSprite(pictures::kFormUp), ButtonAction::Action1},
                       {LoadSprite(pictures::kFormDown), ButtonAction::Action2}};
  display->ConfigureST(ButtonAction::Default);

  // The combo text ("3 hits!", "Recoil", "Break"), in the middle above the fighters.
  Text* combo = uibuild::Label("Combo", hud, {420, 48}, {}, 28);
  Place(combo->rectTransform(), {0.5f, 1}, {0, -120});
  combo->raycastTarget = false;
  combo->color = Color{1, 0.85f, 0.3f, 1};
  arena._comboUI->text = combo;

  // The beast button (its own action does nothing; nothing offers the beast form from it yet,
  // so it stays out of sight) and the objective line.
  auto* beast = hud->gameObject()->AddComponent<IngameHud>();
  Text* caption = nullptr;
  Button* beastButton = uibuild::CaptionButton("Beast", hud, kButton, {}, &caption);
  caption->SetText(Hooks().Translate("Beast"));
  Ref<IngameHud> beastRef(beast);
  beastButton->onClick.AddPersistentListener([beastRef] {
    if (beastRef) beastRef->UseButtonBeast();
  });
  beast->buttonBeast = beastButton;
  beast->buttonBeastImg = beastButton->GetComponent<Image>();
  beast->ActiveButtonBeast(false);
  beastButton->gameObject()->SetActive(false);
  arena.ingameHud = beast;
  display->botaoBeast = beastButton;

  auto* objective = hud->gameObject()->AddComponent<ObjectiveUI>();
  Text* line = uibuild::Label("Objective", hud, {600, 30}, {}, 18);
  Place(line->rectTransform(), {0.5f, 1}, {0, -70});
  objective->objectiveTxt = line;
  arena.objectiveUI = objective;
}
