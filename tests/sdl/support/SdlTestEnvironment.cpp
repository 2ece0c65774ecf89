// SDL keeps some state for the whole process (hints, the font library); give it back at the end so
// the leak checker only reports real leaks.
#include "platform/sdl/TtfLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

namespace {
class SdlTestEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (pictavo::TtfLibrary::Loaded() && pictavo::TtfLibrary::Get()->WasInit()) pictavo::TtfLibrary::Get()->Quit();
        IMG_Quit();
        SDL_Quit();
    }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SdlTestEnvironment);
} // namespace
