#pragma once
#include "minigames/SettingCheck.h"

#include <string>
#include <vector>

// Every setting the mini-games read, in one table for the frame and one for
// each game of the catalogue: what a game maker may write in the settings
// file, what each key defaults to and which values a game accepts. A value
// outside its rule is replaced by the default with a warning.

// The frame's settings, which every game reads.
const SettingTable& FrameSettings();

// The tables of the sixteen games, each under the game's catalogue name (a
// game that reads no setting of its own has an empty table).
const std::vector<SettingTable>& GameSettingTables();

// The table of the game of that catalogue name; throws std::logic_error for a
// name without one.
const SettingTable& GameSettings(const std::string& game);
