#include "minigames/MGGodsHead.h"

#include "core/DebugLog.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "minigames/GameMapLayer.h"
#include "minigames/ScriptCounter.h"
#include "minigames/SequenceDraw.h"
#include "minigames/SettingCheck.h"
#include "os/Random.h"
#include "os/WallClock.h"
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

TimerManager& Timers(const MiniGameServices& services)
{
    return services.ui.timers ? *services.ui.timers : *TimerManager::Instance();
}

}  // namespace

MGGodsHead::MGGodsHead(const MiniGameServices& services, std::string mapFile)
    : BaseMiniGame(services, std::move(mapFile)),
      map_(services.windows.scene),
      memory_(Timers(services), {"MGGodsHeadTimerSound", "MGGodsHeadTimerDelayStart"})
{
}

MGGodsHead::~MGGodsHead()
{
    pieces_.Clear();
    map_.Clear();
}

void MGGodsHead::Show()
{
    Reset();
    Load();
    round_ = 0;
    completed_ = false;
    // Seeded once per opening; every round draws on from there.
    os::SeedRandom(unsigned(os::UnixSecondsNow()));
    NewSequence();
    BaseMiniGame::Show();
}

void MGGodsHead::Reset()
{
    // Nothing of a playback closed half-way survives: the piece it showed
    // goes with the map, and nothing is playing or expected.
    memory_.Reset();
    pieces_.Clear();
    sounds_.clear();
    map_.Clear();
}

void MGGodsHead::Load()
{
    map_.Load(GetMapFile());
    AdoptMapOntoLayer(map_, GetLayer());

    const VarDatabase& settings = GameServices().windows.settings;
    gameType_ = settings.GetVal("MGGodsHeadGameType", 0);
    QUItemManager* quest = GameServices().ui.quest;
    if (const Counter* counter = quest ? quest->GetCounters().Find("MGGodsHeadGameType") : nullptr)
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
    for (int i = 0; i < kSets * kSetSize; ++i) {
        const int before = pieces_.Count();
        MakeItem(kAnimals[i]);
        if (pieces_.Count() > before) {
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
    if (quest)
        StartScriptCounter(*quest, counter);
}

void MGGodsHead::MakeItem(const std::string& name)
{
    LMapNode* node = map_.FindNode(name);
    if (!node)
        return;
    auto piece = std::make_shared<MGPuzzleItem>(GameServices().windows, node, &map_);
    if (LMapNode* press = map_.FindNode(name + "_Press")) {
        piece->backSurface = press->GetSurface();
        press->SetShow(false);
        press->SetPickable(false);
    }
    const int index = pieces_.Count();
    piece->onFlip = [this, index] { OnItemFlip(index); };
    piece->Init();
    pieces_.Add(piece);
    sounds_.push_back(name + "Sound");
}

void MGGodsHead::NewSequence()
{
    const int length = codeLengths_[size_t(round_)];
    std::vector<int> sequence;
    // Indices past the animals the map has are dropped, as the data allows.
    for (int index : DrawSequence({length, gameType_ * kSetSize, kSetSize}))
        if (index < pieces_.Count())
            sequence.push_back(index);
    memory_.Begin(sequence, timing_);
}

void MGGodsHead::Update(int mouseX, int mouseY, int flag)
{
    BaseMiniGame::Update(mouseX, mouseY, flag);
    if (!IsVisible())
        return;
    if (!IsFadeFinished()) {
        const int transparency = AlphaByte();
        PassFadeToNodes(map_, transparency);
        for (int i = 0; i < pieces_.Count(); ++i) {
            MGPuzzleItem& piece = pieces_.At(i);
            piece.alpha = piece.alphaTarget = transparency / 255.0f;
            piece.overlay.SetTransparency(transparency);
        }
        return;
    }
    if (!IsPlaying())
        return;
    const LogicalMouse mouse = Mouse(mouseX, mouseY);
    pieces_.HandleMouse(PickNode(map_, mouse.x, mouse.y), mouse, memory_.IsPlaying());
    memory_.Update(pieces_, completed_);
    pieces_.UpdateAll();
}

void MGGodsHead::OnItemFlip(int piece)
{
    if (memory_.IsPlaying()) {
        PlaySound(sounds_[size_t(piece)], true);
        return;
    }
    switch (memory_.Enter(piece)) {
    case SequenceMemory::Entry::Ignored:
        return;
    case SequenceMemory::Entry::Wrong:
        PlaySound("MGGodsHeadError", true);
        Error();
        return;
    case SequenceMemory::Entry::Right:
        PlaySound(sounds_[size_t(piece)], true);
        return;
    case SequenceMemory::Entry::Finished:
        PlaySound(sounds_[size_t(piece)], true);
        if (completed_)
            return;
        ++round_;
        StartRoundCounter();
        if (round_ >= rounds_) {
            completed_ = true;
            Complete();
        } else {
            NewSequence();
        }
        return;
    }
}

void MGGodsHead::StartRoundCounter() const
{
    char counter[250];
    std::snprintf(counter, sizeof counter, "MGGodsHeadType%iRound%i", gameType_, round_);
    if (QUItemManager* quest = GameServices().ui.quest)
        StartScriptCounter(*quest, counter);
}

void MGGodsHead::Complete()
{
    pieces_.LockAll(true);
    while (round_ < rounds_) {
        ++round_;
        StartRoundCounter();
    }
    BaseMiniGame::Complete();
}
