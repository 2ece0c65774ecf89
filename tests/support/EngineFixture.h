#pragma once
// Base fixture: a clean world on the headless backend, a fresh persistent data folder per test,
// a seeded random generator, a cleared log and the game's class-wide state as the game starts.
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/TextUtil.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pictavo::testing {

std::string MakeTempDir(const std::string& tag);
// Fails the test once for every reference that a scene built in it wired to nothing (the error
// lines of game/scenes/SceneWiring.h); every fixture checks it as the test ends.
void ExpectEveryReferenceWired();

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string dataDir;
    HeadlessBackend backend;
};

} // namespace pictavo::testing
