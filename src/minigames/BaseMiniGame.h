#pragma once
#include "minigames/LogicalMouse.h"
#include "minigames/MiniGameServices.h"
#include "ui/WidgetBaseOstrel.h"

#include <memory>
#include <string>
#include <vector>

class DiaryButton;
class GUIButtonEx;
class GUIElement;
class HintButton;
class IND_Surface;
class IND_Timer;
class LMap;
class LMapNode;

namespace ostrel {
class WidgetDialogBox;
}  // namespace ostrel

// The frame every mini-game sits in: a full-screen modal window drawing the
// frame map over the game's own, with a diary button, a skip button (the hint
// button in its mini-game mode) and a menu button; it hides the search bar
// while the game is open, shows the completion and error notes of the frame
// map, and reports to the quest: a solved or skipped game runs the current
// room's list "<name>Complete" once its complete time has passed, then
// closes; a punished move runs "<name>Error" at once.
//
// A game derives from it: its constructor passes the services and its map
// file; its Show resets, loads its map (AdoptMapOntoLayer), clears the
// completed flag, makes its random start (SeedRandomStart, then os::Rand)
// and calls BaseMiniGame::Show; its Update begins with UpdateFrame and plays
// only when that returns true; a solved game sets the completed flag and
// calls Complete.
//
// Made and initialised on the loading thread by the catalogue, used on the
// main thread. All games share the named timers "CompleteTimer" and
// "TimerError": only one game is open at a time.
class BaseMiniGame : public ostrel::WidgetBaseOstrel {
public:
    static constexpr const char* kCompleteTimer = "CompleteTimer";
    static constexpr const char* kInfoTimer = "TimerError";

    // The frame map every game reads in its Init; the catalogue sets it before
    // the games are made.
    static void SetFrameMapPath(const std::string& path);
    static const std::string& GetFrameMapPath();

    // Takes the two named timers and stops them.
    BaseMiniGame(const MiniGameServices& services, std::string mapFile);
    // Deletes the menu button; the skip box, which the registry may keep,
    // no longer calls back.
    ~BaseMiniGame() override;

    // The frame map, its buttons and notes, and "MGCompleteTime".
    void Init(int x, int y, int width, int height, int layer, const std::string& name) override;
    // The fade, the frame's toolkit elements, then (when no fade runs) the
    // buttons, the completion check and the info display.
    void Update(int mouseX, int mouseY, int flag) override;
    // The game's layer, the frame map's shown nodes over it, the buttons.
    void Render() override;
    // The frame's part of opening: fade-in, buttons shown, the skip button
    // recharging, the search bar put away, the notes hidden.
    void Show() override;
    // The frame's part of closing: fade-out, buttons hidden, the search bar
    // back when it was shown before the game. Stops the complete timer: a
    // game closed before its complete time has passed reports nothing.
    void Close() override;
    // Invisible (the fade-out ended, or hidden from outside): the complete
    // timer stops and the game resets.
    void OnVisibilityChanged(bool visible) override;

    // Solved or skipped: "minigame_complete", the complete timer, the
    // completion notes. A game's own Complete reveals its solution first.
    virtual void Complete();
    // A punished move: the room's "<name>Error" list at once, the error notes.
    void Error();
    virtual void OnError() {}
    // Back to the state before the first Show; nothing pointing into the
    // game's map survives it.
    virtual void Reset() {}

    // The node of the map's layer 0 under the logical point, as the frame
    // picks (pickable, shown, under the play cursor, opaque there); none
    // without the in-game interface's cursor.
    LMapNode* PickNode(const LMap& map, int x, int y) const;

    void OnSkipClick();
    void OnSkipAccepted();

    bool IsCompleted() const { return completed_; }
    // Visible, active and not fading: the game takes input and moves pieces.
    bool IsPlaying() const { return IsVisible() && IsActive() && IsFadeFinished(); }
    const std::string& GetMapFile() const { return mapFile_; }
    float GetCompleteTime() const { return completeTime_; }
    double GetInfoAlpha() const { return infoAlpha_; }
    bool WasSearchBarShown() const { return searchBarWasShown_; }
    const std::vector<LMapNode*>& GetCompleteNodes() const { return completeNodes_; }
    const std::vector<LMapNode*>& GetErrorNodes() const { return errorNodes_; }
    GUIButtonEx* GetMenuButton() const { return menuButton_; }
    HintButton* GetSkipButton() const { return hintButton_.get(); }
    DiaryButton* GetDiaryButton() const { return diaryButton_.get(); }
    const std::shared_ptr<ostrel::WidgetDialogBox>& GetSkipBox() const { return skipBox_; }

protected:
    // What a game's Update does first: the frame's Update, then, while the
    // frame fades, the fade passed to every node of the game's map. True when
    // the game plays this frame (visible, active and not fading).
    bool UpdateFrame(int mouseX, int mouseY, int flag, const LMap& gameMap);
    // The mouse in logical pixels with this frame's button edges.
    LogicalMouse Mouse(int mouseX, int mouseY) const;
    // On the channel "Sound".
    void PlaySound(const std::string& name, bool fromStart) const;
    // The engine's last frame time in seconds.
    float FrameSeconds() const;
    // Seeds the process's generator (os/Random) with the wall clock's
    // seconds, where a game opens: tests that fix the wall clock get the
    // same random start every run.
    static void SeedRandomStart();
    const MiniGameServices& GameServices() const { return game_; }

    // The game is solved or skipped; games ignore input once it is set.
    bool completed_ = false;

private:
    void MakeMenuButton(float centreX, float centreY);
    void RunRoomList(const std::string& suffix);
    // The frame's setting of that key, checked against its rule; a refused
    // one is warned of in the frame's name, once for all the games that share
    // the services' record.
    int FrameSetting(const char* key) const;
    void StartInfo();
    void UpdateInfo();
    void ShowNodes(const std::vector<LMapNode*>& nodes, bool show);
    IND_Timer* NamedTimer(const char* name) const;
    // Stops the shared "CompleteTimer" when this game started it.
    void StopOwnCompleteTimer();

    // The game whose completion runs the shared "CompleteTimer": only it
    // closes when the timer passes its complete time, and only it stops the
    // timer when it closes, so a game opened by another's "Complete" list
    // (or while another fades out) keeps its own completion.
    static const BaseMiniGame* completeTimerOwner_;

    MiniGameServices game_;
    std::string mapFile_;
    bool searchBarWasShown_ = false;
    std::shared_ptr<DiaryButton> diaryButton_;
    std::shared_ptr<HintButton> hintButton_;
    GUIButtonEx* menuButton_ = nullptr;
    std::string menuButtonName_;
    std::shared_ptr<IND_Surface> menuImage_;
    std::shared_ptr<IND_Surface> menuHoverImage_;
    float completeTime_ = 0.0f;
    std::shared_ptr<ostrel::WidgetDialogBox> skipBox_;
    std::vector<LMapNode*> completeNodes_;
    std::vector<LMapNode*> errorNodes_;
    const std::vector<LMapNode*>* infoNodes_ = &errorNodes_;
    int infoShow_ = 0;
    int infoFade_ = 0;
    int infoFadeSpeed_ = 0;
    double infoAlpha_ = 0.0;
};
