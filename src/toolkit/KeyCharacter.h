#pragma once

// The character a key of the engine's input types (letters, digits, space
// and a few signs of the main block), or 0 for a key that types none.
wchar_t KeyCharacter(int key, bool shift);
