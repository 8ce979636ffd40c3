/*
 * Runs a beam puzzle in three rounds, in which lit warriors pass light on along beams that the
 * player turns. Load looks up the nodes, builds the warriors of every round and starts the first.
 * Each frame Update handles the mouse, and TraceBeams copies the pieces into plain states, lets
 * the rules work on them and writes the result back. A solved round starts the round timer; while
 * it runs, input and tracing rest, and after the delay StartRound brings in the next warriors.
 * Much of the state sits in the pieces' kind fields, which mean something different for figure,
 * light point and beam.
 */
#include "minigames/MGGoddessLake.h"

#include "core/CIndieLib.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "engine/IND_Entity2dManager.h"
#include "minigames/GameMapLayer.h"
#include "minigames/GameMapTools.h"
#include "minigames/RequiredNodes.h"
#include "minigames/ScriptCounter.h"
#include "minigames/MiniGameSettings.h"
#include "scene/LMapNode.h"
#include "scene/QUItemManager.h"
#include "ui/MGPuzzleItem.h"
#include "ui/WidgetBaseOstrel.h"

#include <cmath>
#include <cstdio>

namespace {

const char* const kGame = "MGGoddessLake";

// Warriors by round, in the order they are made; the first is the source
// and the first four's light points span the direction table.
const char* const kRoundWarriors[3][4] = {{"Warrior_TR", "Warrior_TL", "Warrior_BL", "Warrior_BR"},
                                          {"Warrior_BL_Lake1", "Warrior_BR_Lake1", nullptr, nullptr},
                                          {"Warrior_TR_Lake2", "Warrior_TL_Lake2", nullptr, nullptr}};

float Distance(const IND_Entity2d& a, const IND_Entity2d& b)
{
    return std::hypot(a.GetPosX() - b.GetPosX(), a.GetPosY() - b.GetPosY());
}

}  // namespace

LakeWarrior::LakeWarrior(const WindowServices& services, LMap& map, LMapNode& figure, LMapNode& point,
                         LMapNode& beamTemplate)
{
    warrior = std::make_shared<MGPuzzleItem>(services, &figure, &map);
    warrior->Init();
    // The figure's kind keeps the length in pixels at which its beam is stopped, or -1 for a beam
    // of full length.
    warrior->kind = -1;
    point.Sprite().SetCollisionArea("", 0, 0, ostrel::ImageWidth(point), ostrel::ImageHeight(point));
    lightPoint = std::make_shared<MGPuzzleItem>(services, &point, &map);
    lightPoint->Init();
    // The light point's kind is the light level that the rules read and write.
    lightPoint->kind = 0;

    // The beam starts at the light point and runs along its angle.
    LMapNode* copy = ostrel::WidgetBaseOstrel::CloneNode(beamTemplate, map);
    IND_Entity2d& sprite = copy->Sprite();
    copy->SetPosition(point.Sprite().GetPosX(), point.Sprite().GetPosY(), -1);
    // With the hot spot on the left edge, a narrower region later shortens the far end and leaves
    // the start in place.
    sprite.SetHotSpot(0.0f, 0.5f);
    // A beam crosses other warriors and must not take the clicks meant for them.
    copy->SetPickable(false);
    sprite.SetCollisionArea("", 0, 0, ostrel::ImageWidth(*copy), ostrel::ImageHeight(*copy));
    beam = std::make_shared<MGPuzzleItem>(services, copy, &map);
    beam->Init();
    // The beam's kind is its step in the rules' aim, kept together with the target angle.
    beam->kind = 0;
    beam->SetShow(false);
}

MGGoddessLake::MGGoddessLake(const MiniGameServices& services, std::string mapFile)
    : BaseMiniGame(services, std::move(mapFile)), map_(services.windows.scene)
{
    // The timer belongs to the shared manager. One still running from before would make Update
    // take the first frames for a break between rounds.
    if (TimerManager* timers = services.ui.timers)
        timers->GetTimer(kRoundTimer).Stop();
}

MGGoddessLake::~MGGoddessLake()
{
    // Besides dropping the pieces this stops the round timer, which outlives the game object.
    Reset();
}

void MGGoddessLake::Show()
{
    // A script showing the game while it is open must not make the warriors twice.
    Reset();
    ready_ = Load();
    completed_ = false;
    BaseMiniGame::Show();
}

void MGGoddessLake::Reset()
{
    // The index refers to warriors_, so it is dropped with that list.
    hovered_ = -1;
    rounds_.clear();
    warriors_.clear();
    table_ = {};
    // Both point into the map that is cleared below.
    beamTemplate_ = goddess_ = nullptr;
    ready_ = false;
    map_.Clear();
    if (TimerManager* timers = GameServices().ui.timers)
        timers->StopTimer(kRoundTimer);
}

