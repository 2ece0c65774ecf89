#include "platform/sdl/SdlAudio.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/sdl/SdlAudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>
#include <utility>

namespace pictavo {

SdlAudio::SdlAudio() = default;
SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::OpenMixer(std::string* error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            *error = SDL_GetError();
            return false;
        }
        subsystemStarted_ = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        *error = SDL_GetError();
        return false;
    }
    return true;
}

bool SdlAudio::Open() {
    if (open_) return true;
    Mix_Init(MIX_INIT_OGG);
    std::string error;
    if (!OpenMixer(&error)) {
        // No sound card (a server, a container, CI): the dummy driver takes the mix and drops it.
        Log::Warning("No sound device (" + error + "): sounds play silently on the dummy audio driver");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        dummy_ = true;
        if (!OpenMixer(&error)) {
            Log::Error("Sound is off: even the dummy audio driver failed (" + error + ")");
            return false;
        }
    }
    open_ = true;
    channels_ = Mix_AllocateChannels(kChannels);
    Mix_VolumeMusic(kMusicVolume);
    Log::Info("Audio on the " + DriverName() + " driver, " + std::to_string(channels_) + " channels");
    return true;
}

bool SdlAudio::OpenPending() {
    if (!openPending_) return false;
    openPending_ = false;
    Open();
    SdlAudioClip* music = std::exchange(pendingMusic_, nullptr);
    if (music && clips_.count(music)) Play(pendingMusicSource_, *music, true);
    return true;
}

void SdlAudio::Close() {
    openPending_ = false;
    pendingMusic_ = nullptr;
    for (SdlAudioClip* clip : std::set<SdlAudioClip*>(clips_)) clip->Release();
    clips_.clear();
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        open_ = false;
    }
    Mix_Quit();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    channelOwner_.clear();
    sourceChannel_.clear();
    voices_.clear();
    musicSource_ = 0;
}

std::string SdlAudio::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "no";
}

std::shared_ptr<AudioClip> SdlAudio::LoadClip(const std::string& fullPath, const std::string& name) {
    std::optional<std::string> bytes = Files::ReadPackageFile(fullPath);
    if (!bytes) return nullptr; // the caller logs the missing file
    const size_t size = bytes->size();
    auto clip = std::make_shared<SdlAudioClip>(this, fullPath, std::move(*bytes));
    clip->name = name;
    // Short effects are decoded ahead of their first play, once the first frame is up; longer sounds
    // (the music, which streams) only when first played as an effect.
    if ((open_ || openPending_) && size < size_t(kEagerDecodeBytes)) pendingDecode_.push_back(clip);
    return clip;
}

bool SdlAudio::DecodeNextPending() {
    while (open_ && !pendingDecode_.empty()) {
        std::shared_ptr<SdlAudioClip> clip = pendingDecode_.front().lock();
        pendingDecode_.erase(pendingDecode_.begin());
        if (!clip || clip->Decoded()) continue; // let go of, or played already
        clip->Chunk();
        return true;
    }
    return false;
}

SdlAudioClip* SdlAudio::Mine(const AudioClip& clip) {
    auto* c = dynamic_cast<SdlAudioClip*>(const_cast<AudioClip*>(&clip));
    return c && clips_.count(c) ? c : nullptr;
}

bool SdlAudio::IsMuted(int source) const {
    auto it = muted_.find(source);
    return it != muted_.end() && it->second;
}

int SdlAudio::MusicVolumeOf(int source) const { return IsMuted(source) ? 0 : kMusicVolume; }

int SdlAudio::VoicesOf(const SdlAudioClip& clip) const {
    int voices = 0;
    for (const auto& [channel, voice] : voices_)
        if (voice.clip == &clip && Mix_Playing(channel)) ++voices;
    return voices;
}

int SdlAudio::EffectVolume(const SdlAudioClip& clip) const {
    if (VoicesOf(clip) >= kVoicesPerClip) return 0;
    int used = 0; // muted effects count: they may be unmuted while they play
    for (const auto& [channel, voice] : voices_)
        if (Mix_Playing(channel)) used += voice.peak;
    const int room = kEffectsPeakBudget - used;
    if (clip.Peak() <= room) return MIX_MAX_VOLUME;
    const int volume = room > 0 ? room * MIX_MAX_VOLUME / clip.Peak() : 0;
    return volume >= kQuietestVolume ? volume : 0;
}

