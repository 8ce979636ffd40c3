#pragma once
#include <initializer_list>
#include <string>
#include <vector>

class LMap;
class LMapNode;

// The nodes a game cannot work without, looked up by name in its map. Every
// missing one is logged with the game's name and the node's; a game that
// finds one missing plays nothing and never touches the absent node (its
// frame's skip and menu buttons stay).
class RequiredNodes {
public:
    RequiredNodes(const LMap& map, std::string game) : map_(map), game_(std::move(game)) {}

    // The node, or none (logged).
    LMapNode* Find(const std::string& name);
    // The nodes in the order named; false when any is missing (each logged).
    bool FindAll(std::initializer_list<const char*> names, std::vector<LMapNode*>& found);
    bool AllFound() const { return allFound_; }

private:
    const LMap& map_;
    std::string game_;
    bool allFound_ = true;
};
