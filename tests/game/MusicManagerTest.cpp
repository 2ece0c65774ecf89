// The sound service: filing the clips in the bag, the music and sound switches, and playing effects.
#include "engine/AudioSource.h"
#include "game/menus/MusicManager.h"
#include "support/EngineFixture.h"

using namespace pictavo;

namespace {
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    return clip;
}

class Sound : public pictavo::testing::EngineFixture {
protected:
    // The service's object with its two players, the way the scene set-up builds it.
    MusicManager* Make(std::vector<std::shared_ptr<AudioClip>> clips) {
        auto* go = GameObject::Create("MusicManager");
        Engine::Get().BeginConstruction();
        music = GameObject::Create("Music", go)->AddComponent<AudioSource>();
        music->loop = true;
        effects = GameObject::Create("Sounds", go)->AddComponent<AudioSource>();
        auto* manager = go->AddComponent<MusicManager>();
        manager->sounds = std::move(clips);
        manager->musicPlayer = music;
        manager->soundsPlayer = effects;
        Engine::Get().EndConstruction();
        return manager;
    }
    static std::vector<std::shared_ptr<AudioClip>> GameClips() {
        std::vector<std::shared_ptr<AudioClip>> clips;
        for (const auto& name : MusicManager::SoundNames()) clips.push_back(Clip(name));
        return clips;
    }
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;
};
} // namespace

TEST_F(Sound, StartsOnItsFirstFrameFilesEveryClipAndSurvivesSceneLoads) {
    MusicManager* manager = Make(GameClips());
    EXPECT_EQ(MusicManager::instance(), nullptr); // nothing until the service has started
    backend.Frame();
    EXPECT_EQ(MusicManager::instance(), manager);
    EXPECT_TRUE(manager->gameObject()->IsPersistent());
    EXPECT_EQ(manager->soundsBag.size(), 8u); // the seven of the board and the celebration's fanfare
    EXPECT_FALSE(Log::Contains("There are no sounds available"));

    manager->PlaySound("blup");
    manager->PlaySound("coins");
    manager->PlaySound("blup"); // layered, not restarted
    EXPECT_EQ(backend.audio.OneShots(), (std::vector<std::string>{"blup", "coins", "blup"}));
    for (const auto& p : backend.audio.played) EXPECT_EQ(p.source, effects->id());
}

TEST_F(Sound, ClipNamesAreCutAtTheFirstDot) {
    MusicManager* manager = Make({Clip("coins.old"), Clip("blup.v2.final"), Clip("start")});
    backend.Frame();
    ASSERT_EQ(manager->soundsBag.size(), 3u);
    EXPECT_EQ(manager->soundsBag.at("coins")->name, "coins.old");
    EXPECT_EQ(manager->soundsBag.at("blup")->name, "blup.v2.final");
    manager->PlaySound("coins");
    EXPECT_EQ(backend.audio.OneShots(), (std::vector<std::string>{"coins.old"}));
}

