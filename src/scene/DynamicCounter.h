#pragma once
#include "scene/Counter.h"

#include <cstdint>
#include <memory>
#include <string>

// What a node animation asks of its counter. `aux1`, `aux2` and `flag` mean
// different things per kind; see the kinds below.
struct DynamicCounterParams {
    // 0 hidden-object fade-out, 1 hint move, 2 fade in, 3 fade out, 4 fade out
    // and hide, 5 turn left, 6 turn right, 7 move rising, 8 move falling,
    // 9 grow, 10 shrink.
    int kind = 0;
    std::string name;
    std::string roomID;
    std::string nodeID;
    int32_t Val = 0;
    int32_t Val1 = 0;
    int32_t maxVal = 0;
    int32_t minVal = 0;
    int32_t maxVal1 = 0;  // kinds 2 to 10 (but 7, 8): the sweep duration
    int32_t minVal1 = 0;
    bool IsSave = false;
    int32_t aux1 = 0;  // kind 1: hint x; kinds 7, 8: duration; kinds 9, 10: 1000 for tenths of a percent
    int32_t aux2 = 0;  // kind 1: hint y; kinds 7, 8: not 0 when the pair is (y, x)
    // Kinds 2 to 10: 0 lets the second value rise, other values let it fall,
    // 1 also saves the state at the end. Kind 0: 1 puts the item in the
    // "invent" mouse-over state at the end.
    int32_t flag = 0;
    // Kind 0: the fade's duration in time units (the setting "HOItemHideFadeSpeed").
    int32_t hideFadeDuration = 200;
};

// A new active counter whose step group animates the node and whose end
// group finishes the change and deletes the counter.
std::unique_ptr<Counter> MakeDynamicCounter(const DynamicCounterParams& params);
