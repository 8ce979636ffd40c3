/*
 * Tests the cache of shared surfaces: how a path becomes a key, how reference counts decide when
 * an entry goes, and whether pixels come from a loose file, the archive or an already decoded
 * picture. The images are tiny PNG files in a temporary folder, and their widths tell the sources
 * apart. Loading needs the engine singleton to have a surface manager, which the fixture lends it.
 * Some tests also move the program folder, which is process-wide and has to be put back. The user
 * folder and the exit address are covered at the end.
 */
#include "PakWriter.h"
#include "core/CIndieLib.h"
#include "core/PakInterface.h"
#include "core/SharedResources.h"
#include "engine/FrameCapture.h"
#include "engine/IND_Image.h"
#include "engine/IND_ImageManager.h"
#include "engine/IND_Surface.h"
#include "engine/IND_SurfaceManager.h"
#include "os/ProgramFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Lends its own surface manager to the engine singleton for the length of one test. TearDown must
// clear that pointer, since surfaces_ is destroyed with the fixture while the engine lives on.
class SharedResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine_->SurfaceManager = &surfaces_;
        // 2 x 2 pixels of 4 bytes each make the 16 bytes; tests rely on the width of 2.
        RgbaImage image{2, 2, std::vector<uint8_t>(16, 200)};
        folder_.Write("resources/maps/Room.png", "");
        WritePng(folder_.Path() + "resources/maps/Room.png", image);
    }
    void TearDown() override { engine_->SurfaceManager = nullptr; }

    CIndieLib* engine_ = CIndieLib::Instance();
    IND_SurfaceManager surfaces_;
    TempFolder folder_;
};

