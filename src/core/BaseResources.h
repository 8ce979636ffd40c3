#pragma once
#include "core/WindowTitle.h"

#include <map>
#include <memory>
#include <string>

class IND_Image;
class IND_Surface;
class IND_SurfaceManager;

// Knows where things are and owns what is shared: the resources folder, the
// per-user folder, image surfaces shared among their users, and the address
// opened in the browser when the program ends. It reaches the engine wrapper
// when it loads or frees a surface and keeps no pointer to it: the wrapper
// deletes itself at its End, while this object lives on to the end of the
// entry function.
class BaseResources {
public:
    static constexpr const char* kMakerFolder = "Harrowmint";

    // Sets the archive reader's key to the game's key and adds the archive
    // "resources.pak" of the resources folder (ending with a separator).
    explicit BaseResources(const std::string& resourcesFolder);
    virtual ~BaseResources() = default;
    BaseResources(const BaseResources&) = delete;
    BaseResources& operator=(const BaseResources&) = delete;

    // The process-wide resource manager: the entry function's local object
    // while it lives (the entry function publishes it and takes it back
    // before it ends), none before and after.
    static BaseResources* Published();
    static void Publish(BaseResources* resources);

    virtual void Init() {}
    virtual std::shared_ptr<IND_Surface> LoadSurface(const std::string& path, int type, int quality);
    virtual bool LoadSurface(IND_Surface* surface, const std::string& path, int type, int quality);
    // The shared surface of `path` for a caller that has already decoded the
    // file into `picture` (a hit-test image), so the file need not be decoded
    // again. Here: the plain shared load.
    virtual std::shared_ptr<IND_Surface> LoadSurface(const std::string& path, const IND_Image& picture, int type,
                                                     int quality);
    virtual void UnloadSurface(std::shared_ptr<IND_Surface>& surface) {}
    // Forgets the surface's path and frees it in the engine.
    virtual bool DeleteSurface(IND_Surface* surface);
    virtual void Clear() {}

    // The shared load with the engine's alpha type and quality, as every image
    // of nodes, windows, buttons and games is loaded.
    std::shared_ptr<IND_Surface> LoadSurfaceAlpha(const std::string& path);
    std::shared_ptr<IND_Surface> LoadSurfaceAlpha(const std::string& path, const IND_Image& picture);

    // Creates the per-user folder and reads the exit address; 0 on success,
    // -1, -3 or -5 when a step fails (the folder then stays unknown).
    int InitUserFolder();

    // The settings file's variables and TrueType fonts.
    bool LoadSettings();
    bool InitFonts();

    // The player profiles in the per-user folder.
    void LoadUsers();
    void SaveUsers();

    // Opens the exit address, if one was read.
    void Finalize();

    const std::string& GetResourcesFolder() const { return resourcesFolder_; }
    const std::string& GetUserFolder() const { return userFolder_; }
    bool IsUserFolderReady() const { return folderReady_; }
    const std::string& GetExitAddress() const { return exitAddress_; }

protected:
    // The full path of a data path relative to the resources folder.
    std::string FullPath(const std::string& path) const;
    // The engine's surface manager, looked up anew at each use; none while
    // the engine is not started.
    static IND_SurfaceManager* EngineSurfaces();

    std::string resourcesFolder_;
    std::string userFolder_;
    bool folderReady_ = false;
    std::string title_ = kWindowTitle;
    std::map<IND_Surface*, std::string> surfacePaths_;
    std::string exitAddress_;
    // Why the archive was refused, told once the log has its folder.
    std::string archiveRefusal_;
};
