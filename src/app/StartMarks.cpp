/*
 * Writes at most two timing lines, driven by one call per presented frame. The file pointer
 * doubles as the state: it is null when no file was named, when it could not be opened and once
 * the last mark is written.
 */
#include "app/StartMarks.h"

#include "core/WidgetManager.h"
#include "ui/WidgetBaseOstrel.h"

#include <cstdlib>
#include <ctime>
#include <memory>

bool MainMenuReady()
{
    const auto menu =
        std::dynamic_pointer_cast<ostrel::WidgetBaseOstrel>(WidgetManager::Instance()->GetWidget("MainMenu"));
    return menu && menu->IsVisible() && menu->IsFadeFinished();
}

StartMarks::StartMarks()
{
    const char* path = std::getenv("OSTREL_START_MARKS");
    if (path && *path)
        file_ = std::fopen(path, "w");
}

StartMarks::~StartMarks()
{
    if (file_)
        std::fclose(file_);
}

void StartMarks::FrameShown(bool gameStarted)
{
    if (!file_ || !gameStarted)
        return;
    // At most one mark a frame, so the menu's comes at least one frame after the game's.
    if (!gameStartMarked_) {
        gameStartMarked_ = true;
        Mark("game-started");
    } else if (MainMenuReady()) {
        Mark("menu-ready");
        // The last mark: nothing more to look at in later frames.
        std::fclose(file_);
        // Keeps the destructor from closing the file a second time.
        file_ = nullptr;
    }
}

void StartMarks::Mark(const char* name)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 12 s and 345678901 ns give 12000000 + 345678 = 12345678.
    std::fprintf(file_, "%lld %s\n", static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000, name);
    // The reader watches the file while the game runs.
    std::fflush(file_);
}
