/*
 * Checks how pictures get from a file name to pixels through the image and surface managers. The
 * fixture writes a small PNG and makes its scratch folder the program folder, which the relative
 * names in the tests depend on. Images give back the stored channels, while surfaces hold packed
 * words with the colour multiplied by alpha. Add fills an object, Delete empties it, and a failed
 * Add leaves it unloaded.
 */
#include "support/HeadlessScreen.h"

#include "engine/IND_Image.h"
#include "engine/IND_ImageManager.h"
#include "os/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// A 3 x 2 picture with distinct pixels, saved as "Pics/Probe.png" in a
// scratch program folder.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = ScratchFolder() + "program/";
        os::EnsureDirectory(folder_);
        os::EnsureDirectory(folder_ + "Pics");
        os::SetProgramFolder(folder_);
        RgbaImage picture{3, 2, {}};
        // Pixel 5, for example, is (50, 100, 150) at alpha 251. Pixel 4 alone is fully
        // transparent.
        for (int i = 0; i < 6; ++i)
            picture.pixels.insert(picture.pixels.end(), {uint8_t(10 * i), uint8_t(20 * i), uint8_t(30 * i),
                                                         uint8_t(i == 4 ? 0 : 50 * i + 1)});
        ASSERT_TRUE(WritePng(folder_ + "Pics/Probe.png", picture));
    }

    std::string folder_;
};

TEST_F(SurfaceTest, ImagesLoadThroughTheResolverAndRefusePointsOutside)
{
    IND_ImageManager images;
    IND_Image image;
    // Case and separators differ from the name on disk, and the literal holds two backslashes in a
    // row.
    ASSERT_TRUE(images.Add(&image, "pics\\\\PROBE.png"));
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetHeight(), 2);
    uint8_t r = 0, g = 0, b = 0, a = 0;
    // Column 2 of row 1 is pixel 1 * 3 + 2 = 5.
    ASSERT_TRUE(image.GetPixel(2, 1, r, g, b, a));
    EXPECT_EQ(r, 50);
    EXPECT_EQ(g, 100);
    EXPECT_EQ(b, 150);
    EXPECT_EQ(a, 251);
    ASSERT_TRUE(image.GetPixel(1, 1, r, g, b, a));
    EXPECT_EQ(a, 0);
    EXPECT_FALSE(image.GetPixel(3, 0, r, g, b, a));
    EXPECT_FALSE(image.GetPixel(0, 2, r, g, b, a));
    EXPECT_FALSE(image.GetPixel(-1, 0, r, g, b, a));

    EXPECT_TRUE(images.Delete(&image));
    EXPECT_FALSE(image.GetPixel(0, 0, r, g, b, a));
}

TEST_F(SurfaceTest, MissingOrDamagedFilesFailCleanly)
{
    std::FILE* damaged = std::fopen((folder_ + "Pics/damaged.png").c_str(), "wb");
    ASSERT_TRUE(damaged);
    // The first four bytes are those of a real PNG signature; what follows is not.
    std::fputs("\x89PNG not really", damaged);
    std::fclose(damaged);

    IND_ImageManager images;
    IND_SurfaceManager surfaces;
    IND_Image image;
    IND_Surface surface;
    EXPECT_FALSE(images.Add(&image, "Pics/missing.png"));
    EXPECT_FALSE(image.IsLoaded());
    EXPECT_FALSE(surfaces.Add(&surface, "Pics/missing.png", IND_ALPHA, IND_32));
    EXPECT_FALSE(surfaces.Add(&surface, "Pics/damaged.png", IND_ALPHA, IND_32));
    EXPECT_FALSE(surface.IsLoaded());
    EXPECT_FALSE(surfaces.Delete(&surface));
}

TEST_F(SurfaceTest, SurfacesArePremultiplied)
{
    IND_SurfaceManager surfaces;
    IND_Surface surface;
    ASSERT_TRUE(surfaces.Add(&surface, "Pics/Probe.png", IND_ALPHA, IND_32));
    EXPECT_EQ(surface.GetWidth(), 3);
    EXPECT_FALSE(surface.IsOpaque());
    // Pixel 2 is (20, 40, 60) at alpha 101.
    EXPECT_EQ(surface.GetPixels()[2], (101u << 24) | (8u << 16) | (16u << 8) | 24u);
    EXPECT_EQ(surface.GetPixels()[4] >> 24, 0u);
    EXPECT_TRUE(surfaces.Delete(&surface));
    EXPECT_FALSE(surface.IsLoaded());
}

}  // namespace
