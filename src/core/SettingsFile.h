#pragma once
#include <string>
#include <vector>

// Readers of the settings file "Setting.xml" in the resources folder.

// Stores every `var` entry in the settings store (both its integer and its
// text); false, with a warning, when the file cannot be read.
bool LoadSettingsFile(const std::string& resourcesFolder);

struct FontSetting {
    std::string id;
    std::string path;  // as written, relative to the resources folder
    int size = 0;
    bool bold = false;
    bool italic = false;
};

// The TrueType fonts the file lists, in document order; false when the file
// cannot be read.
bool ReadFontSettings(const std::string& resourcesFolder, std::vector<FontSetting>& fonts);
