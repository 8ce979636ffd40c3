#pragma once
#include <string>

class QuestNode;
class QuestSceneMap;

// A particle effect of the interface: a copy of a room's particle node, held
// by its name only. Every room load (and a new game or restart) replaces the
// scene map's nodes, so a pointer kept across frames could dangle; the copy is
// looked up by name at each use, and one that the map no longer holds is
// absent until it is attached again.
class SceneEffect {
public:
    // Copies the node `sourceName` of the map as `copyName` (reusing a copy of
    // that name the map still holds). False, leaving the effect absent, when
    // the map has no such node.
    bool Attach(QuestSceneMap* scene, const std::string& sourceName, const std::string& copyName);
    // The copy, or none when it was never attached or the map lost it.
    QuestNode* Get(QuestSceneMap* scene) const;
    bool IsAttached(QuestSceneMap* scene) const { return Get(scene) != nullptr; }

private:
    std::string copyName_;
};

// Copies the particle node `sourceName` as `copyName` (or takes the copy of
// that name already there), places it at (x, y) at the source's depth and
// emits once. False when the map has no such node.
bool PlayEffectOnce(QuestSceneMap* scene, const std::string& sourceName, const std::string& copyName, float x,
                    float y);
