/*
 * Lets the player set the screen mode and the sound and music volumes. The sliders change the
 * sound channels at once, so the result is heard while dragging, whereas the full-screen button is
 * just a mark until OK. Show records the volumes before anything is moved; Cancel and Escape put
 * them back, and OK writes the settings to the active player and applies them. The music slider
 * drives the channel "Menu", the one the main menu plays its music on.
 */
#include "ui/WidgetOptions.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/SoundManager.h"
#include "core/UserPlayersManager.h"
#include "engine/IND_Input.h"
#include "engine/IND_Window.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIManager.h"
#include "toolkit/GUISlideBar.h"
#include "ui/WidgetDialogBox.h"
#include "ui/WindowLayout.h"

#include <algorithm>

namespace ostrel {

namespace {

constexpr int kTextFormat = 18;

}  // namespace

WidgetOptions::WidgetOptions(const WindowServices& services, const std::string& mapPath, UserPlayersManager& players)
    : WidgetDialog(services, mapPath), profiles_(players)
{
}

WidgetOptions::~WidgetOptions()
{
    if (soundSlider_)
        services_.toolkit.DeleteElement(ElementName(kSoundSlider), GetLayer());
    if (musicSlider_)
        services_.toolkit.DeleteElement(ElementName(kMusicSlider), GetLayer());
}

void WidgetOptions::Init(int x, int y, int width, int height, int layer, const std::string& name)
{
    WidgetDialog::Init(x, y, width, height, layer, name);
    if (GUIButtonEx* ok = CreateButton("ButtonOk"))
        ok->Connect("Event_Element_LButtonDown", this, &WidgetOptions::OnOk);
    if (GUIButtonEx* cancel = CreateButton("ButtonCancel"))
        cancel->Connect("Event_Element_LButtonDown", this, &WidgetOptions::OnCancel);
    fullScreen_ = CreateButton("ButtonFullScreen");
    if (fullScreen_) {
        fullScreen_->Connect("Event_Element_LButtonDown", this, &WidgetOptions::OnFullScreen);
        ShowScreenMode();
    }
    soundSlider_ = MakeSlider(kSoundSlider);
    musicSlider_ = MakeSlider(kMusicSlider);
    // Handlers are connected only to a slider that exists, which is why the change handlers use
    // their slider without a null test.
    if (soundSlider_) {
        soundSlider_->Connect("Event_Element_OnChange", this, &WidgetOptions::OnSoundChange);
        // The sample sounds on press and again on release, so the level before and after a drag
        // can be compared.
        soundSlider_->Connect("Event_Element_LButtonDown", this, &WidgetOptions::OnSoundPreview);
        soundSlider_->Connect("Event_Element_LButtonUp", this, &WidgetOptions::OnSoundPreview);
    }
    if (musicSlider_)
        musicSlider_->Connect("Event_Element_OnChange", this, &WidgetOptions::OnMusicChange);
}

// Builds one slider from up to three map nodes: the bare name gives the place and the track, the
// name with "Value" and with "Slider" the other two pictures. Returns null when the first node is
// absent or the toolkit refuses the slider.
GUISlideBar* WidgetOptions::MakeSlider(const std::string& sliderName)
{
    LMapNode* node = GetMap().FindNode(sliderName);
    if (!node)
        return nullptr;
    GUISlideBar* slider = GUISlideBar::Create(true, true, "WindowTextFont", L" ", NodeRect(*node), kTextFormat);
    const bool added = services_.toolkit.AddElement(slider, ElementName(sliderName), GetLayer());
    if (added) {
        slider->SetVisible(true);
        slider->SetTrackTexture(node->GetSurface());
        slider->SetEnabled(services_.sound.IsInitialised());
    } else {
        delete slider;
        slider = nullptr;
        DebugLog::Instance()->Warning("WindowDialog: " + sliderName + " init failed!");
    }
    // Hidden even when the slider was refused, as are the two nodes below, so that no lifeless
    // picture of a slider is left in the window.
    node->SetShow(false);
    if (LMapNode* value = GetMap().FindNode(sliderName + "Value")) {
        value->SetShow(false);
        if (slider)
            slider->SetValueTexture(value->GetSurface());
    }
    if (LMapNode* marker = GetMap().FindNode(sliderName + "Slider")) {
        marker->SetShow(false);
        if (slider)
            slider->SetMarkerTexture(marker->GetSurface());
    }
    return slider;
}

void WidgetOptions::Show()
{
    WidgetBaseOstrel::Show();
    // Sets the mark from the real screen mode, dropping a click that was cancelled last time.
    ShowScreenMode();
    // These are the levels Cancel returns to, so they are read before the sliders are set.
    savedSoundVolume_ = services_.sound.GetChannelVolume("Sound");
    savedMusicVolume_ = services_.sound.GetChannelVolume("Menu");
    // Without a device every channel reads 0 and the sliders are disabled:
    // they show the volumes the profile keeps for when sound works.
    const bool device = services_.sound.IsInitialised();
    const std::shared_ptr<UserPlayer> player = profiles_.GetActivePlayer();
    const UserPlayer& profile = player ? *player : profiles_.GetDefaultPlayer();
    if (soundSlider_)
        soundSlider_->SetValue(device ? savedSoundVolume_ : profile.GetSoundVolume());
    if (musicSlider_)
        musicSlider_->SetValue(device ? savedMusicVolume_ : profile.GetMusicVolume());
}

bool WidgetOptions::IsWindowFullScreen() const
{
    return engine_->Window ? engine_->Window->IsFullScreen() : engine_->IsFullScreen();
}

// Keeps the real mode in shownFullScreen_, apart from the button's mark. Update compares against
// the real mode, so a click on the button is not mistaken for a mode change and undone.
void WidgetOptions::ShowScreenMode()
{
    shownFullScreen_ = IsWindowFullScreen();
    if (fullScreen_)
        fullScreen_->SetChecked(shownFullScreen_);
}

void WidgetOptions::Update(int mouseX, int mouseY, int flag)
{
    WidgetDialog::Update(mouseX, mouseY, 1);
    // The mode changed while the window is open (Alt+Enter): OK would
    // otherwise switch it back.
    if (IsWindowFullScreen() != shownFullScreen_)
        ShowScreenMode();
    if (!IsFadeFinished()) {
        if (soundSlider_)
            soundSlider_->SetTransparency(AlphaByte());
        if (musicSlider_)
            musicSlider_->SetTransparency(AlphaByte());
    } else if (IsActive() && engine_->Input && engine_->Input->TakeKeyPress(IND_ESCAPE)) {
        OnCancel(nullptr, 0, 0, 0);
    }
}

void WidgetOptions::OnCancel(GUIElement*, int, int, int)
{
    services_.sound.SetChannelVolume(savedSoundVolume_, "Sound");
    services_.sound.SetChannelVolume(savedMusicVolume_, "Menu");
    SetActive(false);
    Close();
}

// The slider's value wins, and the channel's volume stands in when there is no slider. Clamping
// keeps the result storable: -1 from a missing channel becomes 0.
float WidgetOptions::StoredVolume(const GUISlideBar* slider, float channelVolume)
{
    return std::clamp(slider ? slider->GetValue() : channelVolume, 0.0f, 1.0f);
}

// The window closes whatever happens. Without an active player nothing is stored, and the channels
// simply stay where the sliders put them.
void WidgetOptions::OnOk(GUIElement*, int, int, int)
{
    const std::shared_ptr<UserPlayer> player = profiles_.GetActivePlayer();
    if (player) {
        if (fullScreen_)
            player->SetFullScreen(fullScreen_->IsChecked());
        // Without a device the channels read back 0 (and -1 when missing):
        // the player's stored volumes stay as they were.
        if (services_.sound.IsInitialised()) {
            player->SetMusicVolume(StoredVolume(musicSlider_, services_.sound.GetChannelVolume("Menu")));
            player->SetSoundVolume(StoredVolume(soundSlider_, services_.sound.GetChannelVolume("Sound")));
        }
        // Comes after the setters so that it works on the new values. On failure the notice is
        // created once, kept for later failures, and stays up while this window closes.
        if (!player->ApplyOptions()) {
            if (!errorBox_) {
                errorBox_ =
                    std::make_shared<WidgetDialogBox>(services_, "WindowOptionsErrorHeader", WidgetDialogBox::kNotice);
                errorBox_->Register();
            }
            errorBox_->ShowMessage("WindowOptionsErrorMessage", L" ", [] {});
        }
    }
    SetActive(false);
    Close();
}

void WidgetOptions::OnFullScreen(GUIElement*, int, int, int)
{
    // Flips the mark alone; the mode itself is left to OnOk.
    if (fullScreen_)
        fullScreen_->SetChecked(!fullScreen_->IsChecked());
}

void WidgetOptions::OnSoundChange(GUIElement*, int, int, int)
{
    services_.sound.SetChannelVolume(soundSlider_->GetValue(), "Sound");
}

void WidgetOptions::OnSoundPreview(GUIElement*, int, int, int)
{
    // Plays on the channel the sound slider controls, so it is heard at the level just chosen.
    if (services_.sound.IsInitialised())
        services_.sound.Play("item_found", "Sound");
}

void WidgetOptions::OnMusicChange(GUIElement*, int, int, int)
{
    services_.sound.SetChannelVolume(musicSlider_->GetValue(), "Menu");
}

}  // namespace ostrel
