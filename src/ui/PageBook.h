#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class LMap;

// One entry of a page list file: a page id and its scene map file.
struct PageListEntry {
    std::string id;
    std::string mapFile;
};

// Reads a page list (root `rootName`, `page` elements with `id` and
// `mapfile`) in file order; entries lacking either attribute are skipped.
// False when the file cannot be loaded or has another root.
bool ReadPageList(const std::string& path, const char* rootName, std::vector<PageListEntry>& entries);

// The pages of the help and tutorial books, ordered by id compared as text
// (so "10" comes before "2"), and the page shown. Turning never wraps.
class PageBook {
public:
    PageBook() = default;
    // The current page is a position in this book's own map.
    PageBook(const PageBook&) = delete;
    PageBook& operator=(const PageBook&) = delete;

    // A later page with the same id replaces the earlier one; the current
    // page stays where it was.
    void Add(const std::string& id, std::shared_ptr<LMap> page);

    size_t Count() const { return pages_.size(); }
    bool HasCurrent() const { return current_ != pages_.end(); }
    LMap* Current() const { return HasCurrent() ? current_->second.get() : nullptr; }
    const std::string* CurrentId() const { return HasCurrent() ? &current_->first : nullptr; }
    // With no pages, both are true: there is nowhere to turn.
    bool IsFirst() const { return !HasCurrent() || current_ == pages_.begin(); }
    bool IsLast() const { return !HasCurrent() || std::next(current_) == pages_.end(); }

    void GoFirst() { current_ = pages_.begin(); }
    // False when the page did not change (fewer than two pages, or at the end).
    bool GoNext();
    bool GoPrev();
    // False, leaving the current page, when no page has that id.
    bool GoTo(const std::string& id);

private:
    using Pages = std::map<std::string, std::shared_ptr<LMap>>;
    Pages pages_;
    Pages::iterator current_ = pages_.end();
};