int SdlAudio::StartChannel(int source, SdlAudioClip& clip) {
    Mix_Chunk* chunk = clip.Chunk();
    if (!chunk) return -1;
    const int volume = EffectVolume(clip);
    if (volume == 0) return -1; // the mix has no room for it: the sounds playing already say it
    int channel = Mix_PlayChannelTimed(-1, chunk, 0, -1);
    if (channel < 0 && channels_ < kMaxChannels) {
        channels_ = Mix_AllocateChannels(kMaxChannels);
        channel = Mix_PlayChannelTimed(-1, chunk, 0, -1);
    }
    if (channel < 0) {
        if (!exhaustedLogged_) {
            exhaustedLogged_ = true;
            Log::Warning("All " + std::to_string(channels_) + " sound channels are busy: an effect was dropped");
        }
        return -1;
    }
    Mix_Volume(channel, IsMuted(source) ? 0 : volume);
    channelOwner_[channel] = source;
    // Rounded up, so the shares never add up to more than the budget.
    voices_[channel] = {&clip, volume, (clip.Peak() * volume + MIX_MAX_VOLUME - 1) / MIX_MAX_VOLUME};
    return channel;
}

void SdlAudio::Play(int source, const AudioClip& clip, bool loop) {
    if (!open_ && openPending_ && loop && Mine(clip)) {
        pendingMusic_ = Mine(clip);
        pendingMusicSource_ = source;
        return;
    }
    SdlAudioClip* c = open_ ? Mine(clip) : nullptr;
    if (!c) return;
    if (loop) {
        Mix_Music* music = c->Music();
        if (!music) return;
        Mix_VolumeMusic(MusicVolumeOf(source));
        if (Mix_PlayMusic(music, -1) != 0) {
            Log::Warning("Could not play the music " + c->path() + ": " + SDL_GetError());
            return;
        }
        musicSource_ = source;
        return;
    }
    // Play on a source restarts that source's sound; one-shots are left alone.
    if (auto it = sourceChannel_.find(source); it != sourceChannel_.end()) {
        if (channelOwner_[it->second] == source) Mix_HaltChannel(it->second);
        sourceChannel_.erase(it);
    }
    const int channel = StartChannel(source, *c);
    if (channel >= 0) sourceChannel_[source] = channel;
}

void SdlAudio::PlayOneShot(int source, const AudioClip& clip) {
    SdlAudioClip* c = open_ ? Mine(clip) : nullptr;
    if (c) StartChannel(source, *c);
}

void SdlAudio::Stop(int source) {
    if (pendingMusic_ && pendingMusicSource_ == source) pendingMusic_ = nullptr;
    if (!open_) return;
    if (musicSource_ == source && source != 0) {
        Mix_HaltMusic();
        musicSource_ = 0;
    }
    for (auto& [channel, owner] : channelOwner_)
        if (owner == source && Mix_Playing(channel)) Mix_HaltChannel(channel);
    sourceChannel_.erase(source);
}

void SdlAudio::SetMute(int source, bool mute) {
    muted_[source] = mute;
    if (!open_) return;
    if (musicSource_ == source) Mix_VolumeMusic(MusicVolumeOf(source));
    for (auto& [channel, owner] : channelOwner_)
        if (owner == source && Mix_Playing(channel)) Mix_Volume(channel, mute ? 0 : voices_[channel].volume);
}

bool SdlAudio::IsMusicPlaying() const { return open_ && Mix_PlayingMusic(); }
int SdlAudio::MusicVolume() const { return open_ ? Mix_VolumeMusic(-1) : 0; }
int SdlAudio::PlayingChannels() const { return open_ ? Mix_Playing(-1) : 0; }

std::vector<std::pair<int, int>> SdlAudio::ChannelsOf(int source) const {
    std::vector<std::pair<int, int>> out;
    if (!open_) return out;
    for (const auto& [channel, owner] : channelOwner_)
        if (owner == source && Mix_Playing(channel)) out.emplace_back(channel, Mix_Volume(channel, -1));
    return out;
}

} // namespace pictavo
