/*
 * Tests audio sources against the silent backend, which makes no sound but logs each start and
 * stop and keeps a list of the voices now playing. Time passes for those voices only as the world
 * is stepped, so lengths can be checked without waiting. The log tells what happened and in which
 * order, the voice list what is still playing. The last test reads clips from WAV files it writes
 * to a temporary directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

using namespace engine;
using Action = SilentAudioBackend::Action;

namespace {

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    source = world.CreateObject("Sound")->AddComponent<AudioSource>();
    silent = world.Service<Audio>().silent();
  }
  World world;
  AudioSource* source;
  SilentAudioBackend* silent;
  // 30 seconds is shorter than the 40 some tests step through, so music still there afterwards
  // must have looped or been paused.
  std::shared_ptr<AudioClip> music = std::make_shared<AudioClip>("Theme", 30.f);
  std::shared_ptr<AudioClip> click = std::make_shared<AudioClip>("Click", 0.1f);
  std::shared_ptr<AudioClip> phrase = std::make_shared<AudioClip>("Fight", 0.5f);
};

// Writes a WAV file of silence: a 44-byte header for uncompressed 16-bit mono, then the zero
// bytes. Its length in seconds is dataBytes / byteRate.
void WriteWav(const std::filesystem::path& file, uint32_t byteRate, uint32_t dataBytes) {
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) {
    // RIFF numbers are stored lowest byte first; shifting gives that order on any machine.
    for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    out.put(char(v & 0xff));
    out.put(char(v >> 8));
  };
  out << "RIFF";
  // This size leaves out the 8 bytes up to and including itself: the other 36 header bytes plus
  // the data.
  u32(36 + dataBytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  // The sample rate is half the byte rate, because one mono sample takes 2 bytes.
  u32(byteRate / 2);
  u32(byteRate);
  u16(2);
  u16(16);
  out << "data";
  u32(dataBytes);
  for (uint32_t i = 0; i < dataBytes; ++i) out.put(0);
}

}  // namespace

TEST_F(AudioTest, OneShotsMixOverTheMusicAndAreRecorded) {
  source->SetClip(music);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(click);
  source->PlayOneShot(phrase, 0.5f);
  EXPECT_EQ(silent->StartedClips(), (std::vector<std::string>{"Theme", "Click", "Fight"}));
  // Events stand in the order of the calls: the music, the click, the phrase. The source's loop
  // setting applies to its own clip and not to one-shots.
  EXPECT_TRUE(silent->events()[0].loop);
  EXPECT_FALSE(silent->events()[1].loop);
  EXPECT_FLOAT_EQ(silent->events()[2].volume, 0.5f);

  // The click ends after its length; the phrase and the looping music go on.
  world.StepFrames(12, 1.f / 60);
  // Twelve frames are 0.2 s, past the click's 0.1 s and short of the phrase's 0.5 s.
  EXPECT_TRUE(source->isPlaying());
  ASSERT_EQ(silent->voices().size(), 2u);
  EXPECT_EQ(silent->voices()[1].clip->name(), "Fight");
  world.StepFrames(60 * 40, 1.f / 60);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(silent->voices().size(), 1u);
}

TEST_F(AudioTest, PlayRestartsStopEndsEverythingAndAClipEndsByItself) {
  source->SetClip(click);
  source->Play();
  source->Play();  // from the start again: the first voice is stopped
  // Start, stop, start: the second Play ends the running voice before it begins a new one, so the
  // clip never overlaps itself.
  auto& e = silent->events();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[1].action, Action::Stop);
  EXPECT_EQ(e[2].action, Action::Start);
  // Ten frames are about 0.17 s, longer than the click, so the source must report its end without
  // a call to Stop.
  world.StepFrames(10, 1.f / 60);
  EXPECT_FALSE(source->isPlaying());

  source->SetClip(music);
  source->Play();
  source->PlayOneShot(phrase);
  // Stop ends the one-shot along with the source's own clip.
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(silent->voices().empty());
}

TEST_F(AudioTest, PauseKeepsThePlaceAndOneShotsStillPlay) {
  source->SetClip(music);
  source->Play();
  world.StepFrames(60, 1.f / 60);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  source->PlayOneShot(phrase);  // announcer phrases play while the music is paused
  EXPECT_EQ(silent->StartedClips().back(), "Fight");
  world.StepFrames(60 * 40, 1.f / 60);  // paused time does not count
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // Only the 60 frames before the pause count, which makes one second. Had the 40 paused seconds
  // counted, the 30-second clip would have ended.
  EXPECT_NEAR(silent->voices().front().elapsed, 1.f, 0.05f);
}

TEST_F(AudioTest, MuteAndVolumeReachEveryVoice) {
  source->SetVolume(0.8f);
  source->SetClip(music);
  source->Play();
  source->PlayOneShot(phrase, 0.5f);
  source->SetMute(true);
  // Muting sets the volume to 0 but keeps the voices, so unmuting finds them still playing.
  for (auto& v : silent->voices()) EXPECT_EQ(v.volume, 0.f);
  source->SetMute(false);
  EXPECT_FLOAT_EQ(silent->voices()[0].volume, 0.8f);
  // A one-shot's own volume is multiplied by the source's: 0.5 × 0.8 = 0.4.
  EXPECT_FLOAT_EQ(silent->voices()[1].volume, 0.4f);
  source->SetVolume(7.f);
  EXPECT_EQ(source->volume(), 1.f);
  // NaN compares false with every number, so limiting by comparisons alone would let it through;
  // it has to come out as 0.
  source->SetVolume(std::nanf(""));
  EXPECT_EQ(source->volume(), 0.f);
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceSilencesIt) {
  source->SetClip(music);
  source->Play();
  source->SetEnabled(false);
  EXPECT_TRUE(silent->voices().empty());
  source->Play();  // a disabled source does not play
  EXPECT_TRUE(silent->voices().empty());
  source->SetEnabled(true);
  source->Play();
  world.Destroy(source->gameObject());
  // The destruction is given a frame to take effect before the voices are checked.
  world.Step(1.f / 60);
  EXPECT_TRUE(silent->voices().empty());
}

TEST(AudioClipTest, LoadsByPathWithItsLengthAndMissesAreEmpty) {
  // The process id keeps test runs going on at the same time out of each other's files.
  auto root = std::filesystem::temp_directory_path() / ("audio-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "Sounds");
  WriteWav(root / "Sounds/Click.wav", 8000, 2000);  // a quarter of a second
  World world;
  world.Service<Audio>();
  world.resources().SetRoot(root);
  auto clip = world.resources().Load<AudioClip>("Sounds/Click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "Click");
  EXPECT_FLOAT_EQ(clip->length(), 0.25f);
  // A second load returns the same clip object and not an equal copy.
  EXPECT_EQ(world.resources().Load<AudioClip>("Sounds/Click"), clip);
  EXPECT_FALSE(world.resources().Load<AudioClip>("Sounds/None"));
  EXPECT_FALSE(world.resources().Load<AudioClip>("../Sounds/Click"));
  // The file has the right opening tags but neither a format nor a data chunk, so no length can be
  // worked out.
  std::ofstream(root / "Sounds/Broken.wav") << "RIFF????WAVEjunk";
  auto broken = world.resources().Load<AudioClip>("Sounds/Broken");
  ASSERT_TRUE(broken);  // found; its length is unknown
  EXPECT_EQ(broken->length(), 0.f);
  std::filesystem::remove_all(root);
}
