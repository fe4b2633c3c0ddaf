/*
 * Checks which clips SoundManager starts, using the events recorded by the silent audio backend
 * instead of real output. The fixture fills in the configuration, the music source and the clip
 * lists but does not call Configure. Each test does that itself, because the saved sound switch
 * has to be in the preferences beforehand.
 */
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto config = std::make_shared<ConfiguracaoPelquin>();
    config->AudioSettings = {"Sounds/MenuTheme", "Sounds/BattleTheme"};
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    world.Service<engine::Audio>();
    auto* object = world.CreateObject("locator");
    sound = object->AddComponent<SoundManager>();
    sound->mainSounce = object->AddComponent<engine::AudioSource>();
    sound->configuration = config;
    // Seven effects (0 to 6) and nine phrases (0 to 8) carry their index in their name. The button
    // sound is expected as effect6 and the win phrase as phrase7, so shorter lists would leave
    // those calls without a clip.
    for (int i = 0; i < 7; ++i)
      sound->audioClips.push_back(
          std::make_shared<engine::AudioClip>("effect" + std::to_string(i)));
    for (int i = 0; i < 9; ++i)
      sound->phraseClips.push_back(
          std::make_shared<engine::AudioClip>("phrase" + std::to_string(i)));
    backend = world.Service<engine::Audio>().silent();
  }
  // Reading also clears the record, so each call returns just the clips started since the previous
  // call or ClearEvents.
  std::vector<std::string> Started() {
    auto clips = backend->StartedClips();
    backend->ClearEvents();
    return clips;
  }
  engine::World world;
  SoundManager* sound = nullptr;
  engine::SilentAudioBackend* backend = nullptr;
};

TEST_F(SoundManagerTest, FirstStartPlaysTheMenuTheme) {
  sound->Configure();
  EXPECT_TRUE(sound->SoundEnable());
  EXPECT_EQ(Started(), std::vector<std::string>{"MenuTheme"});
}

TEST_F(SoundManagerTest, TheSwitchOffSilencesEveryOutput) {
  // A stored false means sound off. It must be written before Configure, which takes the switch
  // from the preferences.
  world.prefs().SetBool("isMuteSound", false);
  sound->Configure();
  EXPECT_FALSE(sound->SoundEnable());
  sound->PlayButtonSound();
  sound->PlaySound(1);
  sound->PlayFightPhrase();
  sound->PlaySound(std::make_shared<engine::AudioClip>("special"));
  sound->SetBattleSound();
  EXPECT_TRUE(Started().empty());
  EXPECT_FALSE(sound->mainSounce->isPlaying());
}

TEST_F(SoundManagerTest, SwitchingBackOnRestartsTheTheme) {
  sound->Configure();
  sound->PlayWinPhrase();
  sound->MuteSound(false);
  EXPECT_FALSE(sound->mainSounce->isPlaying());
  // Drops the first theme and the win phrase from the record, so the next check sees only what
  // switching back on starts.
  backend->ClearEvents();
  sound->MuteSound(true);
  EXPECT_EQ(Started(), std::vector<std::string>{"MenuTheme"});
  sound->PlayButtonSound();
  sound->PlayWinPhrase();
  EXPECT_EQ(Started(), (std::vector<std::string>{"effect6", "phrase7"}));
}

TEST_F(SoundManagerTest, AMissingIndexIsSilent) {
  sound->Configure();
  backend->ClearEvents();
  // 12 is past the seven effects, -1 is below the first, and phrase 9 is one past the last valid
  // index, 8.
  sound->PlaySound(12);
  sound->PlaySound(-1);
  sound->PlayPhrase(9);
  EXPECT_TRUE(Started().empty());
}

}  // namespace
