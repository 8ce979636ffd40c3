#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

class IND_Surface;

// A transparency as scripts and saved states give it, any whole number, held
// at the nearer end of 0..255. A rising sweep passes its top by up to a
// frame's worth; wrapped to a byte, 256 would put the node out for a frame.
inline int SaturatedTransparency(int32_t value)
{
    return std::clamp<int32_t>(value, 0, 255);
}

// A scene node as the quest's commands see it: its sprite's position, angle,
// scale, transparency and visibility, its picture, its animation and its
// particle emitter. Operations a node kind lacks do nothing.
class QuestNode {
public:
    virtual ~QuestNode() = default;

    virtual const std::string& GetName() const = 0;
    virtual bool IsParticle() const = 0;

    virtual float GetX() const = 0;
    virtual float GetY() const = 0;
    virtual int GetZ() const = 0;
    virtual void SetPosition(float x, float y, int z) = 0;
    virtual float GetAngleZ() const = 0;  // degrees
    virtual void SetAngleXYZ(float x, float y, float z) = 0;
    virtual float GetScaleX() const = 0;
    virtual float GetScaleY() const = 0;
    virtual void SetScale(float x, float y) = 0;
    virtual int GetTransparency() const = 0;
    virtual void SetTransparency(int value) = 0;  // 0..255
    virtual float GetRadius() const = 0;
    virtual void SetRadius(float radius) = 0;

    // Shown flag and sprite together; a particle node's emitter follows.
    virtual bool IsShown() const = 0;
    virtual void SetShow(bool shown) = 0;
    // Whether the listener's hit test may take the node.
    virtual void SetPickable(bool pickable) = 0;

    // The picture, shared with everyone who shows it (the inventory too).
    virtual std::shared_ptr<IND_Surface> GetSurface() const = 0;
    // The node's inventory picture file when it has one, else its image file.
    virtual std::string GetSurfaceFile() const = 0;
    virtual bool ChangeSurface(const std::string& file) = 0;

    virtual int GetSequenceCount() const = 0;
    virtual void SetSequence(int sequence) = 0;
    virtual void StopAnimation() = 0;
    virtual void StartAnimation() = 0;

    virtual bool HasEmitter() const = 0;
    virtual void SetEmitterLoop(int loop, int count) = 0;
    virtual void StartEmitter(int value) = 0;
    virtual void StopEmitter(int value) = 0;
    virtual void StopEmitterSmoothly(int value) = 0;
    // The particle definition a particle node was made from, for a copy in
    // another map; empty for other nodes.
    virtual std::string GetParticleFile() const { return {}; }
};

// The current room's scene map as the quest uses it: nodes by name (the first
// of that name, layers searched from 0 up).
class QuestSceneMap {
public:
    virtual ~QuestSceneMap() = default;

    virtual QuestNode* FindNode(const std::string& name) = 0;
    // Destroys the node; pointers to it are dead afterwards.
    virtual void RemoveNode(QuestNode* node) = 0;
    // A particle node copied from `source` under a new name, or none.
    virtual QuestNode* CloneParticleNode(QuestNode* source, const std::string& name) = 0;
    // Replaces every node with those of the room's map file.
    virtual bool LoadRoom(const std::string& mapFile) = 0;
};
