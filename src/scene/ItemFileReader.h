#pragma once
#include "scene/QuestItemTables.h"

#include <string>

class TiXmlElement;

// Reads a room's item file into the tables: its items (an id already held,
// from this or another room, keeps its first item and logs the later one) and
// its hidden-object group sets. A file that cannot be read or has no
// `ItemList` adds nothing and logs a warning.
void ReadItemFile(QuestItemTables& tables, const std::string& path, const std::string& roomID);

// The same for an `ItemList` element already in memory.
void ReadItemList(QuestItemTables& tables, const TiXmlElement* itemList, const std::string& roomID);

// Replaces the room's hidden-object group sets with those of a `HOGroups`
// element (none: with no sets).
void ReadHOGroups(const TiXmlElement* hoGroups, QuestItemTables& tables, const std::string& roomID);
