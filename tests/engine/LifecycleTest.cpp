// The order in which the engine calls a component's hooks, deferred destruction, scene loads and the
// survive-scene-loads root.
#include "engine/Prefab.h"
#include "support/EngineFixture.h"

#include <vector>

using namespace pictavo;

namespace {
// Shared by the probes of a test, so it shows the order across objects. It also outlives them,
// which is how OnDestroy can still be checked.
std::vector<std::string> gCalls;

// Writes each hook the engine calls to the shared list, as the probe's id and the name of the
// hook.
struct Probe : Component {
    std::string id;
    explicit Probe(std::string i) : id(std::move(i)) {}
    void Awake() override { gCalls.push_back(id + ".Awake"); }
    void OnEnable() override { gCalls.push_back(id + ".OnEnable"); }
    void Start() override { gCalls.push_back(id + ".Start"); }
    void Update() override { gCalls.push_back(id + ".Update"); }
    void OnDisable() override { gCalls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(id + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { gCalls.push_back(id + (p ? ".Pause" : ".Resume")); }
};

class Lifecycle : public pictavo::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list is global and would still hold the calls of the test before.
        gCalls.clear();
    }
};
} // namespace

TEST_F(Lifecycle, SceneObjectsAwakeAfterTheWholeSceneIsBuiltAndStartBeforeTheirFirstUpdate) {
    Engine::RegisterScene("A", [] {
        auto* a = GameObject::Create("a");
        a->AddComponent<Probe>("a");
        // If Awake ran as soon as a component was added, "a.Awake" would come before this entry.
        gCalls.push_back("built a");
        auto* b = GameObject::Create("b", a);
        b->AddComponent<Probe>("b");
        gCalls.push_back("built b");
    });
    Engine::LoadSceneNow("A");
    // Awake and OnEnable come as a pair for each object, the parent before its child.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"built a", "built b", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    gCalls.clear();
    backend.Frame();
    // The starts of both objects come before the first Update of either, so an Update can rely on
    // what another object set up in Start.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivationAndDeactivationDisables) {
    Engine::RegisterScene("A", [] {
        auto* a = GameObject::Create("a");
        a->AddComponent<Probe>("a");
        a->SetActive(false);
    });
    // Switched off while the scene was still being built, so not even Awake is called until the
    // object is activated.
    Engine::LoadSceneNow("A");
    backend.Frame();
    EXPECT_TRUE(gCalls.empty());
    auto* a = Engine::Get().SceneRoot()->Find("a");
    a->SetActive(true);
    // Activation calls the hooks at once, without waiting for a frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    a->SetActive(false);
    a->SetActive(true);
    // Awake happens once in an object's life; turning it off and on again repeats only the disable
    // and enable hooks.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto* a = GameObject::Create("a");
    a->AddComponent<Probe>("a");
    Weak<GameObject> weak(a);
    gCalls.clear();
    GameObject::Destroy(a);
    // Destroy only marks the object. It can still be used for the rest of the frame, and its hooks
    // have not run.
    EXPECT_TRUE(weak.get());
    EXPECT_TRUE(gCalls.empty());
    backend.Frame();
    // The weak pointer turns null by itself once the object is gone, where `a` would dangle.
    EXPECT_FALSE(weak.get());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, LoadSceneReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    Engine::RegisterScene("A", [] {
        GameObject::Create("onlyInA")->AddComponent<Probe>("scene");
        auto* keep = GameObject::Create("keeper");
        keep->AddComponent<Probe>("keeper");
        GameObject::DontDestroyOnLoad(keep);
    });
    Engine::RegisterScene("B", [] { GameObject::Create("onlyInB"); });
    Engine::LoadSceneNow("A");
    backend.Frame();
    // From here on the list holds only what the change of scene causes.
    gCalls.clear();
    Engine::LoadScene("B");
    // LoadScene only asks for the change. The code that called it goes on in the old scene, whose
    // objects are still there.
    EXPECT_EQ(Engine::ActiveSceneName(), "A");
    EXPECT_NE(Engine::Get().SceneRoot()->Find("onlyInA"), nullptr);
    backend.Frame();
    EXPECT_EQ(Engine::ActiveSceneName(), "B");
    EXPECT_EQ(Engine::Get().SceneRoot()->Find("onlyInA"), nullptr);
    EXPECT_NE(Engine::Get().SceneRoot()->Find("onlyInB"), nullptr);
    EXPECT_NE(Engine::Get().PersistentRoot()->Find("keeper"), nullptr);
    // Searched for and not compared as a whole list, since the keeper adds calls of its own.
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "scene.OnDestroy"), gCalls.end());
    EXPECT_EQ(std::find(gCalls.begin(), gCalls.end(), "keeper.OnDestroy"), gCalls.end());
}

