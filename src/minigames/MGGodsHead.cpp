/*
 * Turns up to sixteen named animals of the map into pieces, shows the eight of the chosen game
 * type and draws each round's sequence from them. Load settles the type first, because the visible
 * set, the opening counter, DrawRound and RoundCounter depend on it. Animals are counted by their
 * place in kAnimals, pieces by their order of creation; animalPieces_ leads from the one to the
 * other.
 */
#include "minigames/MGGodsHead.h"

#include "core/DebugLog.h"
#include "core/VarDatabase.h"
#include "minigames/GameMapLayer.h"
#include "minigames/SequenceDraw.h"
#include "minigames/MiniGameSettings.h"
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
    const SettingTable& table = GameSettings(kGame);
    gameType_ = ReadCheckedSetting(settings, kGame, table, "MGGodsHeadGameType");
    // A counter of the same name, set by the quest, is taken over the setting
    // and is checked by the same rule.
    if (QUItemManager* quest = GameServices().ui.quest)
        if (const Counter* counter = quest->GetCounters().Find("MGGodsHeadGameType"))
            gameType_ = CheckedValue(kGame, table.Rule("MGGodsHeadGameType"), counter->Val, "counter");
    // DrawRound reads codeLengths_ at round_, so a higher round count needs a further length
    // below.
    rounds_ = 2;
    codeLengths_ = {ReadCheckedSetting(settings, kGame, table, "MGGodsHeadCodeLengthRound1"),
                    ReadCheckedSetting(settings, kGame, table, "MGGodsHeadCodeLengthRound2")};
    timing_.startDelay = ReadCheckedSetting(settings, kGame, table, "MGGodsHeadStartDelay");
    timing_.soundTime = ReadCheckedSetting(settings, kGame, table, "MGGodsHeadSoundTime");

    int shown = 0;
    // Filled with -1 afresh, so an animal the map lacks keeps no index from an earlier load.
    animalPieces_.assign(size_t(kSets * kSetSize), -1);
    for (int i = 0; i < kSets * kSetSize; ++i) {
        // MakeItem returns nothing, so a grown piece count is the sign that the animal was found,
        // and the old count is its piece's index.
        const int before = pieces_.Count();
        MakeItem(kAnimals[i]);
        if (pieces_.Count() > before) {
            animalPieces_[size_t(i)] = before;
            // Numbers 0 to 7 divide to type 0 and 8 to 15 to type 1: GH_Owl, number 13, gives 13 /
            // 8 = 1.
            const bool inSet = i / kSetSize == gameType_;
            pieces_.At(before).SetShow(inSet);
            shown += inSet;
        }
    }
    // A sequence never repeats an animal twice running, so it needs two.
    if (shown < 2)
        DebugLog::Instance()->Warning(std::string(kGame) + ": the map has " + std::to_string(shown) +
                                      " animals of game type " + std::to_string(gameType_) +
                                      "; a sequence needs two, so nothing is shown (skip the game)");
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
        // The press node lends its picture to the piece's back and is then hidden and made
        // unpickable, so it does not stand in the map as a second animal.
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
    // With animal 2 missing, animal 3 is the third piece made, and a drawn 3 comes back as that
    // piece's index.
    for (int animal : DrawSequence({codeLengths_[size_t(round_)], animals}))
        sequence.push_back(animalPieces_[size_t(animal)]);
    return sequence;
}

// Type 1 and round 2 give "MGGodsHeadType1Round2".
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
        // Transparency runs from 0 to 255 and alpha from 0 to 1, so 51 becomes 0.2. The target is
        // set along with alpha, so the two do not differ after a fade step.
        piece.alpha = piece.alphaTarget = transparency / 255.0f;
        piece.overlay.SetTransparency(transparency);
    }
}