bool MGGoddessLake::Load()
{
    map_.Load(GetMapFile());
    AdoptMapOntoLayer(map_, GetLayer());
    const VarDatabase& settings = GameServices().windows.settings;
    const SettingTable& table = GameSettings(kGame);
    // The count wraps at a whole turn: whole turns of the step change nothing,
    // and without them the other button's negated step stays in range.
    rotateStep_ = ReadCheckedSetting(settings, kGame, table, "MGGoddessLakeRotateAngle") % 360;
    roundDelay_ = ReadCheckedSetting(settings, kGame, table, "MGGoddessLakeRoundDelay");

    // Every node is looked up before any piece is made: a map lacking one
    // plays nothing (the skip still ends it).
    RequiredNodes required(map_, kGame);
    beamTemplate_ = required.Find("LightBeam");
    goddess_ = required.Find("GoddeesPoint");
    // Each list keeps the order of kRoundWarriors, on which the indices for the direction table
    // rest: found[0][1] is Warrior_TL.
    std::vector<std::pair<LMapNode*, LMapNode*>> found[3];
    for (int round = 0; round < 3; ++round)
        for (const char* name : kRoundWarriors[round])
            if (name)
                found[round].push_back({required.Find(name), required.Find(std::string(name) + "_LightPoint")});
    if (!required.AllFound())
        return false;

    // Only the clones made for the warriors are ever shown.
    beamTemplate_->SetShow(false);
    goddess_->Sprite().SetCollisionArea("", 0, 0, ostrel::ImageWidth(*goddess_), ostrel::ImageHeight(*goddess_));
    rounds_.resize(3);
    for (int round = 0; round < 3; ++round)
        for (const auto& [figure, point] : found[round])
            CreateWarrior(*figure, *point, round);

    const auto at = [](const LMapNode* node) { return lake::Point{node->Sprite().GetPosX(), node->Sprite().GetPosY()}; };
    // Light points of TL, BR, TR and BL.
    table_ = lake::BuildDirectionTable(
        {at(found[0][1].second), at(found[0][3].second), at(found[0][0].second), at(found[0][2].second)});
    hovered_ = -1;
    // Needs the direction table built above. StartRound resets the angles only for later rounds,
    // so the first round gets them here.
    ResetWarriorAngles();
    StartRound(0);
    return true;
}

void MGGoddessLake::CreateWarrior(LMapNode& figure, LMapNode& point, int round)
{
    auto warrior = std::make_shared<LakeWarrior>(GameServices().windows, map_, figure, point, *beamTemplate_);
    // Figure and point wait hidden at alpha 0 until StartRound reveals them. The beam is left out:
    // it is hidden when made, and SetLit shows it.
    for (MGPuzzleItem* piece : {warrior->warrior.get(), warrior->lightPoint.get()}) {
        piece->alphaTarget = 0.0f;
        piece->alphaRate = 1.0f;
        piece->node->SetShow(false);
        piece->overlay.SetShow(false);
    }
    // The same object goes into both lists: warriors_ gives the index used by the rules and the
    // hover, rounds_ tells whom to reveal. The first one made gets index 0, the source in
    // TraceBeams.
    warriors_.push_back(warrior);
    rounds_[round].push_back(warrior);
}

void MGGoddessLake::SetLit(LakeWarrior& warrior, bool lit)
{
    // TraceBeams calls this every frame, so an unchanged state ends here.
    if (warrior.lit == lit)
        return;
    warrior.lit = lit;
    warrior.beam->SetShow(lit);
    warrior.lightPoint->lit = lit;
}

void MGGoddessLake::RotateWarrior(int step, MGPuzzleItem& beam)
{
    // The rules are told on which side of the goddess the beam starts; an equal x counts as the
    // right side.
    const bool leftSide = beam.node->Sprite().GetPosX() < table_.goddessX;
    const lake::BeamAim aim = lake::RotateBeam(table_, {beam.kind, beam.targetAngle}, step, leftSide);
    beam.kind = aim.step;
    // Only the target changes here; the sprite follows when the beam is updated.
    beam.targetAngle = aim.targetAngle;
}

