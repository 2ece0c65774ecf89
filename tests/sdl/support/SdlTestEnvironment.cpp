// SDL keeps some state for the whole process (hints, the picture library); give it back at the end
// so the leak checker only reports real leaks.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

namespace {
class SdlTestEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        IMG_Quit();
        SDL_Quit();
    }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SdlTestEnvironment);
} // namespace
