/*
 * Imitates playback without sound by keeping a list of live voices and a log of requests. Start
 * adds to both, Stop logs and removes the voice, and Update ages voices and drops those that have
 * run out. A natural end leaves no event, so the log holds requests only. Requests for an unknown
 * or ended voice are ignored and not logged.
 */
#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace engine {

int SilentAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  if (!clip) return 0;
  int id = nextId_++;
  voices_.push_back({id, clip, volume, loop, false, 0.f});
  events_.push_back({Action::Start, id, clip->name(), volume, loop});
  return id;
}

// The pointer is good only until voices_ next grows or shrinks.
SilentAudioBackend::Voice* SilentAudioBackend::Find(int voice) {
  for (auto& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

void SilentAudioBackend::Stop(int voice) {
  Voice* v = Find(voice);
  if (!v) return;
  // Logged before the erase, which would leave v dangling.
  events_.push_back({Action::Stop, voice, v->clip->name(), v->volume, v->loop});
  std::erase_if(voices_, [voice](const Voice& x) { return x.id == voice; });
}

void SilentAudioBackend::Pause(int voice) {
  Voice* v = Find(voice);
  if (!v || v->paused) return;
  v->paused = true;
  events_.push_back({Action::Pause, voice, v->clip->name(), v->volume, v->loop});
}

void SilentAudioBackend::Resume(int voice) {
  Voice* v = Find(voice);
  if (!v || !v->paused) return;
  v->paused = false;
  events_.push_back({Action::Resume, voice, v->clip->name(), v->volume, v->loop});
}

void SilentAudioBackend::SetVolume(int voice, float volume) {
  Voice* v = Find(voice);
  // Setting the level a voice already has records no event.
  if (!v || v->volume == volume) return;
  v->volume = volume;
  events_.push_back({Action::Volume, voice, v->clip->name(), volume, v->loop});
}

bool SilentAudioBackend::IsAlive(int voice) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudioBackend::Update(float seconds) {
  for (auto& v : voices_)
    if (!v.paused) v.elapsed += seconds;
  std::erase_if(voices_, [](const Voice& v) {
    // With updates of 0.5 s, a 2 s clip ends on the fourth. A paused voice stays even at length 0.
    return !v.loop && !v.paused && v.elapsed >= v.clip->length();
  });
}

// Built from the event log, so ClearEvents empties this list as well.
std::vector<std::string> SilentAudioBackend::StartedClips() const {
  std::vector<std::string> out;
  for (auto& e : events_)
    if (e.action == Action::Start) out.push_back(e.clip);
  return out;
}

}  // namespace engine
