#pragma once
#include "ui/MGPuzzleItem.h"
#include "ui/PageBook.h"
#include "ui/WidgetDialog.h"

#include <memory>
#include <string>
#include <vector>

class GUIButtonEx;
class IND_Entity2d;
class LMap;
class LMapNode;
class UserPlayersManager;

namespace ostrel {

class WidgetDialogBox;

// What the tutorial asks of the running game: the room being played, its
// counters and the play cursor. The program connects the quest manager and
// the in-game interface behind it.
class TutorialGame {
public:
    virtual ~TutorialGame() = default;
    // The scene map of the current room; none between rooms.
    virtual const LMap* GetRoomMap() const = 0;
    // Starts the current room's counter of that name ("startCounter").
    virtual void StartCounter(const std::string& counterName) = 0;
    // The cursor whose area "cursorPlay" picking tests; none: nothing is picked.
    virtual const IND_Entity2d* GetPlayCursor() const = 0;
};

struct TutorialSources {
    UserPlayersManager& players;
    TutorialGame* game = nullptr;
};

// The window "WindowTutorial": tutorial pages laid over the running game
// without darkening it. A page's layer 0 is placed from the top-left corner
// of the frame "MainFrameWindow" (nodes named "TutorialTarget" and "Void"
// are placed on the screen). A page node named after a node of the current
// room moves onto it, gets a bobbing arrow and lets clicks through to the
// room, starting the room's counter node name + "TutorialCounter"; a
// "TutorialTarget" node not in the room gets an arrow where it stands. It
// never opens for a player who switched the tutorial off; it is modal only
// when "TutorialWindowModal" says so, and scripts choose the page through
// the text setting "TutorialPageId".
class WidgetTutorial : public WidgetDialog {
public:
    static constexpr const char* kPageListFile = "resources/maps/tutorial/TutorialPages.xml";

    WidgetTutorial(const WindowServices& services, const std::string& mapPath, const TutorialSources& sources);
    ~WidgetTutorial() override;

    void Init(int x, int y, int width, int height, int layer, const std::string& name) override;
    void Update(int mouseX, int mouseY, int flag) override;
    // The window and buttons, then the current page's shown nodes.
    void Render() override;
    void Show() override;
    // No hit while the mouse is over a node the page lets through.
    bool HitTest(int x, int y) const override;

    bool LoadPages(const std::string& path);
    void AddPage(const std::string& id, const std::string& mapFile);
    // Buttons and arrows for the current page.
    void RefreshPage();

    void OnNextPage(GUIElement* element, int x, int y, int flag);
    void OnPrevPage(GUIElement* element, int x, int y, int flag);
    void OnStartTutorial(GUIElement* element, int x, int y, int flag);
    // Asks whether to skip the tutorial; Yes closes it.
    void OnCloseTutorial(GUIElement* element, int x, int y, int flag);

    const PageBook& Pages() const { return pages_; }
    const std::vector<std::shared_ptr<MGPuzzleItem>>& Arrows() const { return arrows_; }
    const std::shared_ptr<WidgetDialogBox>& GetSkipBox() const { return skipBox_; }
    GUIButtonEx* GetStartButton() const { return startButton_; }

private:
    void RemoveArrows();
    void AddArrow(float x, float y);

    TutorialSources sources_;
    PageBook pages_;
    GUIButtonEx* nextButton_ = nullptr;
    GUIButtonEx* prevButton_ = nullptr;
    GUIButtonEx* startButton_ = nullptr;
    LMapNode* arrowNode_ = nullptr;
    std::vector<std::shared_ptr<MGPuzzleItem>> arrows_;
    float bobPhase_ = 0.0f;
    bool takesMouse_ = true;
    std::shared_ptr<WidgetDialogBox> skipBox_;
};

}  // namespace ostrel
