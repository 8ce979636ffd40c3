/*
 * Runs a memory game in which jars light up in a sequence the player has to repeat. Load fills the
 * map, the code lengths, the timings and the jars. The base class then asks DrawRound for a
 * sequence and reports a sounding jar through OnPieceSounded, which sets its light to full
 * strength for UpdateMore to dim frame by frame. lights_ and levels_ run in parallel and a piece's
 * kind is the index into both, so they have to grow and be cleared together.
 */
#include "minigames/MGJarPlace.h"

#include "core/DebugLog.h"
#include "core/VarDatabase.h"
#include "minigames/GameMapLayer.h"
#include "minigames/SequenceDraw.h"
#include "minigames/MiniGameSettings.h"
#include "scene/LMapNode.h"
#include "ui/MGPuzzleItem.h"

#include <algorithm>
#include <numeric>

namespace {

const char* const kGame = "MGJarPlace";
const char* const kJars[] = {"JP_Jar_BR", "JP_Jar_TR", "JP_Jar_BL", "JP_Jar_TL"};

}  // namespace

MGJarPlace::MGJarPlace(const MiniGameServices& services, std::string mapFile)
    : SequenceGame(services, std::move(mapFile),
                   {{"MGJarPlaceTimerSound", "MGJarPlaceTimerDelayStart"}, "MGJarPlaceError", false})
{
}

void MGJarPlace::ResetMore()
{
    lights_.clear();
    levels_.clear();
}

void MGJarPlace::Load()
{
    map_.Load(GetMapFile());
    AdoptMapOntoLayer(map_, GetLayer());
    const VarDatabase& settings = GameServices().windows.settings;
    const SettingTable& table = GameSettings(kGame);
    // This has to match the four keys below, because DrawRound indexes codeLengths_ with round_.
    rounds_ = 4;
    codeLengths_.clear();
    for (const char* key : {"MGJarPlaceCodeLengthRound1", "MGJarPlaceCodeLengthRound2", "MGJarPlaceCodeLengthRound3",
                            "MGJarPlaceCodeLengthRound4"})
        codeLengths_.push_back(ReadCheckedSetting(settings, kGame, table, key));
    timing_.startDelay = ReadCheckedSetting(settings, kGame, table, "MGJarPlaceStartDelay");
    timing_.soundTime = ReadCheckedSetting(settings, kGame, table, "MGJarPlaceSoundTime");
    fadeTime_ = float(ReadCheckedSetting(settings, kGame, table, "MGJarPlaceFadeTime"));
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
    MGPuzzleItem& piece = AddPiece(*node);
    // Without a light the jar lights nothing (not the first jar's light).
    piece.kind = -1;
    piece.Init();
    if (light) {
        light->Sprite().SetTransparency(0);
        // The index counts lights, not jars: if the second jar has no light, the third jar gets
        // kind 1 although it is piece 2.
        piece.kind = int(lights_.size());
        lights_.push_back(light);
        levels_.push_back(0.0f);
    }
}

std::vector<int> MGJarPlace::DrawRound()
{
    // Fewer than two jars draw nothing: the round cannot end, the skip can.
    std::vector<int> jars(size_t(pieces_.Count()));
    // The numbers drawn from are piece indices from 0 up, the same numbering OnPieceSounded uses
    // to find the jar.
    std::iota(jars.begin(), jars.end(), 0);
    return DrawSequence({codeLengths_[size_t(round_)], jars});
}

std::string MGJarPlace::RoundCounter(int round) const
{
    return "MGJarPlaceRound" + std::to_string(round);
}

void MGJarPlace::OnPieceSounded(int jar)
{
    const int light = pieces_.At(jar).kind;
    if (light >= 0 && light < int(levels_.size()))
        levels_[size_t(light)] = 255.0f;
}

void MGJarPlace::PassFade(int transparency)
{
    SequenceGame::PassFade(transparency);
    // The lower value wins: a light at level 120 stays at 120 while the game is at 200, and drops
    // to 80 with it when the game is at 80.
    for (size_t light = 0; light < lights_.size(); ++light)
        lights_[light]->Sprite().SetTransparency(std::min(transparency, int(levels_[light])));
}

void MGJarPlace::UpdateMore()
{
    // fadeTime_ is in milliseconds and the frame time in seconds, hence the factor 1000. With a
    // fade time of 2000 and a frame of 0.02 s a light loses 2.55, so a full glow is gone after
    // about 100 frames, or two seconds.
    const float fall = 255.0f * FrameSeconds() * 1000.0f / fadeTime_;
    for (int jar = 0; jar < pieces_.Count(); ++jar) {
        const int light = pieces_.At(jar).kind;
        if (light < 0 || light >= int(levels_.size()))
            continue;
        float& level = levels_[size_t(light)];
        level = std::max(0.0f, level - fall);
        LMapNode& node = *lights_[size_t(light)];
        node.SetShow(level > 0.0f);
        node.Sprite().SetTransparency(int(level));
    }
}
