/*
 * Reads XML text files into numbered tables of entries and finds them again by id, in one table or
 * across all of them. LoadTexts converts each text from UTF-8 to wide characters, then to the
 * entry's code page, and stores it in the chosen table. A look-up that finds nothing returns the
 * shared empty_ entry. GetRandomTextId keeps its last pick in previousPick_, one index shared by
 * all tables.
 */
#include "core/TextMap.h"

#include "core/DebugLog.h"
#include "core/TextUtils.h"
#include "core/XmlDocument.h"
#include "engine/EngineXml.h"
#include "os/CodePage.h"
#include "os/Random.h"

#include <iterator>

namespace {

template <typename Text>
void ReplaceAll(Text& text, const Text& from, const Text& to)
{
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, as it would match at every position without end.
    for (size_t at = text.find(from); at != Text::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

template <typename Text>
void ReplaceEscapes(Text& text, const Text& backslashN, const Text& newline, const Text& backslashT, const Text& tab)
{
    ReplaceAll(text, backslashN, newline);
    ReplaceAll(text, backslashT, tab);
}

}  // namespace

TextMap* TextMap::Instance()
{
    static TextMap store;
    return &store;
}

bool TextMap::LoadTexts(const std::string& path, int table)
{
    if (table < 0 || table >= kTableCount)
        return false;
    TiXmlDocument document;
    const TiXmlElement* root = LoadXmlRoot(document, path, "texts");
    if (!root) {
        DebugLog::Instance()->Warning("TextMap: cannot read text file " + path + ": " + XmlLoadProblem(path, "texts"));
        return false;
    }
    // The id of the text read last, to point at a text that has no id.
    std::string previousId;
    // Returning false from the lambda ends the reading and makes the load fail; returning true
    // goes on to the next text.
    return ForEachChildElement(root, "text", [&](const TiXmlElement& element) {
        const char* id = element.Attribute("id");
        const char* source = element.Attribute("t");
        const char* codePage = element.Attribute("cp");
        if (!id || !source || !codePage) {
            const std::string text = id ? "text \"" + std::string(id) + "\""
                                        : previousId.empty() ? std::string("the first text")
                                                             : "the text after \"" + previousId + "\"";
            const char* missing = !id ? "id" : !source ? "t" : "cp";
            DebugLog::Instance()->Warning("TextMap: " + path + ": " + text + " has no " + missing +
                                          "; it and the texts after it are not read");
            return false;
        }
        previousId = id;
        TextEntry entry;
        entry.id = id;
        entry.source = source;
        entry.codePage = static_cast<unsigned>(CTextToInt(codePage));
        try {
            entry.text = Utf8ToWide(entry.source);
        } catch (const ConversionError& error) {
            DebugLog::Instance()->Warning(path + ": text " + entry.id + " skipped: " + error.what());
            // Malformed UTF-8 costs only this entry, unlike a missing attribute, which ends the
            // file.
            return true;
        }
        // A failed conversion leaves the code page text empty, but the entry is stored with its
        // wide text.
        if (!os::WideToCodePage(entry.text, entry.codePage, entry.codePageText))
            entry.codePageText.clear();
        ReplaceEscapes<std::wstring>(entry.text, L"\\n", L"\n", L"\\t", L"\t");
        ReplaceEscapes<std::string>(entry.codePageText, "\\n", "\n", "\\t", "\t");
        // A repeated id replaces the entry already in this table, whether it came from this file
        // or an earlier one.
        tables_[table][entry.id] = std::move(entry);
        return true;
    });
}

const TextEntry& TextMap::GetText(const std::string& id) const
{
    for (const auto& table : tables_) {
        auto found = table.find(id);
        // The reference points into the table: Clear ends it, and loading the same id again
        // changes what it shows.
        if (found != table.end())
            return found->second;
    }
    return empty_;
}

const TextEntry& TextMap::GetText(const std::string& id, int table) const
{
    if (table < 0 || table >= kTableCount)
        return empty_;
    auto found = tables_[table].find(id);
    return found == tables_[table].end() ? empty_ : found->second;
}

std::string TextMap::GetRandomTextId(int table)
{
    if (table < 0 || table >= kTableCount || tables_[table].empty())
        return std::string();
    const auto& entries = tables_[table];
    // With a single entry the loop below could never end once previousPick_ is 0.
    if (entries.size() == 1)
        return entries.begin()->first;
    long pick;
    do {
        // With three entries and a previous pick of 1, a draw of 7 gives 1 and is repeated, while
        // 8 gives 2. The index is compared, not the id, so a pick from one table also bars that
        // index in the next.
        pick = os::Rand() % static_cast<long>(entries.size());
    } while (pick == previousPick_);
    previousPick_ = pick;
    return std::next(entries.begin(), pick)->first;
}

void TextMap::Clear()
{
    for (auto& table : tables_)
        table.clear();
    // -1 is no index, so the next pick is unrestricted.
    previousPick_ = -1;
}
