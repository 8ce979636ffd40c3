#pragma once
#include "minigames/BaseMiniGame.h"
#include "minigames/PieceBoard.h"

#include <string>

struct LogicalMouse;

// A game played on a board of pieces (the fifteen puzzle, the library photo,
// the chain and the Inca sun): opening loads the board and makes the game's
// random start; while the frame fades the board's nodes fade with it; the
// game's own moves run only while it is playing.
class PieceGame : public BaseMiniGame {
public:
    // Reset, the board loaded with "t_Complete" hidden, the completed flag
    // cleared, the game's random start, then the frame's fade-in.
    void Show() override;
    void Update(int mouseX, int mouseY, int flag) override;
    void Reset() override;

    const PieceBoard& Board() const { return board_; }

protected:
    PieceGame(const MiniGameServices& services, std::string mapFile);

    // The random start, once the board is loaded.
    virtual void Start() = 0;
    // One frame of play: the mouse and the node picked under it.
    virtual void Play(const LogicalMouse& mouse, const LMapNode* picked) = 0;
    // Lets go of whatever the game holds of the board before it is cleared.
    virtual void ForgetBoard() = 0;

    PieceBoard& GetBoard() { return board_; }
    // "t_Complete" of the game's map; none when the map has none.
    LMapNode* CompleteNode() const { return completeNode_; }
    // The pieces' step, then the win test: every piece exactly home.
    void UpdatePiecesAndCheckHome();

private:
    PieceBoard board_;
    LMapNode* completeNode_ = nullptr;
};
