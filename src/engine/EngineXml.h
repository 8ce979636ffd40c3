#pragma once
#include <string>
#include <tinyxml.h>

// Reading the engine's own XML formats (animations, bitmap fonts, particle
// definitions), read through the engine's resource file reader.

// False when the file is missing, does not parse, or nests deeper than the
// parser can safely recurse.
bool LoadEngineXml(TiXmlDocument& document, const std::string& name);

// Parses XML text under the same depth rule; the game's own data files use it too.
bool ParseXmlText(TiXmlDocument& document, const std::string& text);

// Calls `visit(const TiXmlElement&)` for each child element of `parent` named
// `name`, or for every child element when `name` is null, in document order.
// A null parent visits nothing, so a missing section reads as an empty one.
template <typename Visit>
void ForEachChildElement(const TiXmlNode* parent, const char* name, Visit&& visit) {
    if (!parent)
        return;
    for (const TiXmlElement* child = name ? parent->FirstChildElement(name) : parent->FirstChildElement(); child;
         child = name ? child->NextSiblingElement(name) : child->NextSiblingElement())
        visit(*child);
}

// The attribute as a whole number (leading blanks, sign, digits), clamped to
// the int range; `fallback` when absent or without digits.
int IntAttribute(const TiXmlElement* element, const char* name, int fallback);
// The attribute as a finite real; `fallback` when absent or not a number.
double RealAttribute(const TiXmlElement* element, const char* name, double fallback);

// The folder part of a file name, with its trailing separator ("" for none).
std::string FolderOf(const std::string& name);
