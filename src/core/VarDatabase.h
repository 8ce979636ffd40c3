#pragma once
#include <map>
#include <optional>
#include <string>

// The process-wide table of named settings variables: one integer map and one
// text map, both keyed case-sensitively. Every reader names its own default.
class VarDatabase {
public:
    // Created on first use and filled from the settings file at start-up; it
    // ends with the process.
    static VarDatabase* Instance();

    int GetVal(const std::string& name, int fallback) const;
    std::string GetText(const std::string& name, const std::string& fallback) const;
    void SetVal(const std::string& name, int value);
    void SetText(const std::string& name, const std::string& value);

    // Sets the integer from the text the settings file gives for it (null when
    // the entry gives none) as the C library reads it: its leading whole
    // number, 0 without one. A text that is more or less than a whole number
    // ("abc", "4O", "7.9", "", none) is kept, so that a reader with bounds can
    // refuse it instead of taking what the conversion made of it.
    void SetValFromText(const std::string& name, const char* text);
    // That text, while the integer still comes from it (SetVal and CopyVar
    // replace it), empty (no text) when the entry gave none; null for an
    // integer that is a number.
    const std::optional<std::string>* NonNumberText(const std::string& name) const;

    // Copies the integer and, independently, the text of `source` to `target`;
    // a map that lacks the source leaves the target as it was there.
    void CopyVar(const std::string& source, const std::string& target);

    // Empties both maps (a test starts from a clean store).
    void Clear();

private:
    std::map<std::string, int> values_;
    std::map<std::string, std::string> texts_;
    // Names whose integer was read from a text that is not a whole number,
    // or from no text at all.
    std::map<std::string, std::optional<std::string>> nonNumbers_;
};