TEST_F(SharedResourcesTest, CacheKeys)
{
    SharedResources resources(folder_.Path() + "resources/");
    const std::string root = folder_.Path() + "resources/";
    const struct {
        const char* path;
        // The key is the root as given plus the lower-cased path, with a leading resources folder
        // dropped in any case and "." and ".." resolved. Backslashes are kept, so "maps\room.png"
        // and "maps/room.png" are different keys.
        std::string key;
    } cases[] = {
        {"maps/Room.png", root + "maps/room.png"},
        {"MAPS/ROOM.PNG", root + "maps/room.png"},
        {"resources\\maps\\Room.png", root + "maps\\room.png"},
        {"Resources/maps/Room.png", root + "maps/room.png"},
        {"maps/../maps/./Room.png", root + "maps/room.png"},
        // Only a leading resources folder is dropped, not ten characters of
        // any path that mentions it.
        {"gui/myresources/a.png", root + "gui/myresources/a.png"},
        {"resourcesX/a.png", root + "resourcesx/a.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resources.CacheKey(c.path), c.key) << c.path;
}

TEST_F(SharedResourcesTest, SurfacesAreSharedByReferenceCount)
{
    SharedResources resources(folder_.Path() + "resources/");
    std::shared_ptr<IND_Surface> first = resources.LoadSurfaceAlpha("maps/room.png");
    std::shared_ptr<IND_Surface> second = resources.LoadSurfaceAlpha("resources/MAPS/ROOM.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(resources.CachedCount(), 1u);
    // Lets the test look at the surface after first has been reset; it stays valid only while
    // second still holds a reference.
    IND_Surface* raw = first.get();

    // UnloadSurface resets the caller's pointer each time, but the entry leaves the cache only
    // with the last outside reference.
    resources.UnloadSurface(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_TRUE(raw->IsLoaded());
    EXPECT_EQ(resources.CachedCount(), 1u);

    resources.UnloadSurface(second);
    EXPECT_EQ(resources.CachedCount(), 0u);

    // A failed load returns null and leaves no entry behind.
    EXPECT_EQ(resources.LoadSurfaceAlpha("maps/missing.png"), nullptr);
    EXPECT_EQ(resources.CachedCount(), 0u);
}

TEST_F(SharedResourcesTest, ImagesLoadFromTheArchive)
{
    const std::string png = ReadWholeFile(folder_.Path() + "resources/maps/Room.png");
    // packed.png exists only inside the archive, so a surface can come from nowhere else. Its
    // bytes are those of Room.png, hence the width 2.
    folder_.Write("resources/resources.pak", BuildPak({{"resources\\maps\\packed.png", png, 0}}, GameArchiveKey()));
    const std::string previous = os::ProgramFolder();
    os::SetProgramFolder(folder_.Path());
    SharedResources resources(folder_.Path() + "resources/");
    std::shared_ptr<IND_Surface> surface = resources.LoadSurfaceAlpha("maps/packed.png");
    // Restored before the assertions, because a failing ASSERT_NE returns at once and would leave
    // later tests with this folder.
    os::SetProgramFolder(previous);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetWidth(), 2);
}

// A picture already decoded stands in for the file only when it was read from
// the very file the cache loads; the picture here is 3 x 1, the file 2 x 2,
// so the width tells which one the surface came from.
TEST_F(SharedResourcesTest, DecodedPictureServesOnlyForTheCachedFile)
{
    WritePng(folder_.Path() + "resources/maps/Wide.png", RgbaImage{3, 1, std::vector<uint8_t>(12, 90)});
    IND_ImageManager images;
    IND_Image wide;
    ASSERT_TRUE(images.Add(&wide, folder_.Path() + "resources/maps/Wide.png"));
    const IND_Image empty;
    const std::string previous = os::ProgramFolder();
    const struct {
        const char* path;
        // Decides whether a path starting with "resources/" names the same file from the program
        // folder as from the cache's root. If false, the program folder is "elsewhere/" and the
        // decoded picture must not be used.
        bool programFolderHoldsResources;
        const IND_Image& picture;
        int width;  // 0: no surface
    } cases[] = {
        {"resources/maps/Room.png", true, wide, 3},
        {"Resources\\MAPS\\room.png", true, wide, 3},
        {"maps/Room.png", true, wide, 2},  // read from the program folder, a different file
        {"resources/maps/Room.png", false, wide, 2},
        {"resources/maps/Room.png", true, empty, 2},
        {"resources/maps/missing.png", true, empty, 0},
    };
    for (const auto& c : cases) {
        os::SetProgramFolder(c.programFolderHoldsResources ? folder_.Path() : folder_.Path() + "elsewhere/");
        // A fresh cache for each case; otherwise the surface of an earlier row with the same key
        // would be returned.
        SharedResources resources(folder_.Path() + "resources/");
        std::shared_ptr<IND_Surface> surface = resources.LoadSurfaceAlpha(c.path, c.picture);
        EXPECT_EQ(surface ? surface->GetWidth() : 0, c.width) << c.path;
        if (surface) {
            // Once cached, the surface wins: neither a plain load nor one that offers a picture
            // replaces it.
            EXPECT_EQ(resources.LoadSurfaceAlpha(c.path), surface) << c.path;
            EXPECT_EQ(resources.LoadSurfaceAlpha(c.path, wide), surface) << c.path;
        }
    }
    os::SetProgramFolder(previous);
}

TEST_F(SharedResourcesTest, ForeignSurfaceIsLeftToItsOwner)
{
    SharedResources resources(folder_.Path() + "resources/");
    auto foreign = std::make_shared<IND_Surface>();
    // This overload fills a surface the caller owns and does not enter it in the cache, so
    // UnloadSurface must neither reset the pointer nor free the pixels.
    ASSERT_TRUE(resources.LoadSurface(foreign.get(), "maps/Room.png", IND_ALPHA, IND_32));
    auto held = foreign;
    resources.UnloadSurface(held);
    EXPECT_NE(held, nullptr);
    EXPECT_TRUE(foreign->IsLoaded());
}

TEST_F(SharedResourcesTest, UserFolderAndExitAddress)
{
    const std::string saved = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    // Points the user's data folder into the temporary folder, so the test creates nothing in the
    // real one.
    setenv("XDG_DATA_HOME", (folder_.Path() + "data").c_str(), 1);
    folder_.Write("resources/url.txt", std::string(2000, 'h') + "\r\nsecond line\n");
    SharedResources resources(folder_.Path() + "resources/");
    EXPECT_EQ(resources.InitUserFolder(), 0);
    EXPECT_EQ(resources.GetUserFolder(), folder_.Path() + "data/Harrowmint/Ostrel - Amberdisc/");
    EXPECT_TRUE(resources.IsUserFolderReady());
    // Only the first line counts, and it is cut to 1023 characters: 2000 go in, 1023 come out.
    EXPECT_EQ(resources.GetExitAddress(), std::string(1023, 'h'));
    EXPECT_EQ(resources.InitUserFolder(), 0);  // an existing folder is fine

    // A regular file stands where the parent folder would be, so creating the user folder has to
    // fail. The path then stays empty and the folder is not reported as ready.
    folder_.Write("blocked", "a file where the folder should be");
    setenv("XDG_DATA_HOME", (folder_.Path() + "blocked").c_str(), 1);
    SharedResources blocked(folder_.Path() + "resources/");
    EXPECT_EQ(blocked.InitUserFolder(), -1);
    EXPECT_FALSE(blocked.IsUserFolderReady());
    EXPECT_EQ(blocked.GetUserFolder(), "");
    if (saved.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
