#pragma once
#include <map>
#include <string>

struct TextEntry {
    std::string id;
    std::string source;        // as written in the file (UTF-8, escapes kept)
    std::wstring text;         // what is shown
    std::string codePageText;  // `text` in the entry's code page
    unsigned codePage = 0;
};

// The localised texts: five tables of text id to text, searched in order.
//   0 interface, 1 general and story, 2 never filled, 3 random lines, 4 diary.
class TextMap {
public:
    static constexpr int kTableCount = 5;

    // Created on first use at start-up, filled there and on the loading
    // thread; it ends with the process.
    static TextMap* Instance();

    // Reads one text file into one table; false when the file is missing, has
    // no `texts` root, or an entry lacks an attribute (entries before it stay).
    // Each of these is a warning naming the file and, for an entry, the text.
    bool LoadTexts(const std::string& path, int table);

    // The first table holding the id gives its entry; else an empty entry.
    const TextEntry& GetText(const std::string& id) const;
    // The entry of the id in one table only; an empty entry when that table
    // (or a table of that number) has none.
    const TextEntry& GetText(const std::string& id, int table) const;

    // A random id of the table, never the same as the previous pick.
    std::string GetRandomTextId(int table);

    // Empties every table (a test starts from a clean store).
    void Clear();

private:
    std::map<std::string, TextEntry> tables_[kTableCount];
    TextEntry empty_;
    long previousPick_ = -1;
};
