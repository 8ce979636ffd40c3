#pragma once
#include "scene/DiaryPages.h"
#include "ui/WidgetDialog.h"

#include <memory>
#include <string>

class GUIButtonEx;
class LMap;
class LMapNode;
class UserPlayer;
class UserPlayersManager;

namespace ostrel {

// What the notepad asks of the search bar: the diary button's effect stops
// when the player closes the notepad with its button or Escape.
class DiaryButtonEffect {
public:
    virtual ~DiaryButtonEffect() = default;
    virtual void StopDiaryButtonEffect() = 0;
};

// What the notepad works with beyond the window services; the search bar's
// effect may be absent.
struct NotepadSources {
    UserPlayersManager& players;
    const DiaryPageMaps& diaryPages;
    DiaryButtonEffect* diaryButton = nullptr;
};

// The window "WindowNotepad", the player's diary: the current player's
// current diary page (its layer 1 drawn over the window in window
// coordinates), Next and Prev buttons that turn through the pages the player
// has collected, and a page counter in the text node "PageTitle". A click
// outside closes it.
class WidgetNotepad : public WidgetDialog {
public:
    WidgetNotepad(const WindowServices& services, const std::string& mapPath, const NotepadSources& sources);

    void Init(int x, int y, int width, int height, int layer, const std::string& name) override;
    // Escape closes it, also while it fades.
    void Update(int mouseX, int mouseY, int flag) override;
    void Render() override;
    // Opens on the player's current page.
    void Show() override;

    // The buttons and the counter for the player's place in the diary.
    void UpdatePage();

    void OnNextPage(GUIElement* element, int x, int y, int flag);
    void OnPrevPage(GUIElement* element, int x, int y, int flag);
    void OnCloseNotepad(GUIElement* element, int x, int y, int flag);

    const LMap* GetPageMap() const { return pageMap_.get(); }

private:
    // The player's page one step away (+1 or -1) from the current one.
    void TurnPage(int step);
    std::shared_ptr<LMap> DiaryPage(const std::string& id) const;

    NotepadSources sources_;
    std::shared_ptr<LMap> pageMap_;
    GUIButtonEx* nextButton_ = nullptr;
    GUIButtonEx* prevButton_ = nullptr;
    LMapNode* pageTitle_ = nullptr;
};

}  // namespace ostrel
