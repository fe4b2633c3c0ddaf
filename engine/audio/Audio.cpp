/*
 * Drives a replaceable backend from a hook before each frame, on unscaled time, and starts with a
 * silent one.
 */
#include "engine/audio/Audio.h"

#include "engine/core/Resources.h"

namespace engine {

Audio::Audio(World& world) : world_(world), backend_(std::make_unique<SilentAudioBackend>()) {
  world.resources().RegisterLoader<AudioClip>(&AudioClip::LoadFromResources);
  hook_ = world.AddHook(
      HookPoint::PreFrame, [this] { backend_->Update(world_.time().unscaledDeltaTime); }, -100);
}

Audio::~Audio() {
  world_.RemoveHook(hook_);
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // A null backend is ignored, as the hook calls backend_ unchecked.
  if (backend) backend_ = std::move(backend);
}

}  // namespace engine
