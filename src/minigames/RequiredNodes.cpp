/*
 * Looks up map nodes by name and remembers failure: after one miss allFound_ stays false, whatever
 * later lookups find.
 */
#include "minigames/RequiredNodes.h"

#include "core/DebugLog.h"
#include "scene/LMap.h"

LMapNode* RequiredNodes::Find(const std::string& name)
{
    LMapNode* node = map_.FindNode(name);
    if (!node) {
        allFound_ = false;
        DebugLog::Instance()->Warning(game_ + ": the map has no node \"" + name + "\"; the game cannot start");
    }
    return node;
}

bool RequiredNodes::FindAll(std::initializer_list<const char*> names, std::vector<LMapNode*>& found)
{
    bool all = true;
    found.clear();
    for (const char* name : names) {
        // A missing node goes in as null, so found keeps one entry per name, and the loop runs on
        // to log the other missing names.
        found.push_back(Find(name));
        all = found.back() != nullptr && all;
    }
    return all;
}
