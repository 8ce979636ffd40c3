#pragma once
#include "minigames/BaseMiniGame.h"
#include "minigames/GoddessLakeRules.h"
#include "scene/LMap.h"

#include <memory>
#include <string>
#include <vector>

class LMapNode;
class MGPuzzleItem;

// One warrior of the lake: its figure, its own copy of the beam picture and
// its light point. The figure's `kind` is where its beam is stopped (-1 when
// it runs free), the beam's `kind` its direction step, the light point's
// `kind` its light level.
struct LakeWarrior {
    // Every node must exist (the game checks before making any).
    LakeWarrior(const WindowServices& services, LMap& map, LMapNode& figure, LMapNode& lightPoint,
                LMapNode& beamTemplate);

    std::shared_ptr<MGPuzzleItem> warrior;
    std::shared_ptr<MGPuzzleItem> beam;
    std::shared_ptr<MGPuzzleItem> lightPoint;
    bool lit = false;
};

// Warriors round a lake turn their light beams in fixed steps (left button
// one way, right button the other); a beam ending on another warrior's light
// point lights that warrior, whose beam then shines; "Warrior_TR" always
// shines. A round is solved when every warrior on show is lit and two beams
// stopped on light points pass the goddess. Four warriors play the first
// round, two more join in each of the next two; the second and third rounds
// start the counters "MGGoddessLakeRound1" and "...2" as they begin.
class MGGoddessLake : public BaseMiniGame {
public:
    static constexpr const char* kRoundTimer = "MGGoddessLakeTimerRounds";

    MGGoddessLake(const MiniGameServices& services, std::string mapFile);
    ~MGGoddessLake() override;

    void Show() override;
    void Update(int mouseX, int mouseY, int flag) override;
    void Reset() override;

    // For tests and the play-through: what a player sees.
    const std::vector<std::shared_ptr<LakeWarrior>>& Warriors() const { return warriors_; }
    int CurrentRound() const { return currentRound_; }
    const lake::DirectionTable& Directions() const { return table_; }

private:
    // False, logged, when the map lacks a node the game needs.
    bool Load();
    void CreateWarrior(LMapNode& figure, LMapNode& lightPoint, int round);
    void ResetWarriorAngles();
    void RotateWarrior(int step, MGPuzzleItem& beam);
    void PressWarrior(LakeWarrior& warrior, bool forward);
    void StartRound(int round);
    void TraceBeams(bool tracing);
    void SetLit(LakeWarrior& warrior, bool lit);
    // The warrior whose figure is the node; -1 for none.
    int FindWarrior(const LMapNode* node) const;
    lake::BeamProbe Probe() const;

    LMap map_;
    bool ready_ = false;
    LMapNode* beamTemplate_ = nullptr;
    LMapNode* goddess_ = nullptr;
    int hovered_ = -1;
    // In the map's order of creation; the first is the source.
    std::vector<std::shared_ptr<LakeWarrior>> warriors_;
    std::vector<std::vector<std::shared_ptr<LakeWarrior>>> rounds_;
    // Degrees a click moves a beam's count, less whole turns.
    int rotateStep_ = 45;
    lake::DirectionTable table_;
    int currentRound_ = 0;
    int roundDelay_ = 2000;
};
