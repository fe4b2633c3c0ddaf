/*
 * Connects the option screens to the saved preferences, the sound manager and the two language
 * layers. A change made by the player is saved and applied in the same handler, without a separate
 * confirm step. GameOptions shows its main list and its language list in the same dialog, so it
 * moves between them by closing the dialog and reconfiguring it in the close callback. Callbacks
 * given to dialogs hold a Ref to their owner and test it first, because the owner may be gone when
 * they run.
 */
#include "core/options/OptionsMenus.h"

#include <cmath>
#include <cstdio>

#include "core/SoundManager.h"
#include "core/StaticComponents.h"
#include "core/localisation/TranslateHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/PageOpener.h"
#include "engine/render/Sprite.h"
#include "ui/UiSupport.h"

namespace elog = engine::log;

namespace {

constexpr const char* kMuteKey = "isMuteSound";
constexpr const char* kKeyboardKey = "useKeyboard";
constexpr const char* kAlphaKey = "buttonAlpha";
constexpr const char* kLanguageKey = "languageId";

// Prefers the manager registered in StaticComponents and otherwise searches the current world. The
// result can be null, which callers have to check.
SoundManager* Sound() {
  if (StaticComponents::instance && StaticComponents::instance->soundManager)
    return StaticComponents::instance->soundManager.Get();
  engine::World* w = engine::World::CurrentOrNull();
  return w ? w->FindObjectOfType<SoundManager>(true) : nullptr;
}

// The pointers refer to the elements of list itself, so they hold only while that vector is
// neither resized nor destroyed.
std::vector<const IAssortmentData*> Pointers(const std::vector<AssortmentData>& list) {
  std::vector<const IAssortmentData*> out;
  for (const auto& d : list) out.push_back(&d);
  return out;
}

}  // namespace

// ---- Options

void Options::LoadOptions(Action onTranslateEvent) {
  // Later calls return before the callback is stored, so the one from the first call stays in use.
  if (optionsLoad) return;
  optionsLoad = true;
  translateEvent = std::move(onTranslateEvent);
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  // Only the sound key is written when missing; the keyboard setting just reads as false.
  if (!prefs.HasKey(kMuteKey)) prefs.SetBool(kMuteKey, true);
  isMuteSound = prefs.GetBool(kMuteKey, true);
  isUseKeyboard = prefs.GetBool(kKeyboardKey, false);
  // Set without notification, so that showing a saved value is not handled as a change by the
  // player.
  if (musicToggle) musicToggle->SetIsOnWithoutNotify(isMuteSound);
  if (keyboardToggle) keyboardToggle->SetIsOnWithoutNotify(isUseKeyboard);
  ShowLanguageIcon();
}

// Without a toggle, the value already held is saved and applied again.
void Options::ChangeSound() {
  if (musicToggle) isMuteSound = musicToggle->isOn();
  gameObject()->world().prefs().SetBool(kMuteKey, isMuteSound);
  if (SoundManager* s = Sound()) s->MuteSound(isMuteSound);
}

void Options::ChangeKeyboard() {
  if (keyboardToggle) isUseKeyboard = keyboardToggle->isOn();
  gameObject()->world().prefs().SetBool(kKeyboardKey, isUseKeyboard);
}

// With two languages, right goes 0, 1, 0, and left from 0 goes to 1. A current index past the end
// goes to 0 on the right and to the last entry on the left. An empty list gives 0.
int Options::StepLanguage(int current, int count, bool isRight) {
  if (count <= 0) return 0;
  if (isRight) return current < count - 1 ? current + 1 : 0;
  return current >= 1 && current <= count - 1 ? current - 1 : count - 1;
}

void Options::ShowLanguageIcon() {
  Language* language = _language.Get();
  if (!language || !languageIcon) return;
  int id = language->LanguageId();
  // The index is checked because it subscripts the list below; the icon then keeps its present
  // sprite.
  if (id < 0 || static_cast<size_t>(id) >= language->LanguageList().size()) return;
  SetSprite(languageIcon.Get(), gameObject()->world().resources().Load<engine::Sprite>(
                                    language->LanguageList()[id].icon));
}

void Options::ChangeLanguage(bool isRight) {
  Language* language = _language.Get();
  if (!language || language->LanguageList().empty()) {
    elog::Warning("options: no language to change to");
    return;
  }
  int count = static_cast<int>(language->LanguageList().size());
  // The index has to change first, since ShowLanguageIcon reads it back from the language object.
  // The screen's own callback runs last, after the registered objects were told to translate.
  language->UpdateLanguage(StepLanguage(language->LanguageId(), count, isRight));
  ShowLanguageIcon();
  language->UpdateTranslate();
  if (translateEvent) translateEvent();
}

