#pragma once
// What the sound layer plays through: voices started from clips, each stopped, paused,
// resumed or re-levelled by its id. The silent backend (tests, headless runs) plays nothing
// but records every request and keeps time so that voices end; the mixer backend plays
// through SDL2_mixer.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts clip at its beginning; returns a voice id (0 when it cannot play).
  virtual int Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // True while the voice sounds or is paused; false once it ended or was stopped.
  virtual bool IsAlive(int voice) const = 0;
  // Called once per frame with the real time since the last frame.
  virtual void Update(float /*seconds*/) {}
};

// Plays nothing; records every request in order.
class SilentAudioBackend final : public AudioBackend {
 public:
  enum class Action { Start, Stop, Pause, Resume, Volume };
  struct Event {
    Action action;
    int voice;
    std::string clip;  // the clip's name
    float volume;
    bool loop;
  };
  struct Voice {
    int id;
    std::shared_ptr<AudioClip> clip;
    float volume;
    bool loop;
    bool paused;
    float elapsed;
  };

  int Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsAlive(int voice) const override;
  // A voice of a clip of known length ends once that much unpaused time has passed; a clip
  // of unknown length ends at the next update unless it loops.
  void Update(float seconds) override;

  const std::vector<Event>& events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  const std::vector<Voice>& voices() const { return voices_; }
  // The names of the clips started so far, in order.
  std::vector<std::string> StartedClips() const;

 private:
  Voice* Find(int voice);
  std::vector<Event> events_;
  std::vector<Voice> voices_;
  int nextId_ = 1;
};

// Plays through SDL2_mixer. Create opens the audio device and returns null (with a log line)
// when there is none.
std::unique_ptr<AudioBackend> CreateMixerAudioBackend();

}  // namespace engine
