#pragma once
#include <string>

// What the notepad shows for the player's place in the diary: which page
// buttons, and the counter text.
struct NotepadCounter {
    bool nextShown = false;
    bool prevShown = false;
    bool counterShown = false;
    std::wstring counter;
};

// `index` is the current page's position in the player's list (-1 for an
// empty list, the list's size for a page not in it), `count` the list's
// size. `format` holds "{pagenum}" and "{pagescount}"; empty means "n/m".
// An empty diary shows neither buttons nor counter, and a current page that
// is not in the list counts as the last page, so the counter never reads
// past the end.
NotepadCounter MakeNotepadCounter(int index, int count, const std::wstring& format);