void MGGoddessLake::ResetWarriorAngles()
{
    const VarDatabase& settings = GameServices().windows.settings;
    const SettingTable& table = GameSettings(kGame);
    // Covers the warriors of every round, so beams the player turned in earlier rounds go back to
    // their start too.
    for (const auto& warrior : warriors_) {
        MGPuzzleItem& beam = *warrior->beam;
        // From 0 with its target: a start between two directions keeps the
        // target, which would otherwise still be the last round's aim.
        beam.targetAngle = 0.0f;
        beam.kind = 0;
        // For the figure Warrior_TR the key is MGGoddessLakeWarrior_TRAngle.
        const std::string key = std::string(kGame) + warrior->warrior->node->GetName() + "Angle";
        int start = ReadCheckedSetting(settings, kGame, table, key);
        // Steps from this start would never land on a beam direction, so the start is replaced by
        // the value RefusedSetting returns.
        if (lake::DirectionsMet(rotateStep_, start) == 0)
            start = RefusedSetting(kGame, table.Rule(key), start,
                                   "is never brought onto a beam direction by steps of " + std::to_string(rotateStep_));
        // The beam stands at 0, so the start angle itself serves as the step.
        RotateWarrior(start, beam);
        // At its start at once: turning there from 0 would sweep a lit beam
        // across its own warrior, who stands where 0 points on the right of
        // the lake.
        IND_Entity2d& sprite = beam.node->Sprite();
        sprite.SetAngleXYZ(sprite.GetAngleX(), sprite.GetAngleY(), beam.targetAngle);
        beam.overlay.SetAngleXYZ(beam.overlay.GetAngleX(), beam.overlay.GetAngleY(), beam.targetAngle);
    }
}

void MGGoddessLake::PressWarrior(LakeWarrior& warrior, bool forward)
{
    // A dark warrior neither turns nor makes a sound.
    if (!warrior.lit)
        return;
    RotateWarrior(forward ? rotateStep_ : -rotateStep_, *warrior.beam);
    PlaySound("MGGoddessLakeRotate", true);
}

void MGGoddessLake::StartRound(int round)
{
    currentRound_ = round;
    // After the last round Update asks for round 3, which is out of range, and that is how the
    // game ends. The flag is set before Complete, so that it runs once.
    if (round < 0 || round >= int(rounds_.size())) {
        if (!completed_) {
            completed_ = true;
            Complete();
        }
        return;
    }
    // Warriors of earlier rounds are not hidden again, so the rounds are played with 4, 6 and 8 of
    // them.
    for (const auto& warrior : rounds_[round])
        for (MGPuzzleItem* piece : {warrior->warrior.get(), warrior->lightPoint.get()}) {
            piece->alphaTarget = 1.0f;
            piece->alphaRate = 1.0f;
            piece->node->SetShow(true);
            piece->overlay.SetShow(true);
        }
    // The first round has no counter, and Load has already set its angles. The second round runs
    // MGGoddessLakeRound1.
    if (round > 0) {
        char counter[250];
        std::snprintf(counter, sizeof counter, "MGGoddessLakeRound%i", round);
        if (QUItemManager* quest = GameServices().ui.quest)
            StartScriptCounter(*quest, counter);
        ResetWarriorAngles();
    }
}

int MGGoddessLake::FindWarrior(const LMapNode* node) const
{
    // Only the figure counts: a light point or another node of the map gives -1.
    for (size_t i = 0; i < warriors_.size(); ++i)
        if (warriors_[i]->warrior->node == node)
            return int(i);
    return -1;
}

void MGGoddessLake::Update(int mouseX, int mouseY, int flag)
{
    BaseMiniGame::Update(mouseX, mouseY, flag);
    if (!IsVisible())
        return;
    // During the fade the nodes only take over its alpha; there is no play yet.
    if (!IsFadeFinished()) {
        PassFadeToNodes(map_, AlphaByte());
        return;
    }
    if (!ready_ || !IsPlaying())
        return;
    TimerManager* timers = GameServices().ui.timers;
    IND_Timer* roundTimer = timers ? &timers->GetTimer(kRoundTimer) : nullptr;
    // The running timer is itself the mark of the break; no other flag is kept.
    const bool betweenRounds = roundTimer && roundTimer->IsStarted();

    const LogicalMouse mouse = Mouse(mouseX, mouseY);
    const LMapNode* node = PickNode(map_, mouse.x, mouse.y);
    if (node && !completed_ && !betweenRounds) {
        const int found = FindWarrior(node);
        // Selection changes only when the mouse reaches another warrior, and the old one is let go
        // first.
        if (found != hovered_) {
            if (hovered_ >= 0)
                warriors_[hovered_]->warrior->Deselect();
            hovered_ = found;
            // A dark warrior becomes the hovered one but is not selected, since a press would not
            // turn it.
            if (hovered_ >= 0 && warriors_[hovered_]->lit)
                warriors_[hovered_]->warrior->Select();
        }
        if (hovered_ >= 0) {
            if (mouse.leftPressed)
                PressWarrior(*warriors_[hovered_], true);
            if (mouse.rightPressed)
                PressWarrior(*warriors_[hovered_], false);
        }
    } else if (hovered_ >= 0) {
        // Reached when the mouse leaves the nodes, when a break begins and when the game is
        // completed.
        warriors_[hovered_]->warrior->Deselect();
        hovered_ = -1;
    }

    // During the break the pieces are still updated, so fades and turns run on while the light
    // stays as it was.
    TraceBeams(!betweenRounds);

    // Only a running timer has a delay to wait out: a stopped one reads 0,
    // which a delay of 0 would take for the end of it.
    if (betweenRounds && roundTimer->GetTicks() >= uint32_t(roundDelay_)) {
        // Stopped before the next round starts, or the next frame would still count as the break
        // and move on again.
        roundTimer->Stop();
        StartRound(currentRound_ + 1);
    }
}

