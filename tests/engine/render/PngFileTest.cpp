/*
 * Sends small images through PNG encoding, decoding and files, and checks the image conversions
 * beside them. The tests share one image with known pixels and, where files are involved, a
 * temporary folder of their own. Failures are expected as false or an empty result, not as an
 * exception.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "engine/render/PngFile.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

Image KnownImage()
{
    // Every pixel differs from the others, so swapped rows, columns or channels can't go
    // unnoticed. The largest values are 200, 200 and 13, so nothing is cut off by the cast to a
    // byte.
    Image image(5, 3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 50);
            p[1] = static_cast<std::uint8_t>(y * 100);
            p[2] = static_cast<std::uint8_t>(7 + x + y);
        }
    return image;
}

class PngFileTest : public ::testing::Test {
protected:
    TestSupport::TempFolder folder;
};

TEST_F(PngFileTest, EncodedPixelsDecodeBackTheSame)
{
    const Image image = KnownImage();
    const auto bytes = PngFile::Encode(image);
    ASSERT_GT(bytes.size(), 8u);
    // A PNG starts with an 8-byte signature whose second byte is the letter P.
    EXPECT_EQ(bytes[1], 'P');
    const auto decoded = PngFile::Decode(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->Width(), 5);
    EXPECT_EQ(decoded->Height(), 3);
    EXPECT_EQ(decoded->Channels(), 3);
    EXPECT_EQ(decoded->Bytes(), image.Bytes());
}

TEST_F(PngFileTest, WriteReplacesTheFileAndLeavesNoTemporaryBehind)
{
    const std::string path = (folder / "Shared img.png").string();
    ASSERT_TRUE(PngFile::Write(KnownImage(), path));
    Image second(2, 2, 3);
    second.Fill({0, 1, 0, 1});
    ASSERT_TRUE(PngFile::Write(second, path));
    const auto read = PngFile::Read(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Width(), 2);
    EXPECT_EQ(read->ColorAt(1, 1), glm::vec4(0, 1, 0, 1));
    // Counts whatever is in the folder, so a leftover temporary file would make it 2.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(PngFileTest, UnwritablePathsAndBadDataFailCleanly)
{
    LogCapture log;
    // The parent folder does not exist, and writing must not create it.
    EXPECT_FALSE(PngFile::Write(KnownImage(), (folder / "missing" / "x.png").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot write"));
    EXPECT_FALSE(PngFile::Write(Image(), (folder / "empty.png").string()));
    EXPECT_FALSE(PngFile::Decode({1, 2, 3, 4}).has_value());
    EXPECT_FALSE(PngFile::Decode({}).has_value());
    EXPECT_FALSE(PngFile::Read((folder / "nothing.png").string()).has_value());
}

TEST(ImageTest, FlipAndConversions)
{
    Image image = KnownImage();
    const glm::vec4 top = image.ColorAt(2, 0);
    image.FlipVertically();
    // With 3 rows, row 0 ends up as row 2.
    EXPECT_EQ(image.ColorAt(2, 2), top);
    const Image rgba = image.ToRgba();
    EXPECT_EQ(rgba.Channels(), 4);
    EXPECT_EQ(rgba.Pixel(1, 1)[3], 255);
    // The added alpha is opaque, and dropping it again must give back the same bytes.
    EXPECT_EQ(rgba.ToRgb().Bytes(), image.Bytes());
}

} // namespace
} // namespace Engine
