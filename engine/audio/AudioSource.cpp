/*
 * Turns play, pause and volume requests into calls on the world's audio backend, holding voice ids
 * rather than sounds. One id stands for the main clip, and a list of ids with their scales stands
 * for the one-shots. Whether a voice still sounds is asked of the backend, while the paused state
 * is kept here. Without an owning object, requests that need the backend do nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Audio* AudioSource::audio() const {
  return gameObject() ? &gameObject()->world().Service<Audio>() : nullptr;
}

Audio* AudioSource::existingAudio() const {
  return gameObject() ? gameObject()->world().FindService<Audio>() : nullptr;
}

bool AudioSource::mainAlive() const {
  Audio* a = existingAudio();
  return a && voice_ && a->backend().IsAlive(voice_);
}

void AudioSource::SetVolume(float volume) {
  // Clamping lets NaN through, so non-finite input is turned into silence first.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  Audio* a = audio();
  if (!a) return;
  if (voice_) a->backend().SetVolume(voice_, Effective(1));
  // Each one-shot keeps its own scale so its level can be worked out again: source volume 0.5 and
  // scale 0.5 give 0.25.
  for (auto& s : oneShots_) a->backend().SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::Play() {
  Audio* a = audio();
  if (!a) return;
  if (!isActiveAndEnabled()) {
    log::Warning(log::Cat("audio source on '", name(), "' is disabled; Play ignored"));
    return;
  }
  // The old voice is stopped even when no clip is set, so Play with a null clip ends the current
  // sound.
  if (voice_) a->backend().Stop(voice_);
  voice_ = 0;
  paused_ = false;
  if (!clip_) return;
  voice_ = a->backend().Start(clip_, Effective(1), loop_);
}

void AudioSource::Stop() {
  Audio* a = existingAudio();  // stopping never makes the sound layer (the world may be going)
  if (!a) return;
  if (voice_) a->backend().Stop(voice_);
  for (auto& s : oneShots_) a->backend().Stop(s.voice);
  voice_ = 0;
  paused_ = false;
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (Audio* a = audio(); a && voice_) {
    a->backend().Pause(voice_);
    paused_ = true;
  }
}

void AudioSource::UnPause() {
  if (Audio* a = audio(); a && voice_ && paused_) {
    a->backend().Resume(voice_);
    paused_ = false;
  }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  Audio* a = audio();
  if (!a || !clip) return;
  if (!isActiveAndEnabled()) {
    log::Warning(log::Cat("audio source on '", name(), "' is disabled; PlayOneShot ignored"));
    return;
  }
  if (!std::isfinite(volumeScale) || volumeScale < 0) volumeScale = 0;
  // Ended one-shots are dropped only here and in Stop; without this the list would grow with each
  // call.
  std::erase_if(oneShots_, [a](const OneShot& s) { return !a->backend().IsAlive(s.voice); });
  // Id 0 means the backend could not play the clip, so there is nothing to track.
  if (int v = a->backend().Start(clip, Effective(volumeScale), false))
    oneShots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
  return !paused_ && mainAlive();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
