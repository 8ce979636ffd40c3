#pragma once
#include "core/BaseGUI.h"
#include "core/PlayerProfileHooks.h"
#include "engine/IND_Entity2d.h"
#include "scene/QuestHooks.h"
#include "ui/InterfaceMessageBoxes.h"
#include "ui/InterfaceServices.h"

#include <functional>
#include <memory>
#include <string>

class GUIButtonEx;
class GUIElement;
class GUIText;
struct GUIRect;
class IND_Surface;
class IND_Timer;
class WindowHookBoard;

// The game's in-game interface: the cursors' pictures, the speech bubble with
// which the hero comments on things (with its sound and voice), the tooltip
// naming what lies under the mouse, the wobbling penalty cursor after rapid
// clicking, the pause and exit questions, and the notice that the player's
// progress could not be saved. One object for the run, made by start-up; main
// thread only.
class OstrelGUI : public BaseGUI, public QuestSpeech, public PlayerSaveFailureListener {
public:
    // What the interface asks its questions through; either may be absent
    // (then that question is not asked).
    struct Links {
        InterfaceMessageBoxes* boxes = nullptr;
        WindowHookBoard* board = nullptr;
    };

    static constexpr int kBubbleLayer = 14;
    static constexpr double kTooltipFadeSpeed = 512.0;

    // The process's services.
    OstrelGUI();
    OstrelGUI(const BaseGUI::Services& base, const InterfaceServices& services);
    ~OstrelGUI() override;

    void Connect(const Links& links) { links_ = links; }

    // The cursors' pictures, the bubble and the tooltip; 0 on success. Runs
    // after the base's Init.
    int Init();
    void Update() override;
    // Frees what Init made; the game board releases the base's part first.
    void Release() override;

    void ShowTooltip(const std::string& textId, int x, int y, int left, int top, int right, int bottom) override;
    void Say(const std::string& textId, const std::string& soundName, const std::string& voiceName,
             int table) override;
    void HideHighlights() override;
    void UpdateSay() override;
    void StartPenalty() override;
    bool IsPenalty() const override { return penaltyOn_; }
    void Pause() override;
    // Nothing resumes when the window regains the focus: the pause box does.
    void Resume() override {}
    void ShowExit() override;
    // Shows the notice "WindowSaveErrorHeader" above every window.
    void OnPlayerSaveFailed() override;

    // The tooltip's centre x for a text of half width `halfWidth` (padding
    // included), kept 5 pixels inside the bounds.
    static int ClampTooltipCentre(int x, int halfWidth, int left, int right);

    void OnSayButtonClick(GUIElement* element, int x, int y, int flag);
    void ResumeAfterPause();

    // What tests and the bar read back.
    const std::string& GetSayTextId() const { return sayTextId_; }
    const std::wstring& GetSayText() const { return sayText_; }
    float GetBubbleAlpha() const { return bubbleAlpha_; }
    double GetTooltipAlpha() const { return tooltipAlpha_; }
    bool IsTooltipWanted() const { return tooltipWanted_; }
    IND_Entity2d& GetBubble() { return bubble_; }
    IND_Entity2d& GetHero() { return hero_; }
    IND_Entity2d& GetTooltipCentre() { return tooltipCentre_; }
    GUIText* GetTooltipText() const { return tooltipText_; }
    GUIText* GetBubbleText() const { return bubbleText_; }
    const std::shared_ptr<InterfaceMessageBox>& GetExitBox() const { return exitBox_; }

private:
    // Makes the box anew (the old one removed) unless it is the registry's
    // top widget, so that no window opened after it covers it.
    void KeepOnTop(std::shared_ptr<InterfaceMessageBox>& box,
                   const std::function<std::shared_ptr<InterfaceMessageBox>()>& make);
    IND_Timer* NamedTimer(const char* name) const;
    void EndSay();
    // Adds a text element on the layer; none when the toolkit refuses it.
    GUIText* AddText(const std::string& name, const GUIRect& rect, int format, int layer, uint32_t colour);
    void LoadPicture(std::shared_ptr<IND_Surface>& surface, IND_Entity2d& entity, const std::string& path,
                     int layer);
    int BubbleHeight() const;
    int DisplayMode() const;

    InterfaceServices ui_;
    Links links_;
    bool initialised_ = false;

    std::string sayTextId_;
    std::wstring sayText_;
    std::string saySound_;
    std::string sayVoice_;
    GUIText* tooltipText_ = nullptr;
    GUIText* bubbleShadowText_ = nullptr;
    GUIText* bubbleText_ = nullptr;
    GUIButtonEx* bubbleButton_ = nullptr;
    std::shared_ptr<IND_Surface> bubbleImage_;
    IND_Entity2d bubble_;
    std::shared_ptr<IND_Surface> heroImage_;
    IND_Entity2d hero_;
    std::shared_ptr<IND_Surface> tooltipLeftImage_;
    std::shared_ptr<IND_Surface> tooltipRightImage_;
    std::shared_ptr<IND_Surface> tooltipCentreImage_;
    IND_Entity2d tooltipLeft_;
    IND_Entity2d tooltipRight_;
    IND_Entity2d tooltipCentre_;
    double tooltipAlpha_ = 0.0;
    bool tooltipWanted_ = false;
    int appliedDisplayMode_ = 0;
    float bubbleAlpha_ = 0.0f;
    int sayShowTime_ = 8;
    int sayFadeTime_ = 8;
    int sayFadeSpeed_ = 8;
    bool penaltyOn_ = false;
    int penaltyTransparency_ = 130;
    double penaltyDuration_ = 3000.0;
    std::shared_ptr<InterfaceMessageBox> pauseBox_;
    std::shared_ptr<InterfaceMessageBox> exitBox_;
    std::shared_ptr<InterfaceMessageBox> saveErrorBox_;
};
