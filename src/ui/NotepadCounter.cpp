/*
 * Turns a page position and a page count into button flags and counter text.
 */
#include "ui/NotepadCounter.h"

#include <boost/algorithm/string/replace.hpp>

#include <algorithm>

NotepadCounter MakeNotepadCounter(int index, int count, const std::wstring& format)
{
    NotepadCounter shown;
    if (count <= 0)
        return shown;
    // For count 5, index -1 becomes 0 and index 5 becomes 4, which reads 5/5 with no next button.
    index = std::clamp(index, 0, count - 1);
    shown.nextShown = index + 1 != count;
    shown.prevShown = index != 0;
    shown.counterShown = true;
    shown.counter = format.empty() ? std::wstring(L"{pagenum}/{pagescount}") : format;
    boost::algorithm::replace_all(shown.counter, L"{pagenum}", std::to_wstring(index + 1));
    boost::algorithm::replace_all(shown.counter, L"{pagescount}", std::to_wstring(count));
    return shown;
}
