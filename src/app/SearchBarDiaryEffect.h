#pragma once
#include "ui/BaseInventory.h"
#include "ui/WidgetNotepad.h"

// The notepad stops the search bar's diary-button effect when it opens.
class SearchBarDiaryEffect : public ostrel::DiaryButtonEffect {
public:
    explicit SearchBarDiaryEffect(BaseInventory& searchBar) : searchBar_(searchBar) {}

    void StopDiaryButtonEffect() override { searchBar_.StopDiaryEffect(); }

private:
    BaseInventory& searchBar_;
};
