#pragma once
#include <string>

// What the quest asks of the modules above the scene. Each is implemented by
// the module that owns the thing and handed over by the program's start-up;
// an absent one (none handed over) is simply not called.

// The speech bubble and the highlight sprites of the in-game interface.
class QuestSpeech {
public:
    virtual ~QuestSpeech() = default;
    // An empty text id closes the bubble.
    virtual void Say(const std::string& textID, const std::string& sound, const std::string& voice, int table) = 0;
    virtual void HideHighlights() = 0;
};

// The search bar with the inventory and the hidden-object list.
class QuestSearchBar {
public:
    virtual ~QuestSearchBar() = default;
    virtual void SetContentMode(int mode) = 0;
    virtual void Refresh() = 0;
    // A press on the hint button.
    virtual void ActivateHint() = 0;
};

// The input listener keeps nodes of the scene map (idle hint, its particle,
// the hover particle); it must drop them before they are destroyed.
class QuestListener {
public:
    virtual ~QuestListener() = default;
    // Forgets whatever it holds of the node of that name.
    virtual void ForgetNode(const std::string& nodeName) = 0;
    // Forgets every node it holds and its hover-renewed mark (a new room).
    virtual void ForgetRoomNodes() = 0;
};

// Windows and mini-games by name.
class QuestWidgets {
public:
    virtual ~QuestWidgets() = default;
    virtual void ShowWidget(const std::string& name) = 0;
    virtual void HideWidget(const std::string& name) = 0;
};

// The game board's level control.
class QuestBoard {
public:
    virtual ~QuestBoard() = default;
    // Loads the state file with another room to enter behind the fade.
    virtual void LoadLevel(const std::string& stateFile, const std::string& roomID, const std::string& tag) = 0;
    virtual void RestartGame() = 0;
    virtual void SetCloseRequest(bool request) = 0;
    // The board's after-load step (curtain, idle hint, menu or search bar).
    virtual void OnLevelLoaded() = 0;
    // The game stands still until the player plays it: a new game waits
    // behind the curtain to replace the old one, then behind the main menu.
    // Its counters do not step meanwhile.
    virtual bool IsGameHeld() const = 0;
};

// The current player's profile.
class QuestPlayer {
public:
    virtual ~QuestPlayer() = default;
    virtual bool HasCurrentPlayer() const = 0;
    // Empty without a current player.
    virtual std::string GetHOGroupID() const = 0;
    // The current player's page; asked also while there is none, for the
    // first player made plays on in the game that added it.
    virtual void AddDiaryPage(const std::string& page) = 0;
    virtual void AddGeneralDiaryPage(const std::string& page) = 0;
    virtual void ResetProgress() = 0;
};

// The current physics world.
class QuestPhysics {
public:
    virtual ~QuestPhysics() = default;
    // False when the world has no shape of that id.
    virtual bool ApplyImpulse(const std::string& shapeID, float x, float y) = 0;
};

// Every hook the quest manager calls; any may be absent.
struct QuestHooks {
    QuestSpeech* speech = nullptr;
    QuestSearchBar* searchBar = nullptr;
    QuestListener* listener = nullptr;
    QuestWidgets* widgets = nullptr;
    QuestBoard* board = nullptr;
    QuestPlayer* player = nullptr;
    QuestPhysics* physics = nullptr;
};
