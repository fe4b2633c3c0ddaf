#pragma once
// Music (menu and match themes), announcer phrases, numbered effects, the button click and
// clips handed in by callers, all through the locator's one persistent audio source. The
// sound switch silences every output: with it off nothing plays and the music pauses.

#include <memory>
#include <string>
#include <vector>

#include "data/Configuration.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

// The numbered effects and the phrases as a data asset of clip paths.
struct SoundList {
  std::vector<std::string> audioClips;
  std::vector<std::string> phraseClips;
  template <class V>
  void Fields(V& v) {
    v("audioClips", audioClips);
    v("phraseClips", phraseClips);
  }
};

class SoundManager : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> audioClips;   // 6 is the button click
  std::vector<std::shared_ptr<engine::AudioClip>> phraseClips;  // 0 ready, 1 fight ...
  std::shared_ptr<const ConfiguracaoPelquin> configuration;
  AudioPelquin audioSettings;
  engine::Ref<engine::AudioSource> mainSounce;
  bool soundEnable = true;

  // Copies the music record, gives the source the menu theme, reads the switch from
  // "isMuteSound" and plays when on.
  virtual void Configure();
  void PlaySound();
  void SetMenuSound();
  void SetBattleSound();
  void MuteSound(bool arg);
  void PlaySound(int index);
  void PlayButtonSound() { PlaySound(6); }
  void PlaySound(std::shared_ptr<engine::AudioClip> sound);
  void PlayPhrase(int index);
  void PlayReadyPhrase() { PlayPhrase(0); }
  void PlayFightPhrase() { PlayPhrase(1); }
  void PlayFirstRoundPhrase() { PlayPhrase(2); }
  void PlaySecondRoundPhrase() { PlayPhrase(3); }
  void PlayFinalRoundPhrase() { PlayPhrase(6); }
  void PlayWinPhrase() { PlayPhrase(7); }
  void PlayLosePhrase() { PlayPhrase(8); }
  bool SoundEnable() const { return soundEnable; }

 private:
  void SetTheme(const std::string& path);
  void PlayFrom(const std::vector<std::shared_ptr<engine::AudioClip>>& list, int index,
                const char* what);
};
