/*
 * Gives a quest manager a scene and a set of listeners that live in memory, so its commands can be
 * checked without drawing or files. FakeSceneMap owns the FakeNode objects and replaces them all
 * when a room is loaded, so node pointers do not outlive a room. RecordingHooks takes the calls
 * meant for the rest of the game and appends each as a line to one list, which keeps their order
 * across interfaces. QuestTask builds the records that start such commands.
 */
#pragma once
#include "scene/QuestHooks.h"
#include "scene/QuestSceneMap.h"
#include "scene/TaskRecord.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// A quest list's record as a script writes it.
inline TaskRecord QuestTask(const char* taskID, const std::string& destID = "", const std::string& text = "",
                            int32_t val = 0, int32_t val1 = 0, const std::string& sourceID = "any")
{
    // Fields not set below keep TaskRecord's own defaults. QuestTask("loadRoom", "", "Cellar")
    // gives a record with text Cellar, both values 0 and sourceID any.
    TaskRecord record;
    record.type = TaskRecord::kQuestTask;
    record.taskID = taskID;
    record.destID = destID;
    record.text = text;
    record.val = val;
    record.val1 = val1;
    record.sourceID = sourceID;
    return record;
}

// A scene node that only keeps what it is told. Destroyed nodes are freed, so
// a use after removal shows under AddressSanitizer.
class FakeNode : public QuestNode {
public:
    explicit FakeNode(const std::string& name, bool particle = false) : name(name), particle(particle) {}

    const std::string& GetName() const override { return name; }
    bool IsParticle() const override { return particle; }
    float GetX() const override { return x; }
    float GetY() const override { return y; }
    int GetZ() const override { return z; }
    void SetPosition(float nx, float ny, int nz) override { x = nx, y = ny, z = nz; }
    float GetAngleZ() const override { return angleZ; }
    // The interface reads back the Z angle alone; a test checks X and Y through the fields.
    void SetAngleXYZ(float ax, float ay, float az) override { angleX = ax, angleY = ay, angleZ = az; }
    float GetScaleX() const override { return scaleX; }
    float GetScaleY() const override { return scaleY; }
    void SetScale(float sx, float sy) override { scaleX = sx, scaleY = sy; }
    int GetTransparency() const override { return transparency; }
    void SetTransparency(int value) override { transparency = value; }
    float GetRadius() const override { return radius; }
    void SetRadius(float value) override { radius = value; }
    bool IsShown() const override { return shown; }
    // Showing or hiding a particle node also switches its emitter. A new particle node starts out
    // shown but not emitting, so it takes this call or StartEmitter to set emitting.
    void SetShow(bool value) override
    {
        shown = value;
        if (particle)
            emitting = value;
    }
    void SetPickable(bool value) override { pickable = value; }
    std::shared_ptr<IND_Surface> GetSurface() const override { return surface; }
    std::string GetSurfaceFile() const override { return file; }
    // Reports success for whatever path it gets and loads no picture; the surface field stays as
    // it was.
    bool ChangeSurface(const std::string& path) override
    {
        file = path;
        return true;
    }
    int GetSequenceCount() const override { return sequences; }
    void SetSequence(int value) override { sequence = value; }
    void StopAnimation() override { animating = false; }
    void StartAnimation() override { animating = true; }
    bool HasEmitter() const override { return particle; }
    void SetEmitterLoop(int l, int c) override { loop = l, loopCount = c; }
    void StartEmitter(int) override { emitting = true; }
    void StopEmitter(int) override { emitting = false; }
    // Ends emission at once, so a test cannot tell a smooth stop from a plain one by the emitting
    // flag.
    void StopEmitterSmoothly(int) override { emitting = false; }

    std::string name;
    bool particle = false;
    float x = 100.0f, y = 200.0f;
    int z = 5;
    float angleX = 0, angleY = 0, angleZ = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    int transparency = 255;
    float radius = 0;
    bool shown = true;
    bool pickable = true;
    std::shared_ptr<IND_Surface> surface;
    std::string file;
    int sequences = 0;
    int sequence = 0;
    bool animating = false;
    int loop = -1, loopCount = -1;
    bool emitting = false;
};

// Scene maps by file: loading a room makes fresh nodes of the names listed
// for its file (a name starting with '*' is a particle node). Nodes change
// only through its calls, which keep its name index.
class FakeSceneMap : public QuestSceneMap {
public:
    QuestNode* FindNode(const std::string& name) override { return Find(name); }
    void RemoveNode(QuestNode* node) override
    {
        // The name is copied before the erase below frees the node. A null node is noted as an
        // empty string and erases nothing.
        removed.push_back(node ? node->GetName() : "");
        dirty_ = true;
        // Nodes are matched by address, not by name, so another node of the same name stays and
        // can be found afterwards.
        nodes.erase(std::remove_if(nodes.begin(), nodes.end(), [&](const auto& held) { return held.get() == node; }),
                    nodes.end());
    }
    QuestNode* CloneParticleNode(QuestNode* source, const std::string& name) override
    {
        if (!source)
            return nullptr;
        // From the source just z is used: a source at the default z of 5 gives a clone at 6, while
        // position, scale and the rest start at FakeNode's defaults. The clone is a particle node
        // whatever the source is.
        auto clone = std::make_unique<FakeNode>(name, true);
        clone->z = source->GetZ() + 1;
        dirty_ = true;
        nodes.push_back(std::move(clone));
        return nodes.back().get();
    }
    bool LoadRoom(const std::string& mapFile) override
    {
        loaded.push_back(mapFile);
        dirty_ = true;
        // Frees the nodes of the previous room, so pointers to them end here. The lookup below
        // adds an empty layout for an unknown file, which therefore loads as a room without nodes
        // and still returns true.
        nodes.clear();
        for (const std::string& name : layouts[mapFile]) {
            const bool particle = !name.empty() && name[0] == '*';
            Add(particle ? name.substr(1) : name, particle);
        }
        return true;
    }

