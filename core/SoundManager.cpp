/*
 * Plays music as the looping clip of one audio source and effects and phrases as one-shots on that
 * same source. Configure must run before the theme setters, since it copies the theme paths they
 * read. soundEnable is checked at each start of playback.
 */
#include "core/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace lg = engine::log;

void SoundManager::Configure() {
  if (configuration) audioSettings = configuration->AudioSettings;
  SetTheme(audioSettings.menuTheme);
  auto& prefs = gameObject()->world().prefs();
  // The stored value is true when sound is on; without the key the current value stands.
  if (prefs.HasKey("isMuteSound")) soundEnable = prefs.GetBool("isMuteSound");
  if (soundEnable) PlaySound();
}

void SoundManager::SetTheme(const std::string& path) {
  if (!mainSounce) return;
  std::shared_ptr<engine::AudioClip> clip;
  if (!path.empty()) clip = gameObject()->world().resources().Load<engine::AudioClip>(path);
  if (!clip) lg::Warning(lg::Cat("music '", path, "' cannot be loaded"));
  // A failed load still replaces the clip with null, so the previous theme does not carry on under
  // the new screen. The clip changes even while sound is off, so switching it on later plays the
  // current theme.
  mainSounce->SetClip(std::move(clip));
  mainSounce->SetLoop(true);
}

void SoundManager::PlaySound() {
  if (!soundEnable || !mainSounce) return;
  mainSounce->Stop();
  mainSounce->Play();
}

void SoundManager::SetMenuSound() {
  SetTheme(audioSettings.menuTheme);
  PlaySound();
}

void SoundManager::SetBattleSound() {
  SetTheme(audioSettings.gamePlayTheme);
  PlaySound();
}

// True turns the sound on and false turns it off. The preference is not written here.
void SoundManager::MuteSound(bool arg) {
  soundEnable = arg;
  if (soundEnable) {
    PlaySound();
  } else if (mainSounce) {
    // Pausing the music is not enough: effects already sounding stop as well.
    mainSounce->Stop();
  }
}

void SoundManager::PlayFrom(const std::vector<std::shared_ptr<engine::AudioClip>>& list, int index,
                            const char* what) {
  // Rejects negative indices, indices past the end and empty slots; the warning appears even with
  // the sound off.
  if (index < 0 || static_cast<size_t>(index) >= list.size() || !list[index]) {
    lg::Warning(lg::Cat("no ", what, " ", index));
    return;
  }
  PlaySound(list[index]);
}

void SoundManager::PlaySound(int index) {
  PlayFrom(audioClips, index, "sound effect");
}

void SoundManager::PlaySound(std::shared_ptr<engine::AudioClip> sound) {
  if (!soundEnable || !mainSounce || !sound) return;
  mainSounce->PlayOneShot(std::move(sound));
}

void SoundManager::PlayPhrase(int index) {
  PlayFrom(phraseClips, index, "phrase");
}