lake::BeamProbe MGGoddessLake::Probe() const
{
    const IND_Entity2dManager* sprites = GameServices().ui.engine ? GameServices().ui.engine->Entity2dManager : nullptr;
    lake::BeamProbe probe;
    // Tells whether the beam of warrior w meets the light point of warrior v, and how far that
    // point lies from the beam's start. Without a sprite manager nothing is hit.
    probe.hitsLightPoint = [this, sprites](size_t w, size_t v) -> std::optional<float> {
        const IND_Entity2d& beam = warriors_[w]->beam->node->Sprite();
        const IND_Entity2d& point = warriors_[v]->lightPoint->node->Sprite();
        if (!sprites || !sprites->IsCollision(&point, "*", &beam, "*"))
            return std::nullopt;
        return Distance(point, beam);
    };
    probe.passesGoddess = [this, sprites](size_t w) -> std::optional<float> {
        const IND_Entity2d& beam = warriors_[w]->beam->node->Sprite();
        if (!sprites || !sprites->IsCollision(&goddess_->Sprite(), "*", &beam, ""))
            return std::nullopt;
        return Distance(goddess_->Sprite(), beam);
    };
    // The callbacks hold this object and read the sprites when called, so a probe sees the beams
    // as they stand at that moment and must not outlive the game.
    return probe;
}

void MGGoddessLake::TraceBeams(bool tracing)
{
    // Built in the order of warriors_, so index i is the same warrior in the states, in the probe
    // and in the list.
    std::vector<lake::Warrior> states;
    for (const auto& warrior : warriors_)
        states.push_back({warrior->warrior->node->IsShown(), warrior->lit, warrior->lightPoint->kind,
                          warrior->warrior->kind});
    const lake::BeamProbe probe = Probe();
    if (tracing)
        lake::LightAlongBeams(states, probe);
    for (size_t i = 0; i < warriors_.size(); ++i) {
        LakeWarrior& warrior = *warriors_[i];
        const lake::Warrior& state = states[i];
        if (state.traced) {
            // A stopped beam shows and collides only up to where it stops.
            IND_Entity2d& beam = warrior.beam->node->Sprite();
            const int height = ostrel::ImageHeight(*warrior.beam->node);
            // A beam 600 pixels wide with a stop at 180 is cut to 180; with a stop of -1 it keeps
            // its 600.
            const int length = state.stop >= 0 ? state.stop : ostrel::ImageWidth(*warrior.beam->node);
            beam.SetRegion(0, 0, length, height);
            // The collision area is set again only when the stop has changed. A new warrior's -1
            // matches the full-length area its constructor gave the beam.
            if (warrior.warrior->kind != state.stop) {
                warrior.warrior->kind = state.stop;
                beam.SetCollisionArea("", 0, 0, length, height);
            }
        }
        // This pass only lights warriors; going dark is left to the check after the decay.
        if (state.lit)
            SetLit(warrior, true);
        warrior.lightPoint->kind = state.level;
        // The pieces move before the second check, so that the probe there meets the beams as
        // turned and cut in this frame.
        warrior.warrior->Update();
        warrior.beam->Update();
        warrior.lightPoint->Update();
    }
    if (!tracing)
        return;
    // Index 0 is the source, the first warrior made. The check changes the states in place, and
    // the loop below copies them back.
    const lake::RoundCheck check = lake::DecayAndCount(states, 0, probe);
    for (size_t i = 0; i < warriors_.size(); ++i) {
        // Here a warrior can also go dark, which hides its beam.
        SetLit(*warriors_[i], states[i].lit);
        warriors_[i]->lightPoint->kind = states[i].level;
    }
    if (check.solved) {
        // From the next frame on the running timer holds back tracing, so a solved round is
        // reported once.
        if (TimerManager* timers = GameServices().ui.timers)
            timers->StartTimer(kRoundTimer);
        PlaySound("MGGoddessLakeRoundComplete", true);
    }
}
