// The mixer-backed audio device. Tests run on SDL's dummy driver (what a machine without a sound
// card gets) and on the disk driver, which writes the mix to a file, to hear what really played.
#include "platform/sdl/SdlAudio.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/sdl/SdlAudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

using namespace pictavo;

namespace {
std::string TempPath(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("pictavo-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// A mono 16-bit WAV: a sine tone whose loudest sample is `amplitude`.
std::string WriteTone(const std::string& name, float seconds, float hz = 440, int amplitude = 12000) {
    const int rate = 22050, samples = int(seconds * rate);
    auto put32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    const std::string path = TempPath(name);
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4); put32(o, 36 + samples * 2); o.write("WAVEfmt ", 8);
    put32(o, 16); put16(o, 1); put16(o, 1); put32(o, rate); put32(o, rate * 2); put16(o, 2); put16(o, 16);
    o.write("data", 4); put32(o, samples * 2);
    for (int i = 0; i < samples; ++i) put16(o, uint16_t(int16_t(amplitude * std::sin(2 * M_PI * hz * i / rate))));
    return path;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoLevel(LogLevel::Error);
        Log::ClearTail();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    void TearDown() override {
        audio.Close();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    SdlAudio audio;
};

// Peak amplitude of the 16-bit stereo mix the disk driver wrote.
int PeakOf(const std::string& rawFile) {
    std::ifstream in(rawFile, std::ios::binary);
    int peak = 0;
    int16_t sample;
    while (in.read(reinterpret_cast<char*>(&sample), 2)) peak = std::max(peak, std::abs(int(sample)));
    return peak;
}
} // namespace

TEST_F(SdlAudioTest, NoSoundCardFallsBackToTheDummyDriverOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-sound-card", 1);
    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_TRUE(audio.UsingDummyDriver());
    EXPECT_EQ(audio.DriverName(), "dummy");
    EXPECT_EQ(Log::Count("sounds play silently on the dummy audio driver"), 1);
    EXPECT_TRUE(audio.Open()); // already open: nothing more
    EXPECT_EQ(Log::Count("sounds play silently on the dummy audio driver"), 1);

    // Every call keeps working.
    auto clip = audio.LoadClip(WriteTone("blup.wav", 1.0f), "blup");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "blup");
    audio.PlayOneShot(1, *clip);
    EXPECT_EQ(audio.PlayingChannels(), 1);
}

TEST_F(SdlAudioTest, TheShippedEffectsAreDecodedAfterTheLoadOneAtATimeAndTheMusicIsNot) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.Open());
    const std::string sounds = std::string(PICTAVO_ASSETS_DIR) + "/sounds/";
    std::vector<std::shared_ptr<SdlAudioClip>> effects;
    for (const char* effect : {"blup", "coins", "delete", "reward", "start", "wrong", "WrongAns"}) {
        auto clip = std::dynamic_pointer_cast<SdlAudioClip>(audio.LoadClip(sounds + effect + ".ogg", effect));
        ASSERT_NE(clip, nullptr) << effect;
        EXPECT_FALSE(clip->Decoded()) << effect << ": decoding at load holds up the first frame";
        effects.push_back(clip);
    }
    // What the window loop does once its first frame is up: one effect a pass, in load order.
    for (size_t i = 0; i < effects.size(); ++i) {
        ASSERT_TRUE(audio.DecodeNextPending());
        EXPECT_TRUE(effects[i]->Decoded()) << effects[i]->name;
        if (i + 1 < effects.size()) {
            EXPECT_FALSE(effects[i + 1]->Decoded()) << effects[i + 1]->name;
        }
    }
    EXPECT_FALSE(audio.DecodeNextPending());
    // The music streams: decoding it whole would cost megabytes and the start-up's time.
    auto music = std::dynamic_pointer_cast<SdlAudioClip>(audio.LoadClip(sounds + "music.ogg", "music"));
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->Decoded());
}

