// The SDL2_mixer backend: each voice is one mixer channel; decoded clips are kept by file.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Sizes both the mixer's channel pool and channelVoice_, which must match because a channel number
// indexes that vector.
constexpr int kChannels = 32;

int MixerVolume(float v) {
  // Rounds to the nearest mixer step: with a maximum of 128, 0.5 becomes 64. The clamp keeps
  // out-of-range levels valid.
  return std::clamp(int(v * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

class MixerAudioBackend final : public AudioBackend {
 public:
  MixerAudioBackend() : channelVoice_(kChannels, 0) {}
  ~MixerAudioBackend() override {
    // Channels must fall silent before their chunks are freed, and the chunks must go before the
    // mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override {
    // A clip made in code without a file has nothing to decode here, so it gets no voice.
    if (!clip || clip->file().empty()) return 0;
    Mix_Chunk* chunk = ChunkFor(clip->file().string());
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
      log::Warning(log::Cat("no free channel for sound '", clip->name(), "'"));
      if (channel >= 0) Mix_HaltChannel(channel);
      return 0;
    }
    // The level can only be set once the mixer has picked a channel, and it must be set each time
    // because a channel keeps the volume of its previous sound.
    Mix_Volume(channel, MixerVolume(volume));
    int id = nextId_++;
    // Overwriting the entry retires the id of the sound that last used this channel, so a late
    // Stop or SetVolume with that id cannot touch the new sound.
    channelVoice_[channel] = id;
    return id;
  }
  void Stop(int voice) override {
    if (int c = ChannelOf(voice); c >= 0) {
      Mix_HaltChannel(c);
      channelVoice_[c] = 0;
    }
  }
  void Pause(int voice) override {
    if (int c = ChannelOf(voice); c >= 0) Mix_Pause(c);
  }
  void Resume(int voice) override {
    if (int c = ChannelOf(voice); c >= 0) Mix_Resume(c);
  }
  void SetVolume(int voice, float volume) override {
    if (int c = ChannelOf(voice); c >= 0) Mix_Volume(c, MixerVolume(volume));
  }
  bool IsAlive(int voice) const override {
    int c = ChannelOf(voice);
    // A sound that ends by itself leaves its id in the table, so the mixer is asked too. It counts
    // a paused channel as playing, which keeps paused voices alive.
    return c >= 0 && Mix_Playing(c);
  }

 private:
  int ChannelOf(int voice) const {
    // 0 marks an unused channel in the table, so searching for it would match a free one.
    if (voice <= 0) return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : int(it - channelVoice_.begin());
  }
  Mix_Chunk* ChunkFor(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) log::Warning(log::Cat("cannot decode sound '", file, "': ", Mix_GetError()));
    chunks_[file] = chunk;  // a failure is remembered too, so it is logged once
    return chunk;
  }

  std::vector<int> channelVoice_;
  std::map<std::string, Mix_Chunk*> chunks_;
  int nextId_ = 1;
};

}  // namespace

// Opens things in order, and a failure undoes the steps already taken before returning null. The
// backend's destructor releases the same things after a success.
std::unique_ptr<AudioBackend> CreateMixerAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warning(log::Cat("no audio device (", SDL_GetError(), "); sound is silent"));
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::Warning(log::Cat("cannot open the audio device (", Mix_GetError(), "); sound is silent"));
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::make_unique<MixerAudioBackend>();
}

}  // namespace engine
