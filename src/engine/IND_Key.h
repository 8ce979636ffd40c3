/*
 * Numbers the keys and mouse buttons that IND_Input uses directly as array indexes, so each code
 * must stay below its enum's count. The letters, 1 to 9 and the function keys are also reached by
 * adding an offset to the first of their run, so these runs must stay in order and without gaps.
 */
#pragma once

// Key codes of the engine's input: the USB keyboard usage numbers, so the
// Escape key is 41. Mouse buttons are numbered from 0.
enum IND_Key {
    IND_A = 4, IND_B, IND_C, IND_D, IND_E, IND_F, IND_G, IND_H, IND_I, IND_J, IND_K, IND_L, IND_M,
    IND_N, IND_O, IND_P, IND_Q, IND_R, IND_S, IND_T, IND_U, IND_V, IND_W, IND_X, IND_Y, IND_Z,
    // Counting up from 30 makes IND_9 38 and IND_0 39.
    IND_1 = 30, IND_2, IND_3, IND_4, IND_5, IND_6, IND_7, IND_8, IND_9, IND_0,
    IND_RETURN = 40,
    IND_ESCAPE = 41,
    IND_BACKSPACE = 42,
    IND_TAB = 43,
    IND_SPACE = 44,
    IND_MINUS = 45,
    IND_EQUALS = 46,
    IND_F1 = 58, IND_F2, IND_F3, IND_F4, IND_F5, IND_F6, IND_F7, IND_F8, IND_F9, IND_F10, IND_F11, IND_F12,
    IND_INSERT = 73,
    IND_HOME = 74,
    IND_PAGEUP = 75,
    IND_DELETE = 76,
    IND_END = 77,
    IND_PAGEDOWN = 78,
    IND_KEYRIGHT = 79,
    IND_KEYLEFT = 80,
    IND_KEYDOWN = 81,
    IND_KEYUP = 82,
    IND_KP_MINUS = 86,
    IND_KP_PLUS = 87,
    IND_KP_ENTER = 88,
    IND_LCTRL = 224,
    IND_LSHIFT = 225,
    IND_LALT = 226,
    IND_RCTRL = 228,
    IND_RSHIFT = 229,
    IND_RALT = 230,
    IND_KEY_COUNT = 256
};

enum IND_MouseButton {
    IND_MBUTTON_LEFT = 0,
    IND_MBUTTON_RIGHT = 1,
    IND_MBUTTON_MIDDLE = 2,
    IND_MBUTTON_COUNT = 3
};