TEST_F(SdlAudioTest, OpenedLaterTheMusicAskedForMeanwhileStartsWhenTheMixerOpens) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string sounds = std::string(PICTAVO_ASSETS_DIR) + "/sounds/";
    audio.OpenLater();
    auto music = audio.LoadClip(sounds + "music.ogg", "music");
    auto blup = std::dynamic_pointer_cast<SdlAudioClip>(audio.LoadClip(sounds + "blup.ogg", "blup"));
    ASSERT_NE(music, nullptr);
    ASSERT_NE(blup, nullptr);
    audio.SetMute(2, true);
    audio.Play(2, *music, true);
    audio.PlayOneShot(1, *blup);
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.DecodeNextPending()); // nothing is decoded before the mixer opens

    ASSERT_TRUE(audio.OpenPending());
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.MusicVolume(), 0); // muted before it opened
    EXPECT_EQ(audio.PlayingChannels(), 0); // the effect played before it opened was dropped
    EXPECT_TRUE(audio.DecodeNextPending());
    EXPECT_TRUE(blup->Decoded());
    EXPECT_FALSE(audio.OpenPending()); // once
}

TEST_F(SdlAudioTest, MusicStoppedBeforeTheMixerOpensDoesNotStart) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio.OpenLater();
    auto music = audio.LoadClip(std::string(PICTAVO_ASSETS_DIR) + "/sounds/music.ogg", "music");
    ASSERT_NE(music, nullptr);
    audio.Play(2, *music, true);
    audio.Stop(2);
    ASSERT_TRUE(audio.OpenPending());
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(SdlAudioTest, OneShotsOverlapOnFreeChannelsAndMutePerSource) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.Open());
    // Quiet, so that the three that overlap here fit in the mix at full volume.
    const std::string quiet = WriteTone("long.wav", 2.0f, 440, 3000);
    auto clip = audio.LoadClip(quiet, "long");
    auto other = audio.LoadClip(quiet, "long too");
    ASSERT_NE(clip, nullptr);
    audio.PlayOneShot(1, *clip);
    audio.PlayOneShot(1, *clip);
    audio.PlayOneShot(2, *clip);
    EXPECT_EQ(audio.PlayingChannels(), 3);
    ASSERT_EQ(audio.ChannelsOf(1).size(), 2u);
    EXPECT_NE(audio.ChannelsOf(1)[0].first, audio.ChannelsOf(1)[1].first);

    audio.SetMute(1, true); // both of source 1 go silent and keep playing; source 2 is untouched
    for (auto [channel, volume] : audio.ChannelsOf(1)) EXPECT_EQ(volume, 0) << channel;
    EXPECT_EQ(audio.ChannelsOf(2).at(0).second, MIX_MAX_VOLUME);
    EXPECT_EQ(audio.PlayingChannels(), 3);
    audio.PlayOneShot(1, *other); // started muted
    EXPECT_EQ(audio.ChannelsOf(1).size(), 3u);
    for (auto [channel, volume] : audio.ChannelsOf(1)) EXPECT_EQ(volume, 0) << channel;
    audio.SetMute(1, false);
    for (auto [channel, volume] : audio.ChannelsOf(1)) EXPECT_EQ(volume, MIX_MAX_VOLUME) << channel;

    audio.Stop(1);
    EXPECT_TRUE(audio.ChannelsOf(1).empty());
    EXPECT_EQ(audio.PlayingChannels(), 1);

    // More effects than channels (forty different whispers): the pool grows once, then effects are
    // dropped with one log line.
    const std::string whisper = WriteTone("whisper.wav", 2.0f, 440, 300);
    std::vector<std::shared_ptr<AudioClip>> whispers;
    for (int i = 0; i < 40; ++i) whispers.push_back(audio.LoadClip(whisper, "whisper" + std::to_string(i)));
    for (const auto& w : whispers) audio.PlayOneShot(3, *w);
    EXPECT_EQ(audio.PlayingChannels(), SdlAudio::kMaxChannels);
    EXPECT_EQ(Log::Count("sound channels are busy"), 1);
}

TEST_F(SdlAudioTest, ALoopingSourceIsTheMusicAndMutingKeepsItPlaying) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.Open());
    auto music = audio.LoadClip(WriteTone("music.wav", 1.0f, 262), "music");
    auto effect = audio.LoadClip(WriteTone("fx.wav", 1.0f), "fx");
    audio.SetMute(7, true);
    audio.Play(7, *music, true);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.MusicSource(), 7);
    EXPECT_EQ(audio.MusicVolume(), 0); // muted before it started
    EXPECT_EQ(audio.PlayingChannels(), 0); // music is not on an effect channel
    audio.SetMute(7, false);
    EXPECT_EQ(audio.MusicVolume(), SdlAudio::kMusicVolume);
    audio.SetMute(7, true);
    EXPECT_TRUE(audio.IsMusicPlaying());
    // A non-looping Play restarts that source's own sound.
    audio.Play(8, *effect, false);
    audio.Play(8, *effect, false);
    EXPECT_EQ(audio.ChannelsOf(8).size(), 1u);
    audio.Stop(7);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.ChannelsOf(8).size(), 1u);
}

