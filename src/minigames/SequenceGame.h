#pragma once
#include "minigames/BaseMiniGame.h"
#include "minigames/SequenceMemory.h"
#include "minigames/SequencePieces.h"
#include "scene/LMap.h"

#include <memory>
#include <string>
#include <vector>

class MGPuzzleItem;

// The flow the two "repeat the sequence" games share: every round a new
// sequence is drawn and shown after a start delay, one piece per sound
// time, each with its own sound; the player presses the pieces in the order
// shown. A wrong press runs the room's "<name>Error" list and shows the same
// sequence again; a round repeated starts the game's counter for it, and the
// last round solves the game. Solved or skipped, the pieces are locked and
// the rounds not played start their counters in order.
//
// A game adds its pieces in its Load (AddPiece), draws its rounds' sequences
// and names its counters; the hooks let it light more than the piece.
class SequenceGame : public BaseMiniGame {
public:
    struct Setup {
        SequenceMemory::TimerNames timers;
        std::string errorSound;
        // Every animal glows once the game is solved.
        bool litWhenSolved = false;
    };

    SequenceGame(const MiniGameServices& services, std::string mapFile, const Setup& setup);
    // Removes the game's two named timers.
    ~SequenceGame() override;

    void Show() override;
    void Update(int mouseX, int mouseY, int flag) override;
    void Complete() override;
    // Nothing of a playback closed half-way survives: not the piece it
    // showed, not the playing state, not the hover.
    void Reset() override;

    // What a player sees: the pieces, lit or not.
    const SequencePieces& Pieces() const { return pieces_; }
    int RoundsDone() const { return round_; }

protected:
    // Loads the map (the frame adopts it) and settings, adds the pieces.
    virtual void Load() = 0;
    // The sequence of piece numbers for the round being played.
    virtual std::vector<int> DrawRound() = 0;
    virtual std::string RoundCounter(int round) const = 0;
    // A piece sounded, in the playback or pressed right.
    virtual void OnPieceSounded(int /*piece*/) {}
    // While the frame fades in or out.
    virtual void PassFade(int transparency);
    // After the pieces' own animation, every frame of play.
    virtual void UpdateMore() {}
    // The game's own state to drop with the map.
    virtual void ResetMore() {}

    // A piece on the node; its sound is the node's name with "Sound".
    MGPuzzleItem& AddPiece(LMapNode& node);
    void StartCounter(const std::string& counter) const;

    LMap map_;
    SequencePieces pieces_;
    SequenceMemory::Timing timing_;
    std::vector<int> codeLengths_;
    int round_ = 0;
    int rounds_ = 0;

private:
    void NewSequence();
    void OnPieceFlip(int piece);

    Setup setup_;
    std::vector<std::string> sounds_;
    SequenceMemory memory_;
};