// ---- OptionsMenu

void OptionsMenu::Open() {
  int current = _language ? _language->LanguageId() : 0;
  // lastLanguage starts at -1, so the first opening with a listed language loads the options and
  // sets the texts. Later openings skip both unless the language has changed in between.
  if (current != lastLanguage) {
    engine::Ref<OptionsMenu> self(this);
    if (_options)
      _options->LoadOptions([self] {
        if (!self) return;
        self->lastLanguage = self->_language ? self->_language->LanguageId() : 0;
        if (self->applyTranslation) self->applyTranslation();
      });
    lastLanguage = current;
    if (applyTranslation) applyTranslation();
  }
  OpenScreen(0, nullptr);
}

void OptionsMenu::Close() {
  CloseScreen(nullptr);
}

// ---- GameOptions

float GameOptions::LoadButtonAlpha(engine::World& world) {
  engine::PreferenceStore& prefs = world.prefs();
  if (!prefs.HasKey(kAlphaKey)) return kDefaultButtonAlpha;
  float v = prefs.GetFloat(kAlphaKey, kDefaultButtonAlpha);
  // The margin of 1e-4 lets rounded forms of 0.1 and 1.0 through. NaN needs the isfinite test
  // because both comparisons are false for it. A saved 0.05 is overwritten with 0.8, so the
  // warning does not return at the next load.
  if (!std::isfinite(v) || v < 0.1f - 1e-4f || v > 1.0f + 1e-4f) {
    elog::Warning("options: the saved button transparency is out of range; using 0.8");
    prefs.SetFloat(kAlphaKey, kDefaultButtonAlpha);
    return kDefaultButtonAlpha;
  }
  return v;
}

std::string GameOptions::AlphaText(float alpha) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(alpha));
  return buffer;
}

// Sets the rows first, then the title and the back action, and opens the dialog last.
// RequestLanguageData replaces all of these on the same dialog, so they are set again on each
// request.
void GameOptions::RequestMainData() {
  AssortmentMenu* menu = _assormentMenu.Get();
  if (!menu) return elog::Error("options: no list dialog");
  engine::Ref<GameOptions> self(this);
  menu->Configure(Pointers(mainData), [self](int i) {
    if (self) self->OnSelect(i);
  });
  menu->Configure(TranslateHandler::GetMessage("option"), [self] {
    if (self && self->_assormentMenu) self->_assormentMenu->Close(nullptr);
  });
  menu->Open(nullptr);
}

void GameOptions::OnSelect(int index) {
  engine::Ref<GameOptions> self(this);
  AssortmentMenu* menu = _assormentMenu.Get();
  // Runs the next step as the dialog's close callback, because the language list reuses this very
  // dialog. Without a dialog the step runs at once.
  auto closeThen = [menu](Action then) {
    if (menu)
      menu->Close(std::move(then));
    else if (then)
      then();
  };
  switch (index) {
    case 0:
      return closeThen([self] {
        if (self) self->RequestLanguageData();
      });
    case 1:
      // The settings dialog is filled before the list starts to close, so its rows are in place
      // when the callback opens it.
      ConfigureGenericOption();
      return closeThen([self] {
        if (self && self->_multipleSelection) self->_multipleSelection->Open(nullptr);
      });
    case 2:
      return closeThen([self] {
        if (!self) return;
        if (self->openReportWindow)
          self->openReportWindow();
        else
          elog::Warning("options: no player report window");
      });
    // An index without an action leaves the list open.
    default:
      return;
  }
}

void GameOptions::RequestLanguageData() {
  AssortmentMenu* menu = _assormentMenu.Get();
  if (!menu) return elog::Error("options: no list dialog");
  engine::Ref<GameOptions> self(this);
  menu->Configure(Pointers(languageData), [self](int i) {
    if (self) self->OnSelectLanguage(i);
  });
  menu->Configure(TranslateHandler::GetMessage("language"), [self] {
    if (!self || !self->_assormentMenu) return;
    // Back leads to the main list, which can be configured only once the language list has closed.
    self->_assormentMenu->Close([self] {
      if (self) self->RequestMainData();
    });
  });
  menu->Open(nullptr);
}

