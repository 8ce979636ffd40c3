#pragma once
#include "core/PlayerProfileHooks.h"
#include "core/WidgetBase.h"
#include "scene/BoardHooks.h"
#include "scene/QuestHooks.h"
#include "toolkit/SlotsSetBase.h"

#include <cstdint>
#include <string>

class BaseGUI;
struct OverState;

// The search bar as the game board, the quest manager and the profiles see
// it: a widget whose content follows the quest's hidden-object mode, with the
// calls that reach it from below (the quest's content mode, hint and
// reloaded state; the board's hint cancel and release; the profiles' diary
// pages). The game's bar fills in the bodies.
class BaseInventory : public WidgetBase,
                      public SlotsSetBase,
                      public QuestSearchBar,
                      public SearchBarControl,
                      public DiaryPageListener {
public:
    BaseInventory(CIndieLib* engine, BaseGUI* gui) : WidgetBase(engine), gui_(gui) {}

    // SearchBarControl
    void Release() override = 0;
    // The hidden-object list's font; the game's bar keeps its own.
    void SetItemFont(const std::string& fontID) override = 0;
    // Ends a hint that the hint button started.
    void CancelHint() override {}

    // The mouse-over state of the item in the slot under the mouse.
    virtual const OverState& GetHoveredItemState() = 0;
    // Reads the settings anew and re-attaches the effects to the room.
    virtual void ApplySettings() {}
    virtual void StopDiaryEffect() {}

    // QuestSearchBar
    void SetContentMode(int mode) override { contentMode_ = mode; }
    void Refresh() override { ApplySettings(); }
    void ActivateHint() override {}
    // DiaryPageListener
    void OnDiaryPageAdded(const std::string& pageId) override {}

protected:
    int32_t contentMode_ = 0;
    BaseGUI* gui_;
};
