/*
 * Turns a room's item XML into entries of the shared quest tables. ReadItemFile loads the document
 * and passes its root to ReadItemList, which hands the group section to ReadHOGroups and makes an
 * item of each other element. Items share one table across rooms, while group sets are stored
 * under the room's id.
 */
#include "scene/ItemFileReader.h"

#include "core/DebugLog.h"
#include "core/TextMap.h"
#include "core/XmlDocument.h"
#include "engine/EngineXml.h"

#include <tinyxml.h>

namespace {

const char* const kHOGroups = "HOGroups";
// Group texts come only from the table of "text.xml" and "textStory.xml", not
// from whichever table holds the id first.
constexpr int kGroupTextTable = 1;

HOItemGroup ReadHOItemGroup(const TiXmlElement* element)
{
    HOItemGroup group;
    group.name = XmlTextAttribute(element, "groupNameID");
    group.text = TextMap::Instance()->GetText(group.name, kGroupTextTable).text;
    group.inventory = XmlIntAttribute(element, "inventory") != 0;
    ForEachChildElement(element, "HOItem", [&group](const TiXmlElement& itemElement) {
        HOItem item;
        item.itemID = XmlTextAttribute(&itemElement, "itemID");
        item.inventory = XmlIntAttribute(&itemElement, "inventory") != 0;
        // Keyed by id, so a repeated item replaces the earlier one and counts once: three elements
        // with the ids a, b and b give a count of 2.
        group.items[item.itemID] = item;
    });
    // One inventory item is enough to make the whole group an inventory group, even when the
    // group's own attribute is 0 or absent.
    for (const auto& entry : group.items)
        group.inventory = group.inventory || entry.second.inventory;
    // A group without items stands for the one node named like the group.
    group.count = group.items.empty() ? 1 : static_cast<int32_t>(group.items.size());
    return group;
}

}  // namespace

void ReadHOGroups(const TiXmlElement* hoGroups, QuestItemTables& tables, const std::string& roomID)
{
    HOItemGroupSets sets;
    ForEachChildElement(hoGroups, "HOItemGroups", [&sets](const TiXmlElement& setElement) {
        HOItemGroupSet set;
        ForEachChildElement(&setElement, "HOItemGroup", [&set](const TiXmlElement& groupElement) {
            HOItemGroup group = ReadHOItemGroup(&groupElement);
            const std::string name = group.name;
            set[name] = std::move(group);
        });
        sets[XmlTextAttribute(&setElement, "ItemGroupsID")] = std::move(set);
    });
    tables.hoGroups[roomID] = std::move(sets);
}

void ReadItemList(QuestItemTables& tables, const TiXmlElement* itemList, const std::string& roomID)
{
    if (!itemList)
        return;
    if (const TiXmlElement* hoGroups = itemList->FirstChildElement(kHOGroups))
        ReadHOGroups(hoGroups, tables, roomID);
    ForEachChildElement(itemList, nullptr, [&](const TiXmlElement& element) {
        const std::string id = element.Value();
        // The group section is a sibling of the items, so it must be skipped here or it would be
        // stored as an item of that name.
        if (id == kHOGroups)
            return;
        // An id already in the table leaves its item untouched, and the false result is what
        // reveals the duplicate.
        if (!tables.items.try_emplace(id, &element, id, roomID).second)
            DebugLog::Instance()->Warning("Duplication ItemID: " + id + ",  roomID: " + roomID);
    });
}

void ReadItemFile(QuestItemTables& tables, const std::string& path, const std::string& roomID)
{
    TiXmlDocument document;
    const TiXmlElement* itemList = LoadXmlRoot(document, path, "ItemList");
    if (!itemList) {
        DebugLog::Instance()->Warning("ItemList: cannot read item file " + path + " of room " + roomID + ": " +
                                      XmlLoadProblem(path, "ItemList"));
        return;
    }
    ReadItemList(tables, itemList, roomID);
}
