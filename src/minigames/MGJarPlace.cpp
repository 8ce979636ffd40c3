#include "minigames/MGJarPlace.h"

#include "core/DebugLog.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "minigames/GameMapLayer.h"
#include "minigames/ScriptCounter.h"
#include "minigames/SequenceDraw.h"
#include "minigames/SettingCheck.h"
#include "os/Random.h"
#include "os/WallClock.h"
#include "scene/LMapNode.h"
#include "scene/QUItemManager.h"
#include "ui/MGPuzzleItem.h"

#include <cstdio>

namespace {

const char* const kGame = "MGJarPlace";
const char* const kJars[] = {"JP_Jar_BR", "JP_Jar_TR", "JP_Jar_BL", "JP_Jar_TL"};

TimerManager& Timers(const MiniGameServices& services)
{
    return services.ui.timers ? *services.ui.timers : *TimerManager::Instance();
}

}  // namespace

MGJarPlace::MGJarPlace(const MiniGameServices& services, std::string mapFile)
    : BaseMiniGame(services, std::move(mapFile)),
      map_(services.windows.scene),
      memory_(Timers(services), {"MGJarPlaceTimerSound", "MGJarPlaceTimerDelayStart"})
{
}

MGJarPlace::~MGJarPlace()
{
    pieces_.Clear();
    map_.Clear();
}

void MGJarPlace::Show()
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

void MGJarPlace::Reset()
{
    // Nothing of a playback closed half-way survives: not the jar it lit,
    // not the playing state.
    memory_.Reset();
    pieces_.Clear();
    sounds_.clear();
    lights_.clear();
    levels_.clear();
    map_.Clear();
}

void MGJarPlace::Load()
{
    map_.Load(GetMapFile());
    AdoptMapOntoLayer(map_, GetLayer());
    const VarDatabase& settings = GameServices().windows.settings;
    rounds_ = 4;
    codeLengths_.clear();
    for (const char* key : {"MGJarPlaceCodeLengthRound1", "MGJarPlaceCodeLengthRound2", "MGJarPlaceCodeLengthRound3",
                            "MGJarPlaceCodeLengthRound4"})
        codeLengths_.push_back(ReadCheckedSetting(settings, kGame, {key, 3, 1, 64}));
    timing_.startDelay = ReadCheckedSetting(settings, kGame, {"MGJarPlaceStartDelay", 2000, 0, 600000});
    timing_.soundTime = ReadCheckedSetting(settings, kGame, {"MGJarPlaceSoundTime", 1000, 1, 60000});
    // The lights' fade divides by it.
    fadeTime_ = float(ReadCheckedSetting(settings, kGame, {"MGJarPlaceFadeTime", 2000, 1, 600000}));
    for (const char* jar : kJars)
        MakeJar(jar);
    if (pieces_.Count() < 2)
        DebugLog::Instance()->Warning(std::string(kGame) + ": the map has " + std::to_string(pieces_.Count()) +
                                      " jars; a sequence needs two, so nothing is shown (skip the game)");
}

void MGJarPlace::MakeJar(const std::string& name)
{
    LMapNode* node = map_.FindNode(name);
    LMapNode* light = map_.FindNode(name + "_Light");
    if (LMapNode* particles = map_.FindNode(name + "_part"))
        particles->SetShow(false);
    if (!node)
        return;
    auto piece = std::make_shared<MGPuzzleItem>(GameServices().windows, node, &map_);
    const int index = pieces_.Count();
    piece->onFlip = [this, index] { OnJarFlip(index); };
    // Without a light the jar lights nothing (not the first jar's light).
    piece->kind = -1;
    piece->Init();
    if (light) {
        light->Sprite().SetTransparency(0);
        piece->kind = int(lights_.size());
        lights_.push_back(light);
        levels_.push_back(0.0f);
    }
    pieces_.Add(piece);
    sounds_.push_back(name + "Sound");
}

void MGJarPlace::NewSequence()
{
    // Fewer than two jars draw nothing: the round cannot end, the skip can.
    memory_.Begin(DrawSequence({codeLengths_[size_t(round_)], 0, pieces_.Count()}), timing_);
}

void MGJarPlace::LightUp(int jar)
{
    const int light = pieces_.At(jar).kind;
    if (light >= 0 && light < int(levels_.size()))
        levels_[size_t(light)] = 255.0f;
}

void MGJarPlace::FadeLights()
{
    const float fall = 255.0f * FrameSeconds() * 1000.0f / fadeTime_;
    for (int jar = 0; jar < pieces_.Count(); ++jar) {
        const int light = pieces_.At(jar).kind;
        if (light < 0 || light >= int(levels_.size()))
            continue;
        float& level = levels_[size_t(light)];
        level -= fall;
        LMapNode& node = *lights_[size_t(light)];
        if (level < 0.0f)
            level = 0.0f;
        node.SetShow(level > 0.0f);
        node.Sprite().SetTransparency(int(level));
    }
}

void MGJarPlace::Update(int mouseX, int mouseY, int flag)
{
    BaseMiniGame::Update(mouseX, mouseY, flag);
    if (!IsVisible())
        return;
    if (!IsFadeFinished()) {
        PassFadeToNodes(map_, AlphaByte());
        return;
    }
    if (!IsPlaying())
        return;
    const LogicalMouse mouse = Mouse(mouseX, mouseY);
    pieces_.HandleMouse(PickNode(map_, mouse.x, mouse.y), mouse, memory_.IsPlaying());
    memory_.Update(pieces_, completed_);
    for (int jar = 0; jar < pieces_.Count(); ++jar)
        pieces_.At(jar).Update();
    FadeLights();
}

void MGJarPlace::OnJarFlip(int jar)
{
    if (memory_.IsPlaying()) {
        PlaySound(sounds_[size_t(jar)], true);
        LightUp(jar);
        return;
    }
    switch (memory_.Enter(jar)) {
    case SequenceMemory::Entry::Ignored:
        return;
    case SequenceMemory::Entry::Wrong:
        PlaySound("MGJarPlaceError", true);
        Error();
        return;
    case SequenceMemory::Entry::Right:
        PlaySound(sounds_[size_t(jar)], true);
        LightUp(jar);
        return;
    case SequenceMemory::Entry::Finished:
        PlaySound(sounds_[size_t(jar)], true);
        LightUp(jar);
        if (completed_)
            return;
        ++round_;
        if (QUItemManager* quest = GameServices().ui.quest)
            StartScriptCounter(*quest, "MGJarPlaceRound" + std::to_string(round_));
        if (round_ >= rounds_) {
            completed_ = true;
            Complete();
        } else {
            NewSequence();
        }
        return;
    }
}

void MGJarPlace::Complete()
{
    pieces_.LockAll(false);
    QUItemManager* quest = GameServices().ui.quest;
    while (round_ < rounds_) {
        ++round_;
        if (quest)
            StartScriptCounter(*quest, "MGJarPlaceRound" + std::to_string(round_));
    }
    BaseMiniGame::Complete();
}
