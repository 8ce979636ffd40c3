#pragma once
#include "ui/WidgetDialog.h"

#include <memory>
#include <string>

class GUIButtonEx;
class GUISlideBar;
class UserPlayersManager;

namespace ostrel {

class WidgetDialogBox;

// The options window "WindowOptions": a full-screen check box and sliders for
// the "Sound" channel and for the "Menu" channel (the music heard while the
// menu is open). The sliders act at once; OK stores the choices in the
// current player's profile and applies them, Cancel and Escape restore the
// volumes the channels had when the window opened.
class WidgetOptions : public WidgetDialog {
public:
    static constexpr const char* kSoundSlider = "SlideSoundVolume";
    static constexpr const char* kMusicSlider = "SlideMusicVolume";

    WidgetOptions(const WindowServices& services, const std::string& mapPath, UserPlayersManager& players);
    // Deletes the sliders from the toolkit.
    ~WidgetOptions() override;

    void Init(int x, int y, int width, int height, int layer, const std::string& name) override;
    void Update(int mouseX, int mouseY, int flag) override;
    // Fades in showing the window's screen mode and the channels' volumes
    // (the profile's volumes when there is no sound device). While it is
    // open the box follows any change of the window's mode.
    void Show() override;

    void OnOk(GUIElement* element, int x, int y, int flag);
    void OnCancel(GUIElement* element, int x, int y, int flag);
    void OnFullScreen(GUIElement* element, int x, int y, int flag);
    void OnSoundChange(GUIElement* element, int x, int y, int flag);
    void OnSoundPreview(GUIElement* element, int x, int y, int flag);
    void OnMusicChange(GUIElement* element, int x, int y, int flag);

    GUIButtonEx* GetFullScreenBox() const { return fullScreen_; }
    GUISlideBar* GetSoundSlider() const { return soundSlider_; }
    GUISlideBar* GetMusicSlider() const { return musicSlider_; }
    const std::shared_ptr<WidgetDialogBox>& GetErrorBox() const { return errorBox_; }

private:
    GUISlideBar* MakeSlider(const std::string& sliderName);
    // The window's own mode, not what was last asked for.
    bool IsWindowFullScreen() const;
    // Checks the box exactly when the window is full screen now.
    void ShowScreenMode();
    // The volume a slider stands for, as a profile keeps it (0..1).
    static float StoredVolume(const GUISlideBar* slider, float channelVolume);

    UserPlayersManager& profiles_;
    GUIButtonEx* fullScreen_ = nullptr;
    GUISlideBar* soundSlider_ = nullptr;
    GUISlideBar* musicSlider_ = nullptr;
    std::shared_ptr<WidgetDialogBox> errorBox_;
    float savedMusicVolume_ = 0.0f;
    float savedSoundVolume_ = 0.0f;
    // The window's mode the box last showed.
    bool shownFullScreen_ = false;
};

}  // namespace ostrel
