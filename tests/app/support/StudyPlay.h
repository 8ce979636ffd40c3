#pragma once
// The Study, through the Workshop's door: the chess box solved by mouse (or
// skipped with the skip button), its reward taken, back to the Workshop.
#include "app/support/MiniGamePlay.h"

#include "minigames/MGChessBox.h"
#include "ui/MGPuzzleItem.h"

namespace sample_play {

inline std::shared_ptr<MGChessBox> ChessBox()
{
    return std::dynamic_pointer_cast<MGChessBox>(PlayDriver::Widget("MGChessBox"));
}

// Left clicks on each reel's window from its start until it shows its
// piece's column: the first click moves it from 9 to 1, each next one up.
inline std::vector<std::pair<float, float>> ChessBoxSolution()
{
    std::vector<std::pair<float, float>> clicks;
    const std::shared_ptr<MGChessBox> game = ChessBox();
    if (!game || !game->IsPlayable())
        return clicks;
    for (chessbox::Reel reel : {chessbox::kPawn, chessbox::kKnight, chessbox::kQueen, chessbox::kRook}) {
        const MGPuzzleItem& piece = *game->GetReels()[reel];
        const float windowY = game->ReelY(chessbox::kStartPosition) + 32.0f;
        const int target = chessbox::PositionOfColumn(chessbox::CodeOfReel(game->GetCodes(), reel));
        for (int click = 0; click < target; ++click)
            clicks.emplace_back(piece.node->Sprite().GetPosX(), windowY);
    }
    return clicks;
}

inline Steps WorkshopToStudy()
{
    return {ClickNode("ws_study_door"), WaitForRoom("Study"), ExpectRoom("Study", 0)};
}

// The box opened by the game's "Complete" list: the medal inside.
inline Steps ChessBoxOpened()
{
    return {
        ExpectClickState("st_chessbox", "open"),
        Expect("the medal lies in the open box",
               [](PlayDriver& play) { play.Expect(RoomNode("st_medal") && RoomNode("st_medal")->IsShown(), "no medal"); }),
    };
}

inline Steps TakeTheMedal()
{
    return {
        ClickNode("st_medal"),
        Expect("the medal is taken", [](PlayDriver& play) {
            play.Expect(Inventory().count("st_medal") == 1, "the inventory holds " + Ids(Inventory()));
        }),
    };
}

// The chess box opened, its opening screen looked at, solved by mouse; the
// medal taken.
inline Steps StudyChessBoxSolved()
{
    return Join({
        WorkshopToStudy(),
        OpenGame("st_chessbox", "MGChessBox"),
        {Golden("ChessBoxOpening.png"),
         ClickInGame("the reels", "MGChessBox", ChessBoxSolution),
         WaitUntil("the chess box opens", [](PlayDriver&) { return ChessBox() && ChessBox()->IsCompleted(); }, 200),
         WaitForGameClosed("MGChessBox")},
        ChessBoxOpened(),
        TakeTheMedal(),
    });
}

// The chess box opened and skipped with the skip button; the medal left
// where it lies.
inline Steps StudyChessBoxSkipped()
{
    return Join({WorkshopToStudy(), OpenGame("st_chessbox", "MGChessBox"), SkipGame("MGChessBox"), ChessBoxOpened()});
}

inline Steps StudyToWorkshop()
{
    return {ClickNode("st_door"), WaitForRoom("Workshop")};
}

}  // namespace sample_play
