/*
 * Lets quest code work on the nodes of the room's LMap through QuestNode objects. Lookups and
 * clones go through View, which keeps one wrapper per node address in views_ and hands the same
 * one out on later calls. The wrappers copy no node state, so a change made elsewhere shows at the
 * next call. views_ owns the wrappers: a QuestNode pointer ends when RemoveNode is called for it
 * or LoadRoom for the whole room.
 */
#include "scene/LMapQuestScene.h"

#include "core/BaseResources.h"
#include "engine/IND_Particle.h"
#include "scene/LMap.h"

class LMapQuestScene::NodeView : public QuestNode {
public:
    NodeView(LMapNode& node, BaseResources& resources) : node_(node), resources_(resources) {}

    // RemoveNode and CloneParticleNode use this to get from a QuestNode back to the map's own
    // node.
    LMapNode& Node() const { return node_; }

    const std::string& GetName() const override { return node_.GetName(); }
    bool IsParticle() const override { return node_.IsParticle(); }
    std::string GetParticleFile() const override { return node_.GetParticleFile(); }
    float GetX() const override { return node_.Sprite().GetPosX(); }
    float GetY() const override { return node_.Sprite().GetPosY(); }
    int GetZ() const override { return node_.Sprite().GetPosZ(); }
    void SetPosition(float x, float y, int z) override { node_.SetPosition(x, y, z); }
    float GetAngleZ() const override { return node_.Sprite().GetAngleZ(); }
    // Sets all three angles on the sprite, whereas LMapNode::SetAngleRad would leave two of them
    // as they are.
    void SetAngleXYZ(float x, float y, float z) override { node_.Sprite().SetAngleXYZ(x, y, z); }
    float GetScaleX() const override { return node_.Sprite().GetScaleX(); }
    float GetScaleY() const override { return node_.Sprite().GetScaleY(); }
    void SetScale(float x, float y) override { node_.Sprite().SetScale(x, y); }
    int GetTransparency() const override { return node_.Sprite().GetTransparency(); }
    void SetTransparency(int value) override { node_.Sprite().SetTransparency(value); }
    // Sprites have no radius of their own in this engine.
    float GetRadius() const override { return 0.0f; }
    void SetRadius(float) override {}
    bool IsShown() const override { return node_.IsShown(); }
    // Goes through the node, not the sprite, so that the node's own flag stays equal and a
    // particle's emitter 0 starts or stops.
    void SetShow(bool shown) override { node_.SetShow(shown); }
    void SetPickable(bool pickable) override { node_.SetPickable(pickable); }

    std::shared_ptr<IND_Surface> GetSurface() const override
    {
        // The inventory picture wins over the scene picture; GetSurfaceFile chooses the same way,
        // so picture and file name match.
        if (node_.HasInventoryImage())
            return node_.GetInventoryImage();
        // The resource cache hands out the node's own shared picture.
        return node_.GetSurface() ? resources_.LoadSurfaceAlpha(node_.GetSurfaceFile()) : nullptr;
    }
    std::string GetSurfaceFile() const override
    {
        return node_.HasInventoryImage() ? node_.GetInventoryImageFile() : node_.GetSurfaceFile();
    }
    bool ChangeSurface(const std::string& file) override
    {
        node_.ChangeSurface(file);
        return true;
    }

    int GetSequenceCount() const override
    {
        // Tests the kind because GetAnimation returns the address of a member and is never null,
        // even for an image node.
        return node_.IsAnimation() ? const_cast<LMapNode&>(node_).GetAnimation()->GetNumSequences() : 0;
    }
    void SetSequence(int sequence) override { node_.Sprite().SetSequence(sequence); }
    void StopAnimation() override { node_.Sprite().StopAnimation(); }
    void StartAnimation() override { node_.Sprite().StartAnimation(); }

    bool HasEmitter() const override { return node_.GetParticle() != nullptr; }
    void SetEmitterLoop(int emitter, int loop) override
    {
        // Without a particle object the emitter calls do nothing, so callers need not ask
        // HasEmitter first.
        if (IND_Particle* particle = node_.GetParticle())
            particle->SetLoop(emitter, loop != 0);
    }
    void StartEmitter(int emitter) override
    {
        if (IND_Particle* particle = node_.GetParticle())
            particle->Start(emitter);
    }
    void StopEmitter(int emitter) override
    {
        if (IND_Particle* particle = node_.GetParticle())
            particle->Stop(emitter);
    }
    void StopEmitterSmoothly(int emitter) override
    {
        if (IND_Particle* particle = node_.GetParticle())
            particle->StopSmoothly(emitter);
    }

private:
    LMapNode& node_;
    BaseResources& resources_;
};

LMapQuestScene::LMapQuestScene(LMap& map, BaseResources& resources) : map_(map), resources_(resources) {}

// Defined here because destroying views_ needs the complete NodeView, which the header only
// declares.
LMapQuestScene::~LMapQuestScene() = default;

QuestNode* LMapQuestScene::View(LMapNode* node)
{
    if (!node)
        return nullptr;
    // For a new address operator[] inserts an empty pointer, which is filled just below.
    std::unique_ptr<NodeView>& view = views_[node];
    if (!view || &view->Node() != node)
        view = std::make_unique<NodeView>(*node, resources_);
    return view.get();
}

QuestNode* LMapQuestScene::FindNode(const std::string& name)
{
    return View(map_.FindNode(name));
}

void LMapQuestScene::RemoveNode(QuestNode* node)
{
    if (!node)
        return;
    // The target is read first, because erasing the view destroys the object that `node` points
    // to.
    LMapNode* target = &static_cast<NodeView*>(node)->Node();
    views_.erase(target);
    map_.RemoveNode(target);
}

QuestNode* LMapQuestScene::CloneParticleNode(QuestNode* source, const std::string& name)
{
    if (!source)
        return nullptr;
    // The cast requires a source handed out by this class. A null clone passes through View as
    // null.
    return View(map_.CloneParticleNode(&static_cast<NodeView*>(source)->Node(), name));
}

bool LMapQuestScene::LoadRoom(const std::string& mapFile)
{
    // Earlier QuestNode pointers are invalid from here on, even when the load returns false.
    views_.clear();
    return map_.LoadRoom(mapFile);
}
