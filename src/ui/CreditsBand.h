#pragma once

// The band of the credits window through which the lines scroll, in window
// pixels: a line is opaque inside it and fades over `fadeDistance` pixels
// beyond either edge.
struct CreditsBand {
    // Where a line is: 1 below the band (reset and waiting), 2 in view
    // (inside it or fading out above it), 3 gone above the top once fully
    // faded.
    enum State { kWaiting = 1, kInside = 2, kGone = 3 };

    struct Look {
        int transparency = 0;  // 0..255 for the line's sprite
        State state = kWaiting;
    };

    float topEdge = 100.0f;
    float bottomEdge = 300.0f;
    float fadeDistance = 30.0f;

    // The look of a line whose y is `y`.
    Look LookAt(float y) const;
};
