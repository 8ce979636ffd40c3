// A path that names a folder (a font entry without a path, a data file
// replaced by a folder) is refused by every reader instead of aborting.
#include "core/PakInterface.h"
#include "core/XmlDocument.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/ResourceFile.h"
#include "engine/detail/ImageFile.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(FolderPathTest, EveryReaderRefusesAFolder)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() + "fonts");
    std::filesystem::create_directories(folder.Path() + "Setting.xml");
    IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
    ASSERT_TRUE(fonts->Init(nullptr, nullptr, nullptr));

    const struct {
        const char* reader;
        std::function<bool(const std::string&)> read;
    } readers[] = {
        {"whole file", [](const std::string& path) { std::string bytes; return PakReadWholeFile(path, bytes); }},
        {"XML", [](const std::string& path) { TiXmlDocument document; return LoadXmlDocument(document, path); }},
        {"font", [fonts](const std::string& path) { return fonts->AddFont("font", path, 12, false, false); }},
        {"image", [](const std::string& path) {
             std::vector<uint8_t> rgba;
             int width = 0, height = 0;
             return LoadImageFile(path, rgba, width, height);
         }},
    };
    // The engine's own loose-file reader, then the archive reader the game installs.
    for (const ResourceFileReader& engineReader : {ResourceFileReader(), ResourceFileReader(PakReadWholeFile)}) {
        SetResourceFileReader(engineReader);
        for (const std::string& path : {folder.Path(), folder.Path() + "fonts", folder.Path() + "Setting.xml"}) {
            for (const auto& reader : readers)
                EXPECT_FALSE(reader.read(path)) << reader.reader << " of " << path;
        }
    }
    SetResourceFileReader(nullptr);
    fonts->End();
}

}  // namespace
