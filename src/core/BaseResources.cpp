/*
 * Joins the resources folder, the data archive, the per-user folder and the engine's surfaces into
 * one service. The constructor sets up the archive reader first, so that later file requests find
 * the archive in place. InitUserFolder then builds the user folder and points the log at it; until
 * it succeeds, loading and saving players does nothing. A complaint about the archive waits for
 * that step, because the first use of the log fixes where its file lies.
 */
#include "core/BaseResources.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/PakInterface.h"
#include "core/SettingsFile.h"
#include "core/UserPlayersManager.h"
#include "engine/IND_Surface.h"
#include "engine/IND_SurfaceManager.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/ResourceFile.h"
#include "os/PathResolver.h"
#include "os/ProgramFolder.h"
#include "os/WebAddress.h"

#include <filesystem>
#include <fstream>

namespace {

BaseResources* published = nullptr;

constexpr size_t kExitAddressLimit = 1023;

}  // namespace

BaseResources::BaseResources(const std::string& resourcesFolder)
    : resourcesFolder_(resourcesFolder)
{
    PakInterface* reader = GetPakInterface();
    // An archive takes over the key when it is added, so the key has to be set before AddArchive.
    // The error is cleared so that what is read back below concerns this archive alone.
    reader->key = GameArchiveKey();
    reader->error.clear();
    const std::string archive = resourcesFolder_ + "resources.pak";
    const bool added = reader->AddArchive(archive);
    // A missing or empty archive leaves the error empty, so a game run from loose files gives no
    // warning.
    if (!reader->error.empty())
        archiveRefusal_ = "Resources: " + archive + ": " + reader->error +
                          (added ? " The files it holds whole serve, the loose files the rest." : " The loose files serve.");
    // Images, animations, fonts and particle definitions come from the
    // archive too, where it holds them.
    SetResourceFileReader(PakReadWholeFile);
}

BaseResources* BaseResources::Published()
{
    return published;
}

void BaseResources::Publish(BaseResources* resources)
{
    published = resources;
}

std::string BaseResources::FullPath(const std::string& path) const
{
    return resourcesFolder_ + path;
}

IND_SurfaceManager* BaseResources::EngineSurfaces()
{
    // Instance makes an empty wrapper if none exists, and its SurfaceManager is null until Init,
    // so callers have to test the result.
    return CIndieLib::Instance()->SurfaceManager;
}

std::shared_ptr<IND_Surface> BaseResources::LoadSurface(const std::string& path, int type, int quality)
{
    return nullptr;
}

bool BaseResources::LoadSurface(IND_Surface* surface, const std::string& path, int type, int quality)
{
    const std::string full = FullPath(path);
    IND_SurfaceManager* surfaces = EngineSurfaces();
    if (!surfaces || !surfaces->Add(surface, full, type, quality)) {
        DebugLog::Instance()->Warning("LoadSurface: Error loading Resources:" + full);
        return false;
    }
    // Recorded only after the engine has taken the surface, so a failed load adds no entry.
    surfacePaths_[surface] = full;
    return true;
}

std::shared_ptr<IND_Surface> BaseResources::LoadSurface(const std::string& path, const IND_Image&, int type,
                                                        int quality)
{
    return LoadSurface(path, type, quality);
}

bool BaseResources::DeleteSurface(IND_Surface* surface)
{
    surfacePaths_.erase(surface);
    IND_SurfaceManager* surfaces = EngineSurfaces();
    return surfaces && surfaces->Delete(surface);
}

std::shared_ptr<IND_Surface> BaseResources::LoadSurfaceAlpha(const std::string& path)
{
    return LoadSurface(path, IND_ALPHA, IND_32);
}

std::shared_ptr<IND_Surface> BaseResources::LoadSurfaceAlpha(const std::string& path, const IND_Image& picture)
{
    return LoadSurface(path, picture, IND_ALPHA, IND_32);
}

int BaseResources::InitUserFolder()
{
    std::error_code error;
    std::string path = os::ApplicationDataFolder();
    // Success is judged by DirectoryExists below, since create_directories also returns false when
    // the folder is already there. The error code keeps a file system error from throwing.
    std::filesystem::create_directories(path, error);
    if (!os::DirectoryExists(path)) {
        DebugLog::Instance()->Warning("Cannot retrieve LOCAL_APPDATA folder location.");
        return -1;
    }
    for (const std::string& folder : {std::string(kMakerFolder), title_}) {
        // Appended without a separator, so the application data folder has to end with one: /data/
        // grows to /data/Harrowmint/ and then to the title's folder inside it.
        path += folder;
        if (!os::EnsureDirectory(path)) {
            DebugLog::Instance()->Warning("Could not create directory: " + path);
            return -5;
        }
        path += "/";
    }
    userFolder_ = path;
    folderReady_ = true;
    // Has to come before the warning, which may be the log's first use.
    DebugLog::SetFolder(userFolder_);
    if (!archiveRefusal_.empty())
        DebugLog::Instance()->Warning(archiveRefusal_);

    exitAddress_.clear();
    std::ifstream url(os::ResolvePath(resourcesFolder_ + "url.txt"));
    if (url) {
        std::getline(url, exitAddress_);
        // getline drops only the line feed, so a file with Windows line ends would leave a
        // carriage return in the address.
        if (!exitAddress_.empty() && exitAddress_.back() == '\r')
            exitAddress_.pop_back();
        if (exitAddress_.size() > kExitAddressLimit)
            exitAddress_.resize(kExitAddressLimit);
    }
    return 0;
}

bool BaseResources::LoadSettings()
{
    return LoadSettingsFile(resourcesFolder_);
}

bool BaseResources::InitFonts()
{
    std::vector<FontSetting> fonts;
    if (!ReadFontSettings(resourcesFolder_, fonts))
        return false;
    IND_TTF_FontManager* manager = IND_TTF_FontManager::Instance();
    for (const FontSetting& font : fonts) {
        // A font that fails is logged and the others still load; false is returned only when the
        // settings cannot be read.
        if (!manager->AddFont(font.id, FullPath(font.path), font.size, font.bold, font.italic))
            DebugLog::Instance()->Warning("LoadTTFFont: " + font.path);
    }
    return true;
}

void BaseResources::LoadUsers()
{
    if (folderReady_)
        UserPlayersManager::Instance()->Load(userFolder_);
}

void BaseResources::SaveUsers()
{
    if (folderReady_)
        UserPlayersManager::Instance()->Save(userFolder_);
}

void BaseResources::Finalize()
{
    if (exitAddress_.empty())
        return;
    DebugLog::Instance()->Printf("Finalizing: Resources, start URL: %s", exitAddress_.c_str());
    if (!os::OpenWebAddress(exitAddress_))
        DebugLog::Instance()->Warning("Finalizing: Resources, not a web address, not opened");
}
