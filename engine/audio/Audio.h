#pragma once
// The sound layer of a world: the backend every AudioSource plays through, and the loader
// that lets Resources load AudioClip by path. Made on first use with world.Service<Audio>();
// the client makes it at start so that clips load before any source exists.

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace engine {

class Audio : public WorldService {
 public:
  explicit Audio(World& world);
  ~Audio() override;

  AudioBackend& backend() { return *backend_; }
  // Replaces the silent backend (the window build passes the mixer backend). Voices of the
  // old backend end.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  // The silent backend when it is the one in use, else null.
  SilentAudioBackend* silent() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

 private:
  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  int hook_ = 0;
};

}  // namespace engine
