#pragma once
#include "core/UserPlayersManager.h"
#include "ui/WidgetDialog.h"

#include <memory>
#include <string>

class GUIButtonEx;
class GUIListBox;

namespace ostrel {

class WidgetDialogBox;
class WidgetInputDialogBox;

// What switching players asks of the rest of the program; the program
// connects the resource manager and the game board behind it.
class PlayersWindowHost {
public:
    virtual ~PlayersWindowHost() = default;
    // Saves the profiles with the current player's game state.
    virtual void SaveUsers() = 0;
    // The game board starts the game for the current player.
    virtual void StartGame() = 0;
};

struct PlayersSources {
    UserPlayersManager& players;
    PlayersWindowHost* host = nullptr;
};

// The window "WindowPlayers": the players' names in a list box laid over the
// node "ListBox"; "ButtonOk" switches to the chosen player after a question,
// "ButtonNew" asks for a new name, "ButtonDelete" deletes the chosen player
// after a question (never the current one), "ButtonCancel" and Escape close
// it. Opened while there is no player, it shows only the name question,
// whose No is locked, so the first player is made before the game starts.
class WidgetPlayers : public WidgetDialog {
public:
    // The flag OnNew takes for the first player's request.
    static constexpr int kFirstPlayerRequest = 2;
    static constexpr const char* kListElement = "ListBox";

    WidgetPlayers(const WindowServices& services, const std::string& mapPath, const PlayersSources& sources);
    // Deletes the list box from the toolkit; the boxes are the registry's too.
    ~WidgetPlayers() override;

    void Init(int x, int y, int width, int height, int layer, const std::string& name) override;
    void Update(int mouseX, int mouseY, int flag) override;
    void Show() override;

    // The names in the store's order with the current player selected; New
    // is enabled below PlayersLimit.
    void RefreshList();
    // "PlayersMax", or the lines the list shows when they are fewer.
    int PlayersLimit() const;
    void CreatePlayer(bool first);
    void SwitchPlayer(const std::wstring& name);
    void DeletePlayer(const std::wstring& name);

    void OnOk(GUIElement* element, int x, int y, int flag);
    void OnNew(GUIElement* element, int x, int y, int flag);
    void OnDelete(GUIElement* element, int x, int y, int flag);

    GUIListBox* GetListBox() const { return listBox_; }
    GUIButtonEx* GetNewButton() const { return newButton_; }
    const std::shared_ptr<WidgetInputDialogBox>& GetNameBox() const { return nameBox_; }
    const std::shared_ptr<WidgetDialogBox>& GetChangeQuestion() const { return changeQuestion_; }
    const std::shared_ptr<WidgetDialogBox>& GetDeleteQuestion() const { return deleteQuestion_; }
    const std::shared_ptr<WidgetDialogBox>& GetDeleteErrorBox() const { return deleteErrorBox_; }
    const std::shared_ptr<WidgetDialogBox>& GetNewErrorBox() const { return newErrorBox_; }

private:
    // The box, made and registered on first use.
    WidgetDialogBox& Box(std::shared_ptr<WidgetDialogBox>& box, const std::string& headerKey, int type);
    void CloseWindow();
    // The message telling why a name was refused.
    static const char* RefusalMessage(UserPlayersManager::NameRefusal refusal);
    // The name as the boxes quote it: a long one is cut with an ellipsis.
    static std::wstring ShownName(const std::wstring& name);
    // The main menu's greeting follows the current player.
    void UpdateGreeting();

    PlayersSources sources_;
    GUIListBox* listBox_ = nullptr;
    GUIButtonEx* newButton_ = nullptr;
    std::shared_ptr<WidgetDialogBox> deleteQuestion_;
    std::shared_ptr<WidgetDialogBox> deleteErrorBox_;
    std::shared_ptr<WidgetDialogBox> newErrorBox_;
    std::shared_ptr<WidgetDialogBox> changeQuestion_;
    std::shared_ptr<WidgetInputDialogBox> nameBox_;
};

}  // namespace ostrel
