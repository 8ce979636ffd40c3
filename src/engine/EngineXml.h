#pragma once
#include <string>
#include <tinyxml.h>
#include <type_traits>
#include <utility>

// Reading the engine's own XML formats (animations, bitmap fonts, particle
// definitions), read through the engine's resource file reader.

// False when the file is missing, does not parse, or nests deeper than the
// parser can safely recurse.
bool LoadEngineXml(TiXmlDocument& document, const std::string& name);

// Parses XML text under the same depth rule; the game's own data files use it too.
bool ParseXmlText(TiXmlDocument& document, const std::string& text);

// Calls `visit(const TiXmlElement&)` for `first` and each following sibling
// element named `name`, or every following sibling when `name` is null, in
// document order. A visitor that returns bool stops the walk by returning
// false; the walk then returns false, else true. A null `first` visits nothing.
template <typename Visit>
bool ForEachElementFrom(const TiXmlElement* first, const char* name, Visit&& visit)
{
    for (const TiXmlElement* element = first; element;
         element = name ? element->NextSiblingElement(name) : element->NextSiblingElement()) {
        if constexpr (std::is_same_v<std::invoke_result_t<Visit&, const TiXmlElement&>, bool>) {
            if (!visit(*element))
                return false;
        } else {
            visit(*element);
        }
    }
    return true;
}

// The same for each child element of `parent` named `name`, or every child
// element when `name` is null. A null parent visits nothing, so a missing
// section reads as an empty one.
template <typename Visit>
bool ForEachChildElement(const TiXmlNode* parent, const char* name, Visit&& visit)
{
    if (!parent)
        return true;
    return ForEachElementFrom(name ? parent->FirstChildElement(name) : parent->FirstChildElement(), name,
                              std::forward<Visit>(visit));
}

// The attribute as a whole number (leading blanks, sign, digits), clamped to
// the int range; `fallback` when absent or without digits.
int IntAttribute(const TiXmlElement* element, const char* name, int fallback);
// The attribute as a finite real; `fallback` when absent or not a number.
double RealAttribute(const TiXmlElement* element, const char* name, double fallback);

// The folder part of a file name, with its trailing separator ("" for none).
std::string FolderOf(const std::string& name);
