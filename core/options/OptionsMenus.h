#pragma once
// The option screens: the older panel (sound, keyboard toggle, game language) with its screen,
// the newer options menu (text language, sound, transparency of the on-screen buttons, the
// player report window) and the privacy notice. Saved keys: "isMuteSound" (true: sound on),
// "useKeyboard", "buttonAlpha" and "languageId".

#include <string>
#include <vector>

#include "core/localisation/Language.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "ui/ChoiceMenus.h"
#include "ui/MenuAnimation.h"
#include "ui/MessageMenu.h"
#include "ui/MultipleSelection.h"

class SoundManager;

class Options : public engine::Component {
 public:
  engine::Ref<Language> _language;
  Action translateEvent;
  bool isUseKeyboard = false;
  bool isMuteSound = true;  // true: sound on
  engine::Ref<engine::Toggle> musicToggle;
  engine::Ref<engine::Toggle> keyboardToggle;
  engine::Ref<engine::Image> languageIcon;
  bool optionsLoad = false;

  // Once per component: reads (writing the defaults when missing) and shows the options.
  void LoadOptions(Action onTranslateEvent);
  // Saves the sound toggle and applies it at once.
  void ChangeSound();
  void ChangeKeyboard();
  // Steps the game language with wrap-around; nothing when no language is listed.
  void ChangeLanguage(bool isRight);
  // The index after current among count languages (count at least 1).
  static int StepLanguage(int current, int count, bool isRight);

 private:
  void ShowLanguageIcon();
};

class OptionsMenu : public MenuCharacterUpgrade {
 public:
  engine::Ref<Language> _language;
  engine::Ref<Options> _options;
  // The game language the screen's texts were last set for; outside the list: never.
  int lastLanguage = -1;
  Action applyTranslation;

  void Open();
  void Close();
};

class GameOptions : public engine::Component {
 public:
  static constexpr int kGenericPage = 3;
  static constexpr float kDefaultButtonAlpha = 0.8f;

  engine::Ref<AssortmentMenu> _assormentMenu;
  engine::Ref<MultipleSelectionManager> _multipleSelection;
  // The scene's game language, which a language choice moves with the string tables.
  engine::Ref<Language> _language;
  // Says, over the language list, that the rest of the menu follows a new language when it
  // opens again.
  engine::Ref<MessageMenu> _message;
  std::vector<AssortmentData> mainData;
  std::vector<AssortmentData> languageData;
  engine::Ref<SelectValue> buttonAlphaComponent;
  float defaultButtonAlpha = kDefaultButtonAlpha;
  // Opens the player report window (set by the menu scene).
  Action openReportWindow;

  void RequestMainData();
  void OnSelect(int index);
  void RequestLanguageData();
  // Saves the choice and applies it to both layers: the string tables and the game language
  // of the language-indexed records (saved under "Idioma", the scene's objects re-translated).
  // A change of language is told in the new language (kLanguageLater), over the list.
  void OnSelectLanguage(int index);
  static constexpr const char* kLanguageLater =
      "The rest of the menu changes to this language when it opens again.";
  void ConfigureGenericOption();
  void OnChangeSoundToggle(bool arg);
  void OnChangeButtonAlpha(bool arg);

  // The saved transparency: a finite value from 0.1 to 1.0, else the default (logged and
  // rewritten).
  static float LoadButtonAlpha(engine::World& world);
  // Two decimals, as the value row shows it.
  static std::string AlphaText(float alpha);

 private:
  // The transparency in tenths (1 to 10), so that steps never drift.
  int alphaTenths_ = 8;
};

class PrivacyMenu : public engine::Component {
 public:
  engine::Ref<ErrorMenu> _error;
  void OpenPrivacy();
  void OpenURL();
};