// Sounds are read as every file of the game is, through the package reader: a build that reads its
// content from a package plays them, the music streaming from the bytes read.
TEST_F(SdlAudioTest, SoundsAreReadThroughThePackageReader) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.Open());
    const std::string effect = WriteTone("packed-fx.wav", 0.5f), music = WriteTone("packed-music.wav", 2.0f, 262);
    std::map<std::string, std::string> package{{"/package/fx.wav", Files::ReadAll(effect).value_or("")},
                                               {"/package/music.wav", Files::ReadAll(music).value_or("")}};
    struct Reader {
        explicit Reader(PackageReader read) { Files::SetPackageReader(std::move(read)); }
        ~Reader() { Files::SetPackageReader({}); }
    } reader([&](const std::string& path) -> std::optional<std::string> {
        auto it = package.find(path);
        if (it == package.end()) return std::nullopt;
        return it->second;
    });
    auto fx = audio.LoadClip("/package/fx.wav", "fx");
    auto tune = audio.LoadClip("/package/music.wav", "music");
    ASSERT_TRUE(fx && tune) << "the package has them, the disk does not";
    EXPECT_EQ(audio.LoadClip(effect, "on disk"), nullptr) << "the disk has it, the package does not";
    package.clear(); // what was read is what plays
    audio.PlayOneShot(1, *fx);
    audio.Play(2, *tune, true);
    EXPECT_EQ(audio.PlayingChannels(), 1);
    EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST_F(SdlAudioTest, MissingAndBrokenFiles) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.Open());
    EXPECT_EQ(audio.LoadClip("/nonexistent/blup.ogg", "blup"), nullptr);
    const std::string junk = TempPath("junk.ogg");
    std::ofstream(junk) << "not a sound";
    auto clip = audio.LoadClip(junk, "junk");
    ASSERT_NE(clip, nullptr); // the file is there; decoding it (ahead of its first play) fails and is said
    EXPECT_TRUE(audio.DecodeNextPending());
    EXPECT_TRUE(Log::Contains("Could not decode the sound " + junk, LogLevel::Warning));
    audio.PlayOneShot(1, *clip);
    audio.Play(2, *clip, true);
    EXPECT_EQ(audio.PlayingChannels(), 0);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(Log::Contains("Could not decode the music " + junk, LogLevel::Warning));
    // A clip of another device is ignored.
    AudioClip foreign;
    audio.PlayOneShot(1, foreign);
    EXPECT_EQ(audio.PlayingChannels(), 0);
}

TEST_F(SdlAudioTest, ClipsOutlivingTheDeviceAreEmptiedSafely) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::shared_ptr<AudioClip> kept;
    {
        SdlAudio device;
        ASSERT_TRUE(device.Open());
        kept = device.LoadClip(WriteTone("kept.wav", 0.2f), "kept");
        device.PlayOneShot(1, *kept);
    }
    auto* clip = dynamic_cast<SdlAudioClip*>(kept.get());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Chunk(), nullptr);
    kept.reset();
}

namespace {
// The next device opened records what it plays into `out` (SDL's disk driver), from empty.
void RecordOnDisk(const std::string& out) {
    std::filesystem::remove(out);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
}
} // namespace

TEST_F(SdlAudioTest, TheMixReallyHoldsTheSoundUnlessMuted) {
    const std::string tone = WriteTone("tone.wav", 0.3f);
    auto record = [&](bool muted) {
        const std::string out = TempPath(muted ? "mix-muted.raw" : "mix.raw");
        RecordOnDisk(out);
        SdlAudio device;
        EXPECT_TRUE(device.Open());
        EXPECT_FALSE(device.UsingDummyDriver());
        auto clip = device.LoadClip(tone, "tone");
        device.SetMute(1, muted);
        device.PlayOneShot(1, *clip);
        SDL_Delay(500);
        device.Close();
        return PeakOf(out);
    };
    EXPECT_GT(record(false), 4000);
    EXPECT_EQ(record(true), 0);
}