void GameOptions::OnSelectLanguage(int index) {
  engine::World& world = gameObject()->world();
  // Worked out before the save below, which would otherwise make the stored index equal to the new
  // one. A first choice counts as a change even when it matches the system's language, and so does
  // a game language that differs from the saved text language.
  const bool changed = !world.prefs().HasKey(kLanguageKey) ||
                       world.prefs().GetInt(kLanguageKey, 0) != index ||
                       (_language && _language->LanguageId() != index);
  world.prefs().SetInt(kLanguageKey, index);
  if (index >= 0 && index < kLanguageCount) {
    // The tables switch before the title and the message are looked up, so both appear in the new
    // language.
    world.Service<LocalizationTables>().SetLanguage(kLanguageCodes[index]);
    if (Language* language = _language.Get()) {
      language->UpdateLanguage(index);
      language->UpdateTranslate();
    } else {
      elog::Warning("options: no game language in this scene; only the string tables changed");
    }
  }
  if (_assormentMenu) _assormentMenu->OverrideTittle(TranslateHandler::GetMessage("language"));
  engine::Ref<MessageMenu> message = _message;
  if (!changed || !message || index < 0 || index >= kLanguageCount) return;
  // Captures the Ref by value, as the local variable is gone when a button is pressed.
  auto close = [message] {
    if (message) message->Close(nullptr);
  };
  message->Configure(Hooks().Translate(kLanguageLater), MessageConfiguration(close, close));
  message->ConfigureButtonTittle(Hooks().Translate("OK"));
  message->Open(nullptr);
}

void GameOptions::ConfigureGenericOption() {
  MultipleSelectionManager* dialog = _multipleSelection.Get();
  if (!dialog) return elog::Error("options: no settings dialog");
  // When the dialog refuses this page, nothing is added, and the transparency and its tenths keep
  // their present values.
  if (!dialog->IsValidParam(kGenericPage)) return;
  engine::Ref<GameOptions> self(this);
  SoundManager* sound = Sound();
  // The toggle starts from the sound manager's state, not from the saved key, and shows on when
  // there is no manager.
  dialog->CreateToggle(SelectToggleConfig("Sound",
                                          [self](bool on) {
                                            if (self) self->OnChangeSoundToggle(on);
                                          }),
                       sound ? sound->SoundEnable() : true);
  dialog->ConfigureUI(MultipleSelectionConfiguration(
      "generic",
      [self] {
        if (!self || !self->_multipleSelection) return;
        self->_multipleSelection->Close([self] {
          if (self) self->RequestMainData();
        });
      },
      nullptr));
  defaultButtonAlpha = LoadButtonAlpha(gameObject()->world());
  // The accepted range rounds to 1 to 10. A saved 0.75 becomes 8 tenths while the row still shows
  // "0.75"; one step up then gives 0.90.
  alphaTenths_ = static_cast<int>(std::lround(defaultButtonAlpha * 10));
  buttonAlphaComponent = dialog->CreateValue(SelectValueConfig(
      "Button Alpha", AlphaText(defaultButtonAlpha),
      [self] {
        if (self) self->OnChangeButtonAlpha(true);
      },
      [self] {
        if (self) self->OnChangeButtonAlpha(false);
      }));
}

void GameOptions::OnChangeSoundToggle(bool arg) {
  if (SoundManager* s = Sound()) s->MuteSound(arg);
  gameObject()->world().prefs().SetBool(kMuteKey, arg);
}

// Counts in whole tenths and derives the float from them: 8 stepped up is 9, saved as 0.9 and
// shown as "0.90". At either end it returns without saving.
void GameOptions::OnChangeButtonAlpha(bool arg) {
  if (arg) {
    if (alphaTenths_ >= 10) return;
    ++alphaTenths_;
  } else {
    if (alphaTenths_ <= 1) return;
    --alphaTenths_;
  }
  defaultButtonAlpha = static_cast<float>(alphaTenths_) / 10.f;
  gameObject()->world().prefs().SetFloat(kAlphaKey, defaultButtonAlpha);
  if (buttonAlphaComponent) buttonAlphaComponent->UpdateValue(AlphaText(defaultButtonAlpha));
}

// ---- PrivacyMenu

void PrivacyMenu::OpenPrivacy() {
  // The page opens from the dialog's button, through OpenURL; without a dialog nothing happens.
  ErrorMenu* e = _error.Get();
  if (!e) return;
  engine::Ref<PrivacyMenu> self(this);
  e->Open(FeedbackData(2, 1),
          ButtonProperty(Hooks().Translate("Check"),
                         [self] {
                           if (self) self->OpenURL();
                         }),
          nullptr);
}

void PrivacyMenu::OpenURL() {
  // Both the static components and their configuration may be absent, and then no page is opened.
  const ConfiguracaoPelquin* config =
      StaticComponents::instance ? StaticComponents::instance->configuracaoPelquin.get() : nullptr;
  if (!config) return;
  gameObject()->world().Service<engine::PageOpener>().OpenURL(config->PrivacyUrl());
}
