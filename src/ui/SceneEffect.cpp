/*
 * Finds or clones a particle node of the scene map under a second name, either to be looked up
 * again by that name through SceneEffect or to be placed and started once by PlayEffectOnce.
 */
#include "ui/SceneEffect.h"

#include "scene/QuestSceneMap.h"

namespace {

QuestNode* FindOrCopy(QuestSceneMap* scene, const std::string& sourceName, const std::string& copyName)
{
    if (!scene)
        return nullptr;
    // The source must be in the map even when the copy already is; without it the lookup fails.
    QuestNode* source = scene->FindNode(sourceName);
    if (!source)
        return nullptr;
    if (QuestNode* copy = scene->FindNode(copyName))
        return copy;
    return scene->CloneParticleNode(source, copyName);
}

}  // namespace

bool SceneEffect::Attach(QuestSceneMap* scene, const std::string& sourceName, const std::string& copyName)
{
    // Cleared first, so a failed attach also forgets the effect attached before.
    copyName_.clear();
    if (!FindOrCopy(scene, sourceName, copyName))
        return false;
    copyName_ = copyName;
    return true;
}

QuestNode* SceneEffect::Get(QuestSceneMap* scene) const
{
    if (!scene || copyName_.empty())
        return nullptr;
    return scene->FindNode(copyName_);
}

bool PlayEffectOnce(QuestSceneMap* scene, const std::string& sourceName, const std::string& copyName, float x,
                    float y)
{
    QuestNode* copy = FindOrCopy(scene, sourceName, copyName);
    if (!copy)
        return false;
    copy->SetPosition(x, y, copy->GetZ());
    copy->SetEmitterLoop(0, 0);
    copy->StartEmitter(0);
    return true;
}
