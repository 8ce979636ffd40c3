#pragma once
#include <string>
#include <tinyxml.h>

// Loads an XML document through the archive reader, so a file packed in
// "resources.pak" loads as if it were loose. False when the file is missing,
// does not parse, or nests deeper than the parser can safely recurse.
bool LoadXmlDocument(TiXmlDocument& document, const std::string& path);

// Loads the document and returns its first element named `rootName`; none
// when the file is missing or damaged or has another root.
const TiXmlElement* LoadXmlRoot(TiXmlDocument& document, const std::string& path, const char* rootName);

// Why LoadXmlRoot found no root, for the warning that names the file: "not
// found", "line 12: Error reading end tag." (the parser's line and reason),
// "nested too deeply" or "no <ItemList> element"; empty when it would load.
// Reads and parses the file again, so it costs nothing while files are sound.
std::string XmlLoadProblem(const std::string& path, const char* rootName);

// Parses XML text held in memory under the same depth rule.
bool ParseXmlDocument(TiXmlDocument& document, const std::string& text);

// Saving always writes a loose file, replaced atomically.
bool SaveXmlDocument(const TiXmlDocument& document, const std::string& path);

// The integer of an attribute as the C library's atoi reads it (leading
// blanks, optional sign, digits; 0 when none), clamped to the int range
// instead of overflowing. `fallback` when the attribute is absent.
int XmlIntAttribute(const TiXmlElement* element, const char* name, int fallback = 0);

// The text of an attribute, or `fallback` when it is absent.
std::string XmlTextAttribute(const TiXmlElement* element, const char* name, const std::string& fallback = std::string());
