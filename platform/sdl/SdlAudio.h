#pragma once
// The engine's audio device on SDL2_mixer, opened once the first frame is up (OpenLater). A looping
// source is the music (Mix_PlayMusic); other sources play effects on free mixing channels,
// overlapping. Muting sets the volume to zero and keeps playing, as on a phone. With no sound card
// the mixer is reopened on SDL's dummy driver, so every call keeps working, silently.
//
// The mix never clips (the mixer sums its channels and saturates at full scale): the music plays at
// kMusicVolume, so it takes at most that share of full scale however loud its file is, and the
// effects playing at once share what is left, less a tenth of headroom, by their loudest samples.
// An effect that would push the sum past its share starts quieter, or not at all when less than
// kQuietestVolume would be left; and one sound plays on at most kVoicesPerClip channels at once,
// so a reward's coins landing together are a short chord, not a roar.
#include "engine/Services.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pictavo {

class SdlAudioClip;

class SdlAudio : public AudioDevice {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the mixer (the dummy driver when no device opens). False only when even that failed:
    // sounds are then accepted and dropped.
    bool Open();
    // Opens the mixer at the next OpenPending, not now: probing for a sound device can take a tenth of
    // a second (no sound card: every driver is tried before the dummy one), which the first frame
    // should not wait for. Music started before then begins when the mixer opens; effects played
    // before then are dropped (nothing is on screen to have asked for them).
    void OpenLater() { openPending_ = !open_; }
    // Opens the mixer asked for by OpenLater; false when nothing was waiting.
    bool OpenPending();
    void Close();
    bool IsOpen() const { return open_; }
    bool UsingDummyDriver() const { return dummy_; }
    std::string DriverName() const;

    std::shared_ptr<AudioClip> LoadClip(const std::string& fullPath, const std::string& name) override;
    void Play(int source, const AudioClip& clip, bool loop) override;
    void PlayOneShot(int source, const AudioClip& clip) override;
    void Stop(int source) override;
    void SetMute(int source, bool mute) override;

    bool IsMuted(int source) const;
    int MusicSource() const { return musicSource_; }
    bool IsMusicPlaying() const;
    int MusicVolume() const;
    int PlayingChannels() const;
    // Channels now playing for a source, with their volumes (0..128).
    std::vector<std::pair<int, int>> ChannelsOf(int source) const;

    static constexpr int kChannels = 16;
    // Files up to this size are effects (a few seconds of compressed sound), decoded ahead of their
    // first play: the loop decodes them one at a time once the first frame is up (DecodeNextPending),
    // so they cost the start-up nothing and the first tap does not wait for them.
    static constexpr long kEagerDecodeBytes = 64 << 10;
    // Decodes one effect that waits for it; false when none is left.
    bool DecodeNextPending();
    static constexpr int kMaxChannels = 32;
    static constexpr int kVoicesPerClip = 3;
    static constexpr int kFullScale = 32767;
    static constexpr int kMusicVolume = 48; // of MIX_MAX_VOLUME (128)
    static constexpr int kEffectsPeakBudget = kFullScale * 9 / 10 - kFullScale * kMusicVolume / 128;
    static constexpr int kQuietestVolume = 16;

private:
    friend class SdlAudioClip;
    void Adopt(SdlAudioClip* clip) { clips_.insert(clip); }
    void Forget(SdlAudioClip* clip) { clips_.erase(clip); }
    bool OpenMixer(std::string* error);
    SdlAudioClip* Mine(const AudioClip& clip);
    int StartChannel(int source, SdlAudioClip& clip);
    int MusicVolumeOf(int source) const;
    // The volume an effect of this loudness gets beside what plays now; 0: not started.
    int EffectVolume(const SdlAudioClip& clip) const;
    int VoicesOf(const SdlAudioClip& clip) const;

    bool open_ = false;
    bool dummy_ = false;
    bool subsystemStarted_ = false;
    bool exhaustedLogged_ = false;
    int channels_ = 0;
    int musicSource_ = 0;
    std::map<int, bool> muted_;
    std::map<int, int> channelOwner_;   // channel -> source that last started it
    std::map<int, int> sourceChannel_;  // source -> channel of its Play (not its one-shots)
    struct Voice {
        const SdlAudioClip* clip = nullptr;
        int volume = 0; // given when it started, whatever the mute
        int peak = 0;   // its loudest sample at that volume
    };
    std::map<int, Voice> voices_; // channel -> the effect it last started
    std::set<SdlAudioClip*> clips_;
    std::vector<std::weak_ptr<SdlAudioClip>> pendingDecode_; // in the order loaded
    bool openPending_ = false;
    SdlAudioClip* pendingMusic_ = nullptr; // asked for before the mixer opened (checked against clips_)
    int pendingMusicSource_ = 0;
};

} // namespace pictavo