    FakeNode* Add(const std::string& name, bool particle = false)
    {
        dirty_ = true;
        nodes.push_back(std::make_unique<FakeNode>(name, particle));
        return nodes.back().get();
    }
    // The first node of that name; by index, as benchmarks look up nodes
    // by the hundred thousand.
    FakeNode* Find(const std::string& name)
    {
        // The index is rebuilt on the first lookup after a change, so a run of additions or
        // removals costs one rebuild rather than one each.
        if (dirty_)
            Reindex();
        auto found = index_.find(name);
        return found == index_.end() ? nullptr : found->second;
    }

    std::map<std::string, std::vector<std::string>> layouts;
    std::vector<std::unique_ptr<FakeNode>> nodes;
    std::vector<std::string> loaded;
    std::vector<std::string> removed;

private:
    void Reindex()
    {
        index_.clear();
        // Walks backwards so that the earliest node of a name is written last and wins. With two
        // nodes named cup, Find returns the one added first.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            index_[(*it)->name] = it->get();
        dirty_ = false;
    }

    std::unordered_map<std::string, FakeNode*> index_;
    bool dirty_ = true;
};

// Every hook, recording its calls as lines of text.
class RecordingHooks : public QuestSpeech,
                       public QuestSearchBar,
                       public QuestListener,
                       public QuestWidgets,
                       public QuestBoard,
                       public QuestPlayer,
                       public QuestPhysics {
public:
    // The parts are joined by bars and empty ones keep their place: text door_locked with no sound
    // or voice and table 0 becomes "Say door_locked|||0".
    void Say(const std::string& textID, const std::string& sound, const std::string& voice, int table) override
    {
        calls.push_back("Say " + textID + "|" + sound + "|" + voice + "|" + std::to_string(table));
    }
    void HideHighlights() override { calls.push_back("HideHighlights"); }
    void SetContentMode(int mode) override { calls.push_back("SetContentMode " + std::to_string(mode)); }
    void Refresh() override { calls.push_back("Refresh"); }
    void ActivateHint() override { calls.push_back("ActivateHint"); }
    void ForgetNode(const std::string& nodeName) override { calls.push_back("ForgetNode " + nodeName); }
    void ForgetRoomNodes() override { calls.push_back("ForgetRoomNodes"); }
    void ShowWidget(const std::string& name) override { calls.push_back("ShowWidget " + name); }
    void HideWidget(const std::string& name) override { calls.push_back("HideWidget " + name); }
    void LoadLevel(const std::string& file, const std::string& room, const std::string& tag) override
    {
        calls.push_back("LoadLevel " + file + "|" + room + "|" + tag);
    }
    void RestartGame() override { calls.push_back("RestartGame"); }
    void SetCloseRequest(bool request) override { calls.push_back("SetCloseRequest " + std::to_string(request)); }
    void OnLevelLoaded() override { calls.push_back("OnLevelLoaded"); }
    // Questions are answered from the fields a test sets and leave no line in calls.
    bool IsGameHeld() const override { return gameHeld; }
    bool HasCurrentPlayer() const override { return hasPlayer; }
    std::string GetHOGroupID() const override { return hoGroupID; }
    void AddDiaryPage(const std::string& page) override { calls.push_back("AddDiaryPage " + page); }
    void AddGeneralDiaryPage(const std::string& page) override { calls.push_back("AddGeneralDiaryPage " + page); }
    void ResetProgress() override { calls.push_back("ResetProgress"); }
    bool ApplyImpulse(const std::string& shapeID, float x, float y) override
    {
        // The cast drops the fraction towards zero, so an impulse of 2.9, -2.9 is recorded as 2
        // -2.
        calls.push_back("ApplyImpulse " + shapeID + " " + std::to_string(int(x)) + " " + std::to_string(int(y)));
        return true;
    }

    // The same object fills all seven places, each converting to a different base interface. The
    // result holds plain pointers, so this object has to outlive the manager that receives it.
    QuestHooks All()
    {
        return QuestHooks{this, this, this, this, this, this, this};
    }
    // Compares whole lines, arguments included: counting "Say door_locked" does not find "Say
    // door_locked|||0".
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    std::vector<std::string> calls;
    bool hasPlayer = false;
    bool gameHeld = false;
    std::string hoGroupID;
};
