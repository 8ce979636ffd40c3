#include "minigames/MGGodsHead.h"

#include "core/DebugLog.h"
#include "core/VarDatabase.h"
#include "minigames/GameMapLayer.h"
#include "minigames/SequenceDraw.h"
#include "minigames/SettingCheck.h"
#include "scene/Counter.h"
#include "scene/LMapNode.h"
#include "scene/QUItemManager.h"
#include "ui/MGPuzzleItem.h"

#include <cstdio>

namespace {

const char* const kGame = "MGGodsHead";

// The small creatures (game type 0), then the larger animals (type 1).
const char* const kAnimals[MGGodsHead::kSets * MGGodsHead::kSetSize] = {
    "GH_Laddybug", "GH_Mosquito", "GH_Spider", "GH_Butterfly", "GH_Beetle",   "GH_Caterpillar", "GH_Ant",      "GH_Mantis",
    "GH_Bat",      "GH_Ape",      "GH_Snake",  "GH_Lizzard",   "GH_Jerboa",   "GH_Owl",         "GH_Scorpion", "GH_Frog"};

}  // namespace

MGGodsHead::MGGodsHead(const MiniGameServices& services, std::string mapFile)
    : SequenceGame(services, std::move(mapFile),
                   {{"MGGodsHeadTimerSound", "MGGodsHeadTimerDelayStart"}, "MGGodsHeadError", true})
{
}

void MGGodsHead::Load()
{
    map_.Load(GetMapFile());
    AdoptMapOntoLayer(map_, GetLayer());

    const VarDatabase& settings = GameServices().windows.settings;
    gameType_ = settings.GetVal("MGGodsHeadGameType", 0);
    if (QUItemManager* quest = GameServices().ui.quest)
        if (const Counter* counter = quest->GetCounters().Find("MGGodsHeadGameType"))
            gameType_ = counter->Val;
    // A type outside the sets would draw animals that are not there.
    if (gameType_ < 0 || gameType_ >= kSets) {
        DebugLog::Instance()->Warning(std::string(kGame) + ": game type " + std::to_string(gameType_) +
                                      " is no animal set (0.." + std::to_string(kSets - 1) + "); using 0");
        gameType_ = 0;
    }
    rounds_ = 2;
    codeLengths_ = {ReadCheckedSetting(settings, kGame, {"MGGodsHeadCodeLengthRound1", 3, 1, 64}),
                    ReadCheckedSetting(settings, kGame, {"MGGodsHeadCodeLengthRound2", 3, 1, 64})};
    timing_.startDelay = ReadCheckedSetting(settings, kGame, {"MGGodsHeadStartDelay", 2000, 0, 600000});
    timing_.soundTime = ReadCheckedSetting(settings, kGame, {"MGGodsHeadSoundTime", 1000, 1, 60000});

    int shown = 0;
    animalPieces_.assign(size_t(kSets * kSetSize), -1);
    for (int i = 0; i < kSets * kSetSize; ++i) {
        const int before = pieces_.Count();
        MakeItem(kAnimals[i]);
        if (pieces_.Count() > before) {
            animalPieces_[size_t(i)] = before;
            const bool inSet = i / kSetSize == gameType_;
            pieces_.At(before).SetShow(inSet);
            shown += inSet;
        }
    }
    if (shown == 0)
        DebugLog::Instance()->Warning(std::string(kGame) + ": the map has no animal of game type " +
                                      std::to_string(gameType_) + "; nothing is shown (skip the game)");
    char counter[250];
    std::snprintf(counter, sizeof counter, "MGGodsHeadType%iInit", gameType_);
    StartCounter(counter);
}

void MGGodsHead::MakeItem(const std::string& name)
{
    LMapNode* node = map_.FindNode(name);
    if (!node)
        return;
    MGPuzzleItem& piece = AddPiece(*node);
    if (LMapNode* press = map_.FindNode(name + "_Press")) {
        piece.backSurface = press->GetSurface();
        press->SetShow(false);
        press->SetPickable(false);
    }
    piece.Init();
}

std::vector<int> MGGodsHead::DrawRound()
{
    // Drawn by animal number among the animals of the set that the map has:
    // the pieces are packed, so an animal missing would otherwise shift the
    // draw onto the pieces of the hidden set.
    std::vector<int> animals;
    for (int animal = gameType_ * kSetSize; animal < (gameType_ + 1) * kSetSize; ++animal)
        if (animalPieces_[size_t(animal)] >= 0)
            animals.push_back(animal);
    std::vector<int> sequence;
    for (int animal : DrawSequence({codeLengths_[size_t(round_)], animals}))
        sequence.push_back(animalPieces_[size_t(animal)]);
    return sequence;
}

std::string MGGodsHead::RoundCounter(int round) const
{
    char counter[250];
    std::snprintf(counter, sizeof counter, "MGGodsHeadType%iRound%i", gameType_, round);
    return counter;
}

void MGGodsHead::PassFade(int transparency)
{
    SequenceGame::PassFade(transparency);
    for (int i = 0; i < pieces_.Count(); ++i) {
        MGPuzzleItem& piece = pieces_.At(i);
        piece.alpha = piece.alphaTarget = transparency / 255.0f;
        piece.overlay.SetTransparency(transparency);
    }
}
