// Staged routines: waits in game seconds, frames, end of frame and conditions; stopping with the object.
#include "support/EngineFixture.h"

using namespace pictavo;

namespace {
struct Sequencer : Component {
    std::vector<std::string> steps;
    bool flag = false;
    Routine Run() {
        steps.push_back("begin");
        co_await WaitForSeconds{0.5f};
        steps.push_back("after 0.5s");
        co_await NextFrame{};
        steps.push_back("next frame");
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("flag");
        co_await EndOfFrame{};
        steps.push_back("end of frame");
    }
};

struct Guard {
    bool* alive;
    ~Guard() { *alive = false; }
};
struct Holder : Component {
    bool alive = true;
    Routine Run(bool* aliveOut) {
        Guard g{aliveOut};
        co_await WaitForSeconds{100.f};
    }
};

class Routines : public pictavo::testing::EngineFixture {};
} // namespace

TEST_F(Routines, RunsToItsFirstSuspensionAtOnceThenFollowsItsWaits) {
    auto* seq = GameObject::Create("s")->AddComponent<Sequencer>();
    seq->StartCoroutine(seq->Run());
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin"}));
    backend.Seconds(0.49f, 0.01f);
    EXPECT_EQ(seq->steps.size(), 1u);
    backend.Frame(0.01f);
    EXPECT_EQ(seq->steps.back(), "after 0.5s");
    backend.Frame();
    EXPECT_EQ(seq->steps.back(), "next frame");
    backend.Frames(5);
    EXPECT_EQ(seq->steps.back(), "next frame");
    seq->flag = true;
    backend.Frame();
    // The condition holds in the update phase, and the end of that same frame follows.
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin", "after 0.5s", "next frame", "flag", "end of frame"}));
    EXPECT_FALSE(seq->HasRoutines());
}

TEST_F(Routines, OneRoutineIsKnownToRunUntilItEndsOrIsStopped) {
    auto* seq = GameObject::Create("s")->AddComponent<Sequencer>();
    const auto ending = seq->StartCoroutine(seq->Run());
    const auto stopped = seq->StartCoroutine(seq->Run());
    EXPECT_FALSE(seq->HasRoutine(0));
    EXPECT_TRUE(seq->HasRoutine(ending));
    seq->StopCoroutine(stopped);
    EXPECT_FALSE(seq->HasRoutine(stopped));
    EXPECT_TRUE(seq->HasRoutine(ending));
    seq->flag = true;
    backend.Seconds(0.6f);
    EXPECT_FALSE(seq->HasRoutine(ending));
}

TEST_F(Routines, StopWhenTheirObjectIsDeactivatedOrDestroyed) {
    bool aliveA = true, aliveB = true;
    auto* a = GameObject::Create("a")->AddComponent<Holder>();
    auto* b = GameObject::Create("b")->AddComponent<Holder>();
    a->StartCoroutine(a->Run(&aliveA));
    b->StartCoroutine(b->Run(&aliveB));
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(aliveA); // the suspended routine's locals are destroyed
    GameObject::Destroy(b->gameObject());
    backend.Frame();
    EXPECT_FALSE(aliveB);
}

TEST_F(Routines, IdleLoopKnowsTheNextDeadline) {
    auto* seq = GameObject::Create("s")->AddComponent<Sequencer>();
    backend.Frame();
    EXPECT_TRUE(Engine::Get().IsIdle());
    seq->StartCoroutine(seq->Run());
    EXPECT_TRUE(Engine::Get().IsIdle()); // only a timed wait: the loop may sleep until it is due
    EXPECT_NEAR(Engine::Get().NextDeadline(), Time::time() + 0.5, 1e-6);
    backend.Seconds(0.6f);
    EXPECT_FALSE(Engine::Get().IsIdle()); // waiting for a frame or a condition keeps the loop running
}
