/*
 * Writes a tiny picture to a PNG and reads it back to check size, colours and orientation, then
 * checks that failed loads and saves return false, with a load error naming its path.
 */
#include "platform/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rf {
namespace {

TEST(Image, PngRoundTripKeepsTheBottomLeftOrigin) {
    Image img{3, 2, std::vector<uint8_t>(3 * 2 * 4, 0)};
    // Opposite corners get different colours, so a flip along either axis would show after
    // loading.
    img.setPixel(0, 0, Color::red());   // bottom-left
    img.setPixel(2, 1, Color::blue());  // top-right
    img.setPixel(1, 1, Color{0, 1, 0, 0.5f});
    const std::string path =
        (std::filesystem::temp_directory_path() / "rf_image_roundtrip.png").string();
    std::string error;
    ASSERT_TRUE(savePng(img, path, error)) << error;
    Image back;
    ASSERT_TRUE(loadImage(path, back, error)) << error;
    std::filesystem::remove(path);
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    EXPECT_EQ(back.pixel(0, 0), Color::red());
    EXPECT_EQ(back.pixel(2, 1), Color::blue());
    // Eight bits cannot hold 0.5 exactly: 127/255 is 0.498 and 128/255 is 0.502, hence the
    // tolerance.
    EXPECT_NEAR(back.pixel(1, 1).a, 0.5f, 0.01f);
    EXPECT_EQ(back.pixel(5, 5), Color::clear());
}

TEST(Image, FailuresAreReportedNotThrown) {
    std::string error;
    Image img;
    EXPECT_FALSE(loadImage("/nonexistent/picture.png", img, error));
    EXPECT_NE(error.find("/nonexistent/picture.png"), std::string::npos);
    EXPECT_FALSE(savePng(Image{}, "/tmp/never-written.png", error));
    const Image small{1, 1, {1, 2, 3, 4}};
    EXPECT_FALSE(savePng(small, "/nonexistent/folder/shot.png", error));
}

}  // namespace
}  // namespace rf
