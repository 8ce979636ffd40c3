/*
 * Builds and runs the main menu around one table that ties each button to its map node, font,
 * handler and member pointer; creating, fading and deleting the buttons all walk that table. Init
 * loads the map and places toolkit elements, still transparent, where its nodes lie. Update then
 * passes input to them and copies the window's alpha to them until the fade is done, after which
 * it deals with a missing player and with Escape. Show and Close work as a pair: Show records the
 * search bar's state and the music volume, and Close reads them back.
 */
#include "ui/WidgetMainMenu.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/SoundManager.h"
#include "core/TextMap.h"
#include "core/UserPlayersManager.h"
#include "core/WidgetManager.h"
#include "engine/IND_Input.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIManager.h"
#include "toolkit/GUIText.h"
#include "toolkit/TextFit.h"
#include "ui/MessageText.h"
#include "ui/WindowLayout.h"

namespace ostrel {

namespace {

constexpr int kTextFormat = 17;
constexpr uint32_t kButtonColour = 0xDCDCDC;
constexpr uint32_t kButtonHoverColour = 0xC8FFFF;
constexpr uint32_t kGreetingColour = 0xFFFFFF;

}  // namespace

// The name serves as map node, text key and toolkit element name at once, and the optional picture
// nodes are derived from it: "ButtonPlay" also looks for "ButtonPlayHover" and
// "ButtonPlayPressed". The size 6 is repeated in the header; a row removed without lowering it
// would leave a zeroed entry whose null member pointer the loops still follow.
const WidgetMainMenu::MenuButton WidgetMainMenu::kButtons[6] = {
    {"ButtonPlay", "MainMenuButtonFont", &WidgetMainMenu::OnPlay, &WidgetMainMenu::play_},
    {"ButtonOptions", "MainMenuButtonFont", &WidgetMainMenu::OnOptions, &WidgetMainMenu::options_},
    {"ButtonCredits", "MainMenuButtonFont", &WidgetMainMenu::OnCredits, &WidgetMainMenu::credits_},
    {"ButtonHelp", "MainMenuButtonFont", &WidgetMainMenu::OnHelp, &WidgetMainMenu::help_},
    {"ButtonExit", "MainMenuButtonFont", &WidgetMainMenu::OnExit, &WidgetMainMenu::exit_},
    {"ButtonPlayers", "WindowTextFont", &WidgetMainMenu::OnPlayers, &WidgetMainMenu::players_},
};

WidgetMainMenu::WidgetMainMenu(const WindowServices& services, UserPlayersManager& players, MainMenuGame& game)
    : WidgetBaseOstrel(services), profiles_(players), game_(game)
{
}

// A pointer is set only once the toolkit has accepted the element, so those that failed are
// skipped. The names must match the ones used when adding: bare for the buttons, prefixed with the
// window's name for the greeting.
WidgetMainMenu::~WidgetMainMenu()
{
    for (const MenuButton& entry : kButtons) {
        if (this->*entry.field)
            services_.toolkit.DeleteElement(entry.name, GetLayer());
    }
    if (greeting_)
        services_.toolkit.DeleteElement(GetName() + kGreetingElement, GetLayer());
}

void WidgetMainMenu::Init(int x, int y, int width, int height, int layer, const std::string& name)
{
    WidgetBase::Init(x, y, width, height, layer, name);
    LoadMap(kMapPath);
    for (const MenuButton& entry : kButtons)
        this->*entry.field = MakeButton(entry);

    if (LMapNode* hoverNode = GetMap().FindNode("ButtonsHover"))
        hoverNode->SetShow(false);

    if (LMapNode* node = GetMap().FindNode(kGreetingElement)) {
        GUIText* greeting = GUIText::Create(true, true, "MainMenuButtonFont", L" ", NodeRect(*node), kTextFormat);
        // The toolkit owns the element once it is accepted and greeting_ merely borrows it; a
        // refused one still belongs to this method and is deleted here.
        if (services_.toolkit.AddElement(greeting, name + kGreetingElement, layer)) {
            greeting_ = greeting;
            greeting_->SetFontColor(kGreetingColour);
            greeting_->SetVisible(true);
            greeting_->SetTransparency(0);
        } else {
            delete greeting;
            DebugLog::Instance()->Warning("MainMenu: " + name + " init failed!");
        }
        node->SetShow(false);
    }
    // Comes last because it does nothing until both the players button and the greeting exist.
    UpdateGreeting();
}

// Returns null when the map has no such node or the toolkit refuses the button, so code that uses
// the button fields tests them first.
GUIButtonEx* WidgetMainMenu::MakeButton(const MenuButton& entry)
{
    LMapNode* node = GetMap().FindNode(entry.name);
    if (!node)
        return nullptr;
    const std::wstring label = services_.scene.texts.GetText(entry.name).text;
    GUIButtonEx* button = GUIButtonEx::Create(true, true, entry.font, label, NodeRect(*node), kTextFormat, true, 0);
    node->SetShow(false);
    if (!services_.toolkit.AddElement(button, entry.name, GetLayer())) {
        delete button;
        DebugLog::Instance()->Warning(std::string("MainMenu: ") + entry.name + " init failed!");
        return nullptr;
    }
    button->SetFontColor(kButtonColour);
    button->SetHoverColor(kButtonHoverColour);
    button->SetVisible(true);
    button->SetTransparency(0);
    button->Connect("Event_Element_MouseMove", this, &WidgetMainMenu::OnButtonHover);
    button->Connect("Event_Element_LButtonDown", this, &WidgetMainMenu::OnButtonClick);
    if (LMapNode* hover = GetMap().FindNode(std::string(entry.name) + "Hover")) {
        hover->SetShow(false);
        button->SetHoverTexture(hover->GetSurface());
    }
    if (LMapNode* pressed = GetMap().FindNode(std::string(entry.name) + "Pressed")) {
        pressed->SetShow(false);
        button->SetPressedTexture(pressed->GetSurface());
    }
    button->Connect("Event_Element_LButtonDown", this, entry.handler);
    return button;
}

bool WidgetMainMenu::HasPlayers() const
{
    return !profiles_.GetPlayers().empty();
}

// Neither Show nor Update calls this, so it has to be called after the active player changes or is
// renamed.
void WidgetMainMenu::UpdateGreeting()
{
    if (!players_ || !greeting_)
        return;
    const std::shared_ptr<UserPlayer> player = profiles_.GetActivePlayer();
    players_->SetVisible(bool(player));
    greeting_->SetVisible(bool(player));
    if (!player)
        return;
    const std::wstring label = services_.scene.texts.GetText("ButtonPlayers").text;
    players_->SetText(label.empty() ? L" " : label);
    std::wstring greeting = services_.scene.texts.GetText(kGreetingElement).text;
    if (greeting.empty())
        greeting = L"TextGreetings";
    // One line within the frame: a long name is shortened, never wrapped
    // over the buttons below.
    const auto greet = [&greeting](const std::wstring& name) { return FillPlaceholder(greeting, name); };
    // The greet function is handed over so that the name is fitted as part of the whole greeting,
    // not on its own; the shortened name then goes through it once more to give the final line.
    greeting_->SetText(greet(FitTextToWidth(services_.scene.fonts, greeting_->GetFontName(), player->GetName(),
                                            greeting_->GetRect().Width(), greet)));
}

void WidgetMainMenu::Update(int mouseX, int mouseY, int flag)
{
    WidgetBaseOstrel::Update(mouseX, mouseY, 1);
    IND_Input* input = engine_->Input;
    services_.toolkit.UpdateAll(GetLayer(), input, ToWindowX(mouseX), ToWindowY(mouseY));
    if (IsFadeFinished()) {
        // Asked again on each update while no player exists, so a players window closed without
        // making one comes back.
        if (!HasPlayers())
            services_.widgets.ShowWidget("WindowPlayers");
        // Without a player the menu cannot be left: a first player must be made.
        else if (IsActive() && input && input->TakeKeyPress(IND_ESCAPE)) {
            SetActive(false);
            Close();
        }
        return;
    }
    // Reached only while the window fades: the toolkit elements are given the window's alpha by
    // hand to keep in step with it.
    for (const MenuButton& entry : kButtons) {
        if (GUIButtonEx* button = this->*entry.field)
            button->SetTransparency(AlphaByte());
    }
    if (greeting_)
        greeting_->SetTransparency(AlphaByte());
}

void WidgetMainMenu::Render()
{
    WidgetBaseOstrel::Render();
    services_.toolkit.RenderAll(GetLayer());
}

void WidgetMainMenu::Show()
{
    WidgetBaseOstrel::Show();
    WidgetBase* searchBar = game_.GetSearchBar();
    // Remembered so that Close brings the search bar back only if it was open before the menu.
    searchBarWasShown_ = searchBar && searchBar->IsActive();
    if (searchBarWasShown_) {
        searchBar->SetActive(false);
        searchBar->Close();
    }
    game_.PauseForMenu();

    SoundManager& sound = services_.sound;
    // Read before the fade-out below starts to lower the channel. The value is the level of the
    // menu music and also what Close returns to without a player: with "Music" at 0 and "Menu" at
    // 0.4 it becomes 0.4.
    savedMusicVolume_ = sound.GetChannelVolume("Music");
    // A muted game (or one without music) hands the menu music its own volume.
    if (savedMusicVolume_ <= 0.0f)
        savedMusicVolume_ = sound.GetChannelVolume("Menu");
    sound.FadeOutChannel("Music", kMusicFadeMs);
    if (sound.IsInitialised()) {
        sound.SetLoop("Menu", "Menu", true);
        sound.Play("Menu", "Menu");
        sound.FadeIn("Menu", "Menu", kMusicFadeMs, savedMusicVolume_);
    }
    game_.DropActiveItem();
}

void WidgetMainMenu::Close()
{
    WidgetBaseOstrel::Close();
    if (searchBarWasShown_) {
        if (WidgetBase* searchBar = game_.GetSearchBar()) {
            searchBar->SetActive(true);
            searchBar->SetVisible(true);
            searchBar->Show();
        }
    }
    // The menu can also be open before a game has started, and then there is nothing to resume.
    if (game_.IsGameStarted())
        game_.ResumeFromMenu();
    const std::shared_ptr<UserPlayer> player = profiles_.GetActivePlayer();
    // The player's own volume wins because the options window may have changed it meanwhile:
    // opened at 0.6 and set to 0.3 there, the game music fades back in to 0.3.
    const float target = player ? player->GetMusicVolume() : savedMusicVolume_;
    SoundManager& sound = services_.sound;
    sound.FadeInChannel("Music", target, kMusicFadeMs);
    if (sound.IsInitialised())
        sound.FadeOut("Menu", "Menu", kMusicFadeMs);
}

void WidgetMainMenu::OnPlay(GUIElement*, int, int, int)
{
    if (HasPlayers()) {
        SetActive(false);
        Close();
    } else {
        services_.widgets.ShowWidget("WindowPlayers");
    }
}

void WidgetMainMenu::OnOptions(GUIElement*, int, int, int)
{
    services_.widgets.ShowWidget("WindowOptions");
}

void WidgetMainMenu::OnCredits(GUIElement*, int, int, int)
{
    services_.widgets.ShowWidget("WindowCredits");
}

void WidgetMainMenu::OnHelp(GUIElement*, int, int, int)
{
    services_.widgets.ShowWidget("WindowHelp");
}

void WidgetMainMenu::OnExit(GUIElement*, int, int, int)
{
    game_.AskExit();
}

void WidgetMainMenu::OnPlayers(GUIElement*, int, int, int)
{
    services_.widgets.ShowWidget("WindowPlayers");
}

void WidgetMainMenu::PlaySound(const std::string& name)
{
    if (services_.sound.IsInitialised())
        services_.sound.PlayFromStart(name, "Sound");
}

// Remembers the hovered button so that the sound plays once on entry, not on each mouse move.
// Going from Play to Help, Help may report first; Play's later event with flag 0 then no longer
// matches hovered_ and leaves Help recorded.
void WidgetMainMenu::OnButtonHover(GUIElement* element, int, int, int flag)
{
    if (flag) {
        if (element != hovered_) {
            PlaySound("button_target");
            hovered_ = element;
        }
    } else if (element == hovered_) {
        hovered_ = nullptr;
    }
}

void WidgetMainMenu::OnButtonClick(GUIElement*, int, int, int)
{
    PlaySound("button_click");
}

}  // namespace ostrel
