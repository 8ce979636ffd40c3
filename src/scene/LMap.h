#pragma once
#include "scene/LMapNode.h"
#include "scene/SceneServices.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class ScenePhysics;
class TiXmlElement;

// The visible objects of one scene or window, on fourteen layers, loaded
// from a scene map file. Each layer's list order is its drawing order: after
// every insertion or removal the sprites from the changed position on have
// z equal to their index. Main thread only (the diary pages are loaded on
// the loading thread before the main thread uses them).
class LMap {
public:
    static constexpr int kLayerCount = 14;
    using NodeList = std::vector<std::unique_ptr<LMapNode>>;

    // The shared particle nodes every room gets.
    static constexpr const char* kRoomParticlesFile = "resources//maps//roomPart.xml";

    // Without physics a room's physics file is logged and skipped.
    explicit LMap(const SceneServices& services, ScenePhysics* physics = nullptr);
    ~LMap();
    LMap(const LMap&) = delete;
    LMap& operator=(const LMap&) = delete;

    void SetPhysics(ScenePhysics* physics) { physics_ = physics; }

    // Replaces the content with the file's nodes. A file that cannot be read
    // leaves the map as it was; a fault later in the file keeps the nodes
    // read before it. Every fault is a warning and false.
    bool Load(const std::string& path);
    // Load plus the shared particle nodes and the room's physics file; an
    // empty path asks for a file.
    bool LoadRoom(const std::string& path);
    // Destroys every node; particles and game mode stay as they are.
    void Clear();

    // The first node of that name, layers from 0, each list from its start.
    LMapNode* FindNode(const std::string& name) const;
    // Takes the node; a negative index counts as 0, one past the end appends.
    // The node moves to the layer when it was made for another. A layer
    // outside 0..13 destroys the node and changes nothing.
    LMapNode* InsertNode(int layer, int index, std::unique_ptr<LMapNode> node);
    // Destroys the node; a pointer no list holds changes nothing.
    void RemoveNode(LMapNode* node);
    // Orders the layer's list by its sprites' z, ties kept in list order, and
    // leaves every z as it is: a game that raises a piece by z then finds it
    // last in the list, where picking starts.
    void SortLayerByZ(int layer);
    // An unnamed image copy of the source, inserted at the source's z.
    LMapNode* CloneNode(const LMapNode& source);
    // A copy of a particle node with its own particle object, at z + 1.
    LMapNode* CloneParticleNode(const LMapNode* source, const std::string& name);

    // The layer's nodes in drawing order; an empty list for a layer outside 0..13.
    const NodeList& GetLayer(int layer) const;
    bool HasParticles() const { return hasParticles_; }
    int GetGameMode() const { return gameMode_; }

    // Asks the player for a map file (open or save); empty when cancelled
    // or when no file chooser is available.
    static std::string ChooseMapFile(const std::string& title, bool open);

private:
    // False with the warning text in `fault` when the element cannot be read.
    bool ReadNode(const TiXmlElement& element, std::string& fault);
    bool MakeParticleNode(const TiXmlElement& element, bool readShow, std::string& fault);
    // False when a shared particle node cannot be made.
    bool ReadRoomParticles();
    void RenumberFrom(NodeList& list, size_t position);

    SceneServices services_;
    ScenePhysics* physics_;
    std::array<NodeList, kLayerCount> layers_;
    bool hasParticles_ = false;
    int gameMode_ = 0;
};
