#pragma once
#include <map>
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

    // Copies the integer and, independently, the text of `source` to `target`;
    // a map that lacks the source leaves the target as it was there.
    void CopyVar(const std::string& source, const std::string& target);

    // Empties both maps (a test starts from a clean store).
    void Clear();

private:
    std::map<std::string, int> values_;
    std::map<std::string, std::string> texts_;
};
