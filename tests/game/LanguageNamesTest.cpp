// The authoring functions that derive the language names from the language files, and the content
// tool command that prints them.
#include "support/EngineFixture.h"

#include "game/common/StaticBehaviors.h"
#include "game/scenes/ContentTool.h"
#include "game/data/DataManager.h"

#include <sstream>

using namespace pictavo;

namespace {
// Checks how language names are cut from file paths, how the names found in the streaming folder
// replace the list held by the scene's DataManager, and how the content tool reports them.
// CheckAndWriteFilenames takes no arguments: it works on the current streaming path and the
// DataManager in the scene, so the helpers set those up first.
class LanguageNamesTest : public pictavo::testing::EngineFixture {
protected:
    std::string MakeStreaming(const std::vector<std::string>& files) {
        const std::string folder = dataDir + "/streaming";
        Files::MakeDirectories(folder);
        // A bare "{}" will do, as the names come from the file names and not from the content.
        for (const auto& name : files) Files::WriteAtomic(Files::Combine(folder, name), "{}");
        Files::SetStreamingAssetsPath(folder);
        return folder;
    }
    DataManager* SceneWithDataManager() {
        Engine::RegisterScene("Authoring", [] { GameObject::Create("DataManager")->AddComponent<DataManager>(); });
        Engine::LoadSceneNow("Authoring");
        return FindObjectOfType<DataManager>();
    }
};
} // namespace

TEST_F(LanguageNamesTest, CutNamesKeepsTheBareName) {
    // Each path gives one name, empty or not: the folder part goes, then everything from the first
    // dot, so "turkish.json.meta" becomes "turkish". A path ending in a separator leaves "".
    const std::vector<std::string> in{"Assets\\StreamingAssets\\english.json", "turkish.json.meta", "plain",
                                      "a\\b\\", "", "spanish.json"};
    EXPECT_EQ(StaticBehaviors::CutNames(in),
              (std::vector<std::string>{"english", "turkish", "plain", "", "", "spanish"}));
}

TEST_F(LanguageNamesTest, CheckAndWriteFilenamesOffersEveryLanguageFileButMetaFiles) {
    MakeStreaming({"english.json", "spanish.json", "spanish.json.meta", "turkish.json"});
    DataManager* data = SceneWithDataManager();
    ASSERT_NE(data, nullptr);
    // The stale entry shows that the list is replaced, not added to.
    data->Languages = {"old"};
    EXPECT_TRUE(StaticBehaviors::CheckAndWriteFilenames());
    EXPECT_EQ(data->Languages, (std::vector<std::string>{"english", "spanish", "turkish"}));
}

TEST_F(LanguageNamesTest, WithoutDataManagerOrFolderNothingChanges) {
    MakeStreaming({"english.json"});
    // The folder is there but the scene has no DataManager; further down it is the other way
    // round.
    EXPECT_FALSE(StaticBehaviors::CheckAndWriteFilenames());
    EXPECT_TRUE(Log::Contains("Cant check languages names, DataManager is not founded on the scene", LogLevel::Error));

    DataManager* data = SceneWithDataManager();
    data->Languages = {"english"};
    Files::SetStreamingAssetsPath(dataDir + "/missing");
    EXPECT_FALSE(StaticBehaviors::CheckAndWriteFilenames());
    EXPECT_EQ(data->Languages, (std::vector<std::string>{"english"}));
}

TEST_F(LanguageNamesTest, TheContentToolPrintsTheShippedLanguages) {
    std::ostringstream out;
    EXPECT_EQ(ContentTool::Run("languages", out), 0);
    EXPECT_NE(out.str().find("languages offered: english, french, german, portuguese, spanish, turkish"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("  turkish.json"), std::string::npos);
    EXPECT_NE(out.str().find("  portuguese.json"), std::string::npos);
    EXPECT_EQ(out.str().find("no flag picture"), std::string::npos);

    std::ostringstream unknown;
    // An unknown command returns 2, where a finished one returns 0.
    EXPECT_EQ(ContentTool::Run("nonsense", unknown), 2);
}
