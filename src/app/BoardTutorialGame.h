#pragma once
#include "ui/WidgetTutorial.h"

class BaseGUI;
class INDBoard;
class QUItemManager;

// The tutorial's view of the running game: the board's room map, the
// quest's counters and the interface's play cursor.
class BoardTutorialGame : public ostrel::TutorialGame {
public:
    struct Parts {
        INDBoard& board;
        QUItemManager& quest;
        BaseGUI& gui;
    };

    explicit BoardTutorialGame(const Parts& parts) : parts_(parts) {}

    const LMap* GetRoomMap() const override;
    void StartCounter(const std::string& counterName) override;
    const IND_Entity2d* GetPlayCursor() const override;

private:
    Parts parts_;
};
