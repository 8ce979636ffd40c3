#pragma once
#include <functional>
#include <string>

// Every data file the engine opens by name (images, animations, bitmap fonts,
// particle definitions, TrueType faces) is read whole through one reader:
// loose files through the path resolver, until the game installs a reader
// that looks into its resource archive first.
using ResourceFileReader = std::function<bool(const std::string& name, std::string& bytes)>;

// Installed once at start-up, before any other thread runs; an empty reader
// restores the loose-file reader.
void SetResourceFileReader(ResourceFileReader reader);

bool ReadResourceFile(const std::string& name, std::string& bytes);
