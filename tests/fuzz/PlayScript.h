#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What a play target reads from its bytes: a fixed header, then the map file.
//
//   byte 0          which game or window (and, for a game, with the high bit,
//                   whether the bytes are the frame's map instead of its own)
//   byte 1          the wall clock's second, which seeds a game's random start
//   bytes 2..9      four settings: a key byte (0: none; else the nth of the
//                   world's keys, counted round) and a value byte (ValueOf)
//   bytes 10..81    24 steps of three bytes: what the mouse or keyboard does
//                   and for how long (see Step), the mouse's x / 4 and y / 3
//   the rest        the map file
//
// Bytes missing at the end of a short input read as 0.
struct PlayScript {
    static constexpr int kSettingCount = 4;
    static constexpr int kStepCount = 24;
    static constexpr size_t kHeaderSize = 2 + 2 * kSettingCount + 3 * kStepCount;

    struct Setting {
        // 0: none; else the key's number counted from 1.
        uint8_t key;
        int value;
    };

    enum class Action { Move, LeftDown, LeftUp, RightDown, RightUp, LeftClick, Escape, Return };

    // The mouse goes to (x, y), the action follows, then `frames` frames of
    // `frameMs` each run. The first byte holds the action (bits 0-2), the
    // frame length (bits 3-5: 16, 16, 33, 100, 250, 500, 1000 or 3000 ms)
    // and the frame count less one (bits 6-7).
    struct Step {
        Action action;
        int x;
        int y;
        int frameMs;
        int frames;
    };

    uint8_t choice = 0;
    int second = 0;
    std::vector<Setting> settings;
    std::vector<Step> steps;
    std::string map;
};

PlayScript ReadPlayScript(const std::string& bytes);

// A setting's value from one byte: 0 to 15 pick the edges a setting may be
// checked against (the int range's ends, zero, one, a turn of degrees, ...),
// the other bytes are small values from -128 to 127.
int SettingValueOf(uint8_t byte);
