/*
 * Runs the rounds of a memory game by joining SequenceMemory, which decides what to show or
 * expect, with SequencePieces, which turns and lights the pieces. The playback and the player's
 * press both turn a piece to its back, and both come back through OnPieceFlip, which either just
 * sounds the piece or checks it as an entry. A finished round draws the next one or completes the
 * game. The pieces, sounds_ and the numbers in a sequence share one numbering, so pieces and
 * sounds are filled and cleared together.
 */
#include "minigames/SequenceGame.h"

#include "core/TimerManager.h"
#include "minigames/GameMapLayer.h"
#include "minigames/ScriptCounter.h"
#include "os/Random.h"
#include "os/WallClock.h"
#include "scene/LMapNode.h"
#include "ui/MGPuzzleItem.h"

namespace {

TimerManager& Timers(const MiniGameServices& services)
{
    return services.ui.timers ? *services.ui.timers : *TimerManager::Instance();
}

}  // namespace

SequenceGame::SequenceGame(const MiniGameServices& services, std::string mapFile, const Setup& setup)
    : BaseMiniGame(services, std::move(mapFile)),
      map_(services.windows.scene),
      setup_(setup),
      memory_(Timers(services), setup.timers)
{
}

SequenceGame::~SequenceGame()
{
    pieces_.Clear();
    map_.Clear();
}

void SequenceGame::Show()
{
    // Load appends pieces, so leftovers from an earlier opening would shift every index.
    // NewSequence waits for Load because it needs the settings and timing read there.
    Reset();
    Load();
    round_ = 0;
    completed_ = false;
    // Seeded once per opening; every round draws on from there.
    os::SeedRandom(unsigned(os::UnixSecondsNow()));
    NewSequence();
    BaseMiniGame::Show();
}

void SequenceGame::Reset()
{
    memory_.Reset();
    pieces_.Clear();
    sounds_.clear();
    ResetMore();
    map_.Clear();
}

MGPuzzleItem& SequenceGame::AddPiece(LMapNode& node)
{
    auto piece = std::make_shared<MGPuzzleItem>(GameServices().windows, &node, &map_);
    // Taken before the piece is added, so it equals the place the piece and its sound are about to
    // get.
    const int index = pieces_.Count();
    // The game outlives its pieces: Reset and the destructor drop them.
    piece->onFlip = [this, index] { OnPieceFlip(index); };
    pieces_.Add(piece);
    sounds_.push_back(node.GetName() + "Sound");
    return *piece;
}

void SequenceGame::StartCounter(const std::string& counter) const
{
    if (QUItemManager* quest = GameServices().ui.quest)
        StartScriptCounter(*quest, counter);
}

void SequenceGame::NewSequence()
{
    memory_.Begin(DrawRound(), timing_);
}

void SequenceGame::PassFade(int transparency)
{
    PassFadeToNodes(map_, transparency);
}

void SequenceGame::Update(int mouseX, int mouseY, int flag)
{
    BaseMiniGame::Update(mouseX, mouseY, flag);
    if (!IsVisible())
        return;
    // Mouse, playback and piece animation all wait until the fade is over.
    if (!IsFadeFinished()) {
        PassFade(AlphaByte());
        return;
    }
    if (!IsPlaying())
        return;
    const LogicalMouse mouse = Mouse(mouseX, mouseY);
    // A press here can run OnPieceFlip at once and finish the round or the game, so memory_.Update
    // below already sees the new sequence or completed_.
    pieces_.HandleMouse(PickNode(map_, mouse.x, mouse.y), mouse, memory_.IsPlaying());
    memory_.Update(pieces_, completed_);
    pieces_.UpdateAll();
    UpdateMore();
}

void SequenceGame::OnPieceFlip(int piece)
{
    if (memory_.IsPlaying()) {
        PlaySound(sounds_[size_t(piece)], true);
        OnPieceSounded(piece);
        return;
    }
    // On a wrong press Enter has already restarted the delay, so only the sound and the room's
    // error list are left to do.
    const SequenceMemory::Entry entry = memory_.Enter(piece);
    if (entry == SequenceMemory::Entry::Ignored)
        return;
    if (entry == SequenceMemory::Entry::Wrong) {
        PlaySound(setup_.errorSound, true);
        Error();
        return;
    }
    PlaySound(sounds_[size_t(piece)], true);
    OnPieceSounded(piece);
    if (entry != SequenceMemory::Entry::Finished || completed_)
        return;
    // Counters are numbered from 1. With rounds_ at 3, the third finished round starts counter 3,
    // and Complete then finds no counter left to start.
    StartCounter(RoundCounter(++round_));
    if (round_ >= rounds_) {
        completed_ = true;
        Complete();
    } else {
        NewSequence();
    }
}

void SequenceGame::Complete()
{
    pieces_.LockAll(setup_.litWhenSolved);
    // Skipped after one of three rounds, this starts counters 2 and 3.
    while (round_ < rounds_)
        StartCounter(RoundCounter(++round_));
    BaseMiniGame::Complete();
}