TEST_F(Sound, ARepeatedKeyOrAMissingClipStopsTheFilingWithOneError) {
    struct Case { const char* what; std::vector<std::shared_ptr<AudioClip>> clips; std::vector<std::string> filed; };
    const std::vector<Case> cases = {
        {"wrong then wrong.old", {Clip("blup"), Clip("wrong"), Clip("wrong.old"), Clip("start")}, {"blup", "wrong"}},
        {"a missing clip", {Clip("blup"), nullptr, Clip("start")}, {"blup"}},
        {"no clips", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Get().Reset();
        Log::ClearTail();
        MusicManager* manager = Make(c.clips);
        backend.Frame();
        EXPECT_EQ(Log::Count("There are no sounds available"), 1);
        std::vector<std::string> filed;
        for (const auto& [key, clip] : manager->soundsBag) filed.push_back(key);
        std::sort(filed.begin(), filed.end());
        EXPECT_EQ(filed, c.filed);
        EXPECT_TRUE(manager->gameObject()->IsPersistent()); // the service still starts
    }
    // The second "wrong" is not the one filed.
    Engine::Get().Reset();
    MusicManager* manager = Make({Clip("wrong"), Clip("wrong.old")});
    backend.Frame();
    EXPECT_EQ(manager->soundsBag.at("wrong")->name, "wrong");
}

TEST_F(Sound, SoundSwitchStopsEffectsAndMutesThePlayer) {
    MusicManager* manager = Make(GameClips());
    backend.Frame();
    EXPECT_EQ(manager->IsSoundEnabled(), 1);
    manager->SetSound(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Sounds", -1), 0);
    EXPECT_EQ(manager->IsSoundEnabled(), 0);
    EXPECT_TRUE(backend.audio.IsMuted(effects->id()));
    EXPECT_FALSE(backend.audio.IsMuted(music->id()));
    manager->PlaySound("blup");
    EXPECT_TRUE(backend.audio.OneShots().empty());
    manager->SetSound(true);
    EXPECT_FALSE(backend.audio.IsMuted(effects->id()));
    manager->PlaySound("blup");
    EXPECT_EQ(backend.audio.OneShots(), (std::vector<std::string>{"blup"}));
}

TEST_F(Sound, MusicSwitchIsStoredAndMutesOnlyTheMusic) {
    MusicManager* manager = Make(GameClips());
    backend.Frame();
    EXPECT_TRUE(manager->IsMusicEnabled());
    manager->SetMusic(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 0);
    EXPECT_FALSE(manager->IsMusicEnabled());
    EXPECT_TRUE(backend.audio.IsMuted(music->id()));
    EXPECT_FALSE(backend.audio.IsMuted(effects->id()));
    manager->SetMusic(true);
    EXPECT_TRUE(manager->IsMusicEnabled());
    EXPECT_FALSE(backend.audio.IsMuted(music->id()));
}

TEST_F(Sound, StoredSwitchesAreAppliedWhenTheServiceStarts) {
    PlayerPrefs::SetInt("Music", 0);
    PlayerPrefs::SetInt("Sounds", 0);
    Make(GameClips());
    backend.Frame();
    EXPECT_TRUE(backend.audio.IsMuted(music->id()));
    EXPECT_TRUE(backend.audio.IsMuted(effects->id()));
    MusicManager::instance()->PlaySound("blup");
    EXPECT_TRUE(backend.audio.OneShots().empty());
}

TEST_F(Sound, UnknownNamePlaysNothingAndIsLogged) {
    MusicManager* manager = Make(GameClips());
    backend.Frame();
    manager->PlaySound("trumpet");
    EXPECT_TRUE(backend.audio.OneShots().empty());
    EXPECT_TRUE(Log::Contains("There is no sound \"trumpet\"", LogLevel::Warning));
}

TEST_F(Sound, PlayersLeftEmptyAreTakenFromTheObjectAndItsChildren) {
    auto* go = GameObject::Create("MusicManager");
    Engine::Get().BeginConstruction();
    AudioSource* first = go->AddComponent<AudioSource>();
    AudioSource* second = GameObject::Create("Effects", go)->AddComponent<AudioSource>();
    go->AddComponent<MusicManager>()->sounds = GameClips();
    Engine::Get().EndConstruction();
    backend.Frame();
    EXPECT_EQ(MusicManager::instance()->musicPlayer, first);
    EXPECT_EQ(MusicManager::instance()->soundsPlayer, second);
}

TEST_F(Sound, GameSoundsLoadFromTheAssetsFolder) {
    const std::string assets = pictavo::testing::MakeTempDir("assets");
    for (const auto& name : MusicManager::SoundNames()) {
        if (name == "reward") continue;
        ASSERT_TRUE(Files::WriteAtomic(assets + "/sounds/" + name + ".ogg", "OggS"));
    }
    Resources::SetAssetsPath(assets);
    const auto clips = MusicManager::LoadSounds();
    Resources::SetAssetsPath(PICTAVO_ASSETS_DIR);
    ASSERT_EQ(clips.size(), 8u);
    for (size_t i = 0; i < clips.size(); ++i) {
        const std::string& name = MusicManager::SoundNames()[i];
        if (name == "reward") {
            EXPECT_EQ(clips[i], nullptr); // its file is missing
        } else {
            ASSERT_NE(clips[i], nullptr) << name;
            EXPECT_EQ(clips[i]->name, name);
        }
    }
    EXPECT_TRUE(Log::Contains("sounds/reward.ogg", LogLevel::Warning));
    std::filesystem::remove_all(assets);
}