TEST_F(Lifecycle, UnknownSceneIsLoggedAndNothingChanges) {
    Engine::RegisterScene("A", [] { GameObject::Create("x"); });
    Engine::LoadSceneNow("A");
    Engine::LoadScene("Nowhere");
    backend.Frame();
    // A failed load keeps the running scene and does not leave the game with none.
    EXPECT_EQ(Engine::ActiveSceneName(), "A");
    EXPECT_TRUE(Log::Contains("Nowhere", LogLevel::Error));
}

TEST_F(Lifecycle, PrefabTreeAwakesOnlyOnceBuilt) {
    Prefab prefab([](GameObject* parent) {
        auto* root = GameObject::Create("tile", parent);
        root->AddComponent<Probe>("root");
        // Noted after the component was added but before the builder returns, which shows that
        // Awake waits for the finished tree.
        gCalls.push_back("wired");
        return root;
    });
    auto* holder = GameObject::Create("holder");
    gCalls.clear();
    GameObject* made = prefab.Instantiate(holder);
    // The parent given to Instantiate reaches the builder, which creates its root under it.
    EXPECT_EQ(made->parent(), holder);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"wired", "root.Awake", "root.OnEnable"}));
}

TEST_F(Lifecycle, FindersSeeOnlyActiveObjects) {
    auto* a = GameObject::Create("a");
    a->tag = "coinText";
    a->AddComponent<Probe>("a");
    auto* b = GameObject::Create("b");
    b->AddComponent<Probe>("b");
    // Moves b out of the scene, so the searches below have to cover both roots.
    GameObject::DontDestroyOnLoad(b);
    EXPECT_EQ(FindWithTag("coinText"), a);
    // Both probes are active here, and the one in the scene is found before the persistent one.
    EXPECT_EQ(FindObjectOfType<Probe>()->id, "a");
    a->SetActive(false);
    EXPECT_EQ(FindWithTag("coinText"), nullptr);
    // With a inactive, the search goes on to the persistent root.
    EXPECT_EQ(FindObjectOfType<Probe>()->id, "b");
}

TEST_F(Lifecycle, PauseAndResumeReachEveryActiveComponent) {
    GameObject::Create("a")->AddComponent<Probe>("a");
    auto* keep = GameObject::Create("k");
    keep->AddComponent<Probe>("k");
    GameObject::DontDestroyOnLoad(keep);
    gCalls.clear();
    Engine::Get().SetApplicationPaused(true);
    Engine::Get().SetApplicationPaused(false);
    // The scene comes first and the persistent objects after it, and no frame is needed for either
    // call.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Pause", "k.Pause", "a.Resume", "k.Resume"}));
}

TEST_F(Lifecycle, AnObjectMovingItselfToThePersistentRootInAwakeSkipsNoSibling) {
    struct Keeper : Probe {
        using Probe::Probe;
        // Noted before the move, so the list shows the keeper's turn even though it leaves the
        // scene in the middle of it.
        void Awake() override {
            Probe::Awake();
            // Takes the object out of the very list of children that is being woken. A walk by
            // plain index would then step over "next", which slides into the free place.
            GameObject::DontDestroyOnLoad(gameObject());
        }
    };
    Engine::RegisterScene("A", [] {
        GameObject::Create("keeper")->AddComponent<Keeper>("keeper");
        GameObject::Create("next")->AddComponent<Probe>("next");
        GameObject::Create("last")->AddComponent<Probe>("last");
    });
    Engine::LoadSceneNow("A");
    // The keeper still gets its OnEnable after the move, and both siblings have their turn in
    // order.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"keeper.Awake", "keeper.OnEnable", "next.Awake", "next.OnEnable",
                                                "last.Awake", "last.OnEnable"}));
    EXPECT_NE(Engine::Get().PersistentRoot()->Find("keeper"), nullptr);
}

TEST_F(Lifecycle, AComponentWaitingForItsStartWhenItsSceneIsReplacedIsNeverStarted) {
    Engine::RegisterScene("A", [] { GameObject::Create("a")->AddComponent<Probe>("a"); });
    Engine::RegisterScene("B", [] {});
    Engine::LoadSceneNow("A");
    // Queued for Start, then destroyed with its scene before the next frame runs the starts.
    Engine::LoadSceneNow("B");
    // Runs the waiting starts. An entry left over for the destroyed probe would be called here on
    // an object that no longer exists.
    backend.Frame();
    // Neither Start nor Update appears, but the disable and destroy hooks do, since the probe had
    // been enabled.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}
