#pragma once
#include "scene/QuestSceneMap.h"

#include <map>
#include <memory>

class BaseResources;
class LMap;
class LMapNode;

// The room's scene map as the quest manager sees it. Node views are made on
// first use and hold nothing but the node, so a view left behind for a node
// the map destroyed elsewhere is harmless: it is only found again through a
// live node at the same address.
class LMapQuestScene : public QuestSceneMap {
public:
    LMapQuestScene(LMap& map, BaseResources& resources);
    ~LMapQuestScene() override;

    QuestNode* FindNode(const std::string& name) override;
    void RemoveNode(QuestNode* node) override;
    QuestNode* CloneParticleNode(QuestNode* source, const std::string& name) override;
    bool LoadRoom(const std::string& mapFile) override;

private:
    class NodeView;
    QuestNode* View(LMapNode* node);

    LMap& map_;
    BaseResources& resources_;
    std::map<const LMapNode*, std::unique_ptr<NodeView>> views_;
};
