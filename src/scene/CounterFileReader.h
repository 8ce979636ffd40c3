#pragma once
#include <string>

class CounterTable;
class TiXmlElement;

// Reads a room's counter file into the table: each child of `Counters` is
// one counter named by its element. A name already held keeps its first
// counter and logs the later one; a file that cannot be read adds nothing.
void ReadCounterFile(CounterTable& table, const std::string& path, const std::string& roomID);

// The same for a `Counters` element already in memory.
void ReadCounters(CounterTable& table, const TiXmlElement* counters, const std::string& roomID);
