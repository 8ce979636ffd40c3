/*
 * Finds letters and digits by their offset in a run of key codes, and the remaining characters by
 * a switch.
 */
#include "toolkit/KeyCharacter.h"

#include "engine/IND_Key.h"

wchar_t KeyCharacter(int key, bool shift)
{
    if (key >= IND_A && key <= IND_Z)
        return wchar_t((shift ? L'A' : L'a') + (key - IND_A));
    // Shift is ignored for digits.
    if (key >= IND_1 && key <= IND_9)
        return wchar_t(L'1' + (key - IND_1));
    switch (key) {
    case IND_0:
        return L'0';
    case IND_SPACE:
        return L' ';
    case IND_MINUS:
        return shift ? L'_' : L'-';
    case IND_EQUALS:
        return shift ? L'+' : L'=';
    default:
        return 0;
    }
}
