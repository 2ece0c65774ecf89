// A file's bytes as the fonts hold them: mapped when it is a plain file, nothing for what is not one.
#include "platform/sdl/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace pictavo;

TEST(FileBytesTest, APlainFileIsHeldWholeAndWhatIsNoFileGivesNothing) {
    const auto dir = std::filesystem::temp_directory_path() / "pictavo-file-bytes";
    std::filesystem::create_directories(dir);
    const std::string content = std::string("font\0bytes", 10) + std::string(10000, 'x');
    std::ofstream(dir / "a.ttf", std::ios::binary) << content;
    std::ofstream(dir / "empty.ttf", std::ios::binary).flush();

    auto bytes = FileBytes::Open((dir / "a.ttf").string());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->data(), bytes->size()), content);
    std::filesystem::remove(dir / "a.ttf"); // what was opened stays readable
    EXPECT_EQ(std::string(bytes->data(), bytes->size()), content);

    EXPECT_FALSE(FileBytes::Open((dir / "empty.ttf").string()));
    EXPECT_FALSE(FileBytes::Open((dir / "missing.ttf").string()));
    EXPECT_FALSE(FileBytes::Open(dir.string())); // a folder
    std::filesystem::remove_all(dir);
}
