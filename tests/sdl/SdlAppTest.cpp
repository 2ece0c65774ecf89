// What the desktop game does to the process before it starts: big blocks freed go back to the system.
#include "platform/sdl/SdlApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pictavo::testing {
namespace {

// A session frees big blocks all along (the emoji sheet, a frame, a long text run), then loads the
// next pictures: they are still mappings of their own, and freeing them gives them back.
TEST(SdlAppTest, BigBlocksFreedAfterTheFirstGoBackToTheSystem) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "glibc's own allocator only (the sanitizers bring their own)";
#else
    SdlApp::GiveBigBlocksBack();
    constexpr size_t kPicture = 512 * 512 * 4;
    void* volatile sheet = std::malloc(4 * kPicture); // (volatile: kept, not optimised away)
    std::free(sheet); // glibc would raise its threshold past this one
    const size_t mappedBefore = mallinfo2().hblkhd;
    std::vector<void*> pictures;
    for (int i = 0; i < 8; ++i) pictures.push_back(std::malloc(kPicture));
    ASSERT_TRUE(pictures.back());
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + 8 * kPicture) << "each picture a mapping of its own";
    for (void* picture : pictures) std::free(picture);
    EXPECT_LT(mallinfo2().hblkhd, mappedBefore + kPicture) << "given back when freed";
#endif
}

} // namespace
} // namespace pictavo::testing
