#pragma once
// A component that plays sound: one clip (music, a loop) played from its start, stopped,
// paused and resumed, and any number of one-shot clips mixed over it. Volume and mute apply
// to everything the source plays. Disabling or destroying the source stops its sound.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class Audio;

class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Takes effect at the next Play; a clip playing now goes on.
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Plays the clip from its beginning (a clip already playing restarts).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Pauses and resumes the clip; one-shots go on.
  void Pause();
  void UnPause();
  // Plays clip once over whatever plays, at volume × volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

  // The clip is sounding (not paused, not ended).
  bool isPlaying() const;
  bool isPaused() const { return paused_ && mainAlive(); }

  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    int voice;
    float scale;
  };
  Audio* audio() const;
  Audio* existingAudio() const;
  bool mainAlive() const;
  float Effective(float scale) const { return mute_ ? 0.f : volume_ * scale; }
  void ApplyVolume();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  bool paused_ = false;
  int voice_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
