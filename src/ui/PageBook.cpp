/*
 * Reads page lists and moves a book's current page, an iterator into its id-ordered map.
 */
#include "ui/PageBook.h"

#include "core/XmlDocument.h"
#include "engine/EngineXml.h"

bool ReadPageList(const std::string& path, const char* rootName, std::vector<PageListEntry>& entries)
{
    TiXmlDocument document;
    const TiXmlElement* root = LoadXmlRoot(document, path, rootName);
    if (!root)
        return false;
    // Appends to `entries` without clearing it; the strings are copied because the document ends
    // with this function.
    ForEachChildElement(root, "page", [&](const TiXmlElement& page) {
        const char* id = page.Attribute("id");
        const char* mapFile = page.Attribute("mapfile");
        if (id && mapFile)
            entries.push_back({id, mapFile});
    });
    return true;
}

void PageBook::Add(const std::string& id, std::shared_ptr<LMap> page)
{
    // Inserting into a map keeps its iterators, so the current page stays.
    pages_[id] = std::move(page);
}

bool PageBook::GoNext()
{
    // IsLast is also true when no page is current, so the end iterator is never advanced, even if
    // pages were added but none was chosen.
    if (pages_.size() < 2 || IsLast())
        return false;
    ++current_;
    return true;
}

bool PageBook::GoPrev()
{
    if (pages_.size() < 2 || IsFirst())
        return false;
    --current_;
    return true;
}

bool PageBook::GoTo(const std::string& id)
{
    const auto found = pages_.find(id);
    if (found == pages_.end())
        return false;
    current_ = found;
    return true;
}
