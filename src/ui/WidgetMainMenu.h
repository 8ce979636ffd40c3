#pragma once
#include "ui/MainMenuGame.h"
#include "ui/WidgetBaseOstrel.h"

#include <string>

class GUIButtonEx;
class GUIElement;
class GUIText;
class UserPlayersManager;

namespace ostrel {

// The main menu "MainMenu": a full-screen window over the paused game with
// buttons to play on, for the options, credits, help and players windows and
// to leave the game, and a greeting naming the current player. Opening it
// pauses the game and cross-fades the game music into the looping menu music
// "Menu"; closing it resumes the game and fades the game music back in.
// While no player exists it cannot be left: the players window opens instead.
class WidgetMainMenu : public WidgetBaseOstrel {
public:
    static constexpr const char* kMapPath = "resources\\maps\\GUI\\MainMenu.xml";
    static constexpr const char* kGreetingElement = "TextGreetings";
    static constexpr int kMusicFadeMs = 1000;

    WidgetMainMenu(const WindowServices& services, UserPlayersManager& players, MainMenuGame& game);
    // Deletes the buttons and the greeting from the toolkit.
    ~WidgetMainMenu() override;

    void Init(int x, int y, int width, int height, int layer, const std::string& name) override;
    void Update(int mouseX, int mouseY, int flag) override;
    void Render() override;
    void Show() override;
    void Close() override;

    // The players button and the greeting follow the current player: shown
    // with the player's name, hidden without one.
    void UpdateGreeting();

    void OnPlay(GUIElement* element, int x, int y, int flag);
    void OnOptions(GUIElement* element, int x, int y, int flag);
    void OnCredits(GUIElement* element, int x, int y, int flag);
    void OnHelp(GUIElement* element, int x, int y, int flag);
    void OnExit(GUIElement* element, int x, int y, int flag);
    void OnPlayers(GUIElement* element, int x, int y, int flag);
    void OnButtonHover(GUIElement* element, int x, int y, int flag);
    void OnButtonClick(GUIElement* element, int x, int y, int flag);

    GUIText* GetGreeting() const { return greeting_; }
    GUIButtonEx* GetPlayersButton() const { return players_; }
    float GetSavedMusicVolume() const { return savedMusicVolume_; }

private:
    using Handler = void (WidgetMainMenu::*)(GUIElement*, int, int, int);
    struct MenuButton {
        const char* name;
        const char* font;
        Handler handler;
        GUIButtonEx* WidgetMainMenu::*field;
    };
    static const MenuButton kButtons[6];

    GUIButtonEx* MakeButton(const MenuButton& entry);
    void PlaySound(const std::string& name);
    bool HasPlayers() const;

    UserPlayersManager& profiles_;
    MainMenuGame& game_;
    GUIButtonEx* play_ = nullptr;
    GUIButtonEx* credits_ = nullptr;
    GUIButtonEx* options_ = nullptr;
    GUIButtonEx* help_ = nullptr;
    GUIButtonEx* exit_ = nullptr;
    GUIButtonEx* players_ = nullptr;
    GUIText* greeting_ = nullptr;
    GUIElement* hovered_ = nullptr;
    float savedMusicVolume_ = 0.0f;
    bool searchBarWasShown_ = false;
};

}  // namespace ostrel