namespace {
std::string ShippedSound(const std::string& name) { return std::string(PICTAVO_TEST_DIR) + "/../assets/sounds/" + name + ".ogg"; }

// The mix of the music with a whole reward's coins landing in the same frame, as the disk driver
// recorded it; `voices` is the most coin channels seen playing at once.
int RecordCoinsOverMusic(const std::string& out, int coins, size_t* voices) {
    RecordOnDisk(out);
    SdlAudio device;
    EXPECT_TRUE(device.Open());
    EXPECT_FALSE(device.UsingDummyDriver());
    auto music = device.LoadClip(ShippedSound("music"), "music");
    auto coin = device.LoadClip(ShippedSound("coins"), "coins");
    EXPECT_NE(music, nullptr);
    EXPECT_NE(coin, nullptr);
    if (!music || !coin) return -1;
    device.Play(1, *music, true);
    SDL_Delay(150);
    for (int i = 0; i < coins; ++i) device.PlayOneShot(2, *coin);
    *voices = device.ChannelsOf(2).size();
    SDL_Delay(700);
    device.Close();
    return PeakOf(out);
}
} // namespace

TEST_F(SdlAudioTest, ARewardsCoinsLandingTogetherOverTheMusicNeverClip) {
    size_t voices = 0;
    const int peak = RecordCoinsOverMusic(TempPath("coins-over-music.raw"), 25, &voices);
    std::printf("peak of 25 coins over the music: %d of 32767, %zu coin voices\n", peak, voices);
    EXPECT_GT(peak, 3000) << "the coins and the music are heard";
    EXPECT_LT(peak, 32767 * 9 / 10) << "the mix keeps a tenth of headroom";
    EXPECT_LE(voices, size_t(SdlAudio::kVoicesPerClip));
    EXPECT_GE(voices, 1u);
}
TEST_F(SdlAudioTest, OneSoundTakesAtMostThreeChannelsAndLoudOverlapsStartQuieterOrNotAtAll) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.Open());
    auto tick = audio.LoadClip(WriteTone("tick.wav", 1.0f, 880, 2000), "tick");
    for (int i = 0; i < 10; ++i) audio.PlayOneShot(1, *tick);
    EXPECT_EQ(audio.ChannelsOf(1).size(), size_t(SdlAudio::kVoicesPerClip));
    for (auto [channel, volume] : audio.ChannelsOf(1)) EXPECT_EQ(volume, MIX_MAX_VOLUME) << channel;
    audio.Stop(1);

    // Loud effects: the first at full volume, the next fits what is left, the third finds no room.
    auto bang = audio.LoadClip(WriteTone("bang.wav", 1.0f, 440, 12000), "bang");
    auto crash = audio.LoadClip(WriteTone("crash.wav", 1.0f, 330, 12000), "crash");
    auto boom = audio.LoadClip(WriteTone("boom.wav", 1.0f, 220, 12000), "boom");
    audio.PlayOneShot(2, *bang);
    audio.PlayOneShot(3, *crash);
    audio.PlayOneShot(4, *boom);
    ASSERT_EQ(audio.ChannelsOf(2).size(), 1u);
    EXPECT_EQ(audio.ChannelsOf(2)[0].second, MIX_MAX_VOLUME);
    ASSERT_EQ(audio.ChannelsOf(3).size(), 1u);
    const int second = audio.ChannelsOf(3)[0].second;
    EXPECT_LT(second, MIX_MAX_VOLUME);
    EXPECT_GE(second, SdlAudio::kQuietestVolume);
    EXPECT_LE((12000 + 12000 * second / MIX_MAX_VOLUME), SdlAudio::kEffectsPeakBudget + 100);
    EXPECT_TRUE(audio.ChannelsOf(4).empty());
    // Once the loud ones stop there is room again.
    audio.Stop(2);
    audio.Stop(3);
    audio.PlayOneShot(4, *boom);
    ASSERT_EQ(audio.ChannelsOf(4).size(), 1u);
    EXPECT_EQ(audio.ChannelsOf(4)[0].second, MIX_MAX_VOLUME);
}
