#include "platform/sdl/MixerOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Time.h"

MixerOutput::~MixerOutput() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [clip, c] : chunks_) Mix_FreeChunk(c->chunk);  // before their buffers go
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool MixerOutput::Open(std::string* error) {
    auto tryOpen = [this] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // An exact format: SDL converts to the card's, so our buffers keep one layout.
        if (Mix_OpenAudioDevice(rate_, AUDIO_S16SYS, outChannels_, 1024, nullptr, 0) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    if (!tryOpen()) {
        // No sound card: the dummy driver keeps playback state and timing without output.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        dummy_ = true;
        if (!tryOpen()) {
            *error = std::string("cannot open audio: ") + Mix_GetError();
            return false;
        }
    }
    open_ = true;
    return true;
}

Mix_Chunk* MixerOutput::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second->chunk;
    auto c = std::make_unique<Chunk>();
    c->clip = clip;
    // Mono clip at its rate -> interleaved stereo at the mixer's rate (linear resampling).
    const auto& in = clip->samples;
    double ratio = clip->sampleRate > 0 ? double(clip->sampleRate) / rate_ : 1.0;
    size_t frames = in.empty() ? 0 : size_t(std::floor(double(in.size()) / ratio));
    c->pcm.resize(frames * size_t(outChannels_));
    for (size_t i = 0; i < frames; ++i) {
        double pos = double(i) * ratio;
        size_t k = std::min(size_t(pos), in.size() - 1);
        size_t k1 = std::min(k + 1, in.size() - 1);
        double f = pos - double(k);
        auto v = int16_t(std::lround(in[k] * (1 - f) + in[k1] * f));
        for (int ch = 0; ch < outChannels_; ++ch) c->pcm[i * size_t(outChannels_) + size_t(ch)] = v;
    }
    if (c->pcm.empty()) c->pcm.assign(size_t(outChannels_), 0);
    c->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c->pcm.data()), Uint32(c->pcm.size() * sizeof(int16_t)));
    Mix_Chunk* out = c->chunk;
    chunks_[clip.get()] = std::move(c);
    return out;
}

int MixerOutput::ChannelOf(const AudioSource& source, bool create) {
    if (auto it = channels_.find(&source); it != channels_.end()) return it->second;
    if (!create) return -1;
    int ch;
    if (!freeChannels_.empty()) {
        ch = freeChannels_.back();
        freeChannels_.pop_back();
    } else {
        ch = channelCount_++;
        if (ch >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(std::max(16, channelCount_ * 2));
    }
    channels_[&source] = ch;
    return ch;
}

void MixerOutput::Play(AudioSource& s) {
    if (played_.size() > 100000) played_.erase(played_.begin(), played_.begin() + 50000);  // bounded
    played_.push_back({s.clip ? s.clip->name : std::string(), s.volume(), s.loop, (long long)Time::frameCount});
    if (!open_ || !s.clip) return;
    Mix_Chunk* chunk = ChunkOf(s.clip);
    int ch = ChannelOf(s, true);
    if (!chunk) return;
    Mix_Volume(ch, int(std::lround(s.volume() * MIX_MAX_VOLUME)));
    Mix_PlayChannel(ch, chunk, s.loop ? -1 : 0);  // a busy channel restarts from the start
}

void MixerOutput::Stop(AudioSource& s) {
    int ch = ChannelOf(s, false);
    if (open_ && ch >= 0) Mix_HaltChannel(ch);
}

void MixerOutput::VolumeChanged(AudioSource& s) {
    int ch = ChannelOf(s, false);
    if (open_ && ch >= 0) Mix_Volume(ch, int(std::lround(s.volume() * MIX_MAX_VOLUME)));
}

bool MixerOutput::IsPlaying(const AudioSource& s) const {
    auto it = channels_.find(&s);
    return open_ && it != channels_.end() && Mix_Playing(it->second) != 0;
}

void MixerOutput::Forget(AudioSource& s) {
    auto it = channels_.find(&s);
    if (it == channels_.end()) return;
    if (open_) Mix_HaltChannel(it->second);
    freeChannels_.push_back(it->second);
    channels_.erase(it);
}

std::vector<PlayedSound> MixerOutput::Drain() {
    std::vector<PlayedSound> out;
    out.swap(played_);
    return out;
}
