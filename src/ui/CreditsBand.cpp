/*
 * Works out a line's opacity and state from its distance beyond the band's edges.
 */
#include "ui/CreditsBand.h"

#include <algorithm>

CreditsBand::Look CreditsBand::LookAt(float y) const
{
    // A fade distance of 0 makes the lines switch at the edges.
    const float distance = fadeDistance != 0.0f ? fadeDistance : 1.0f;
    Look look;
    float fade = 0.0f;
    if (y > bottomEdge) {
        // With the edge at 300 and distance 30, y 315 gives fade 127.5 and transparency 127.
        fade = std::min(255.0f, (y - bottomEdge) * 255.0f / distance);
        look.state = kWaiting;
    } else if (y < topEdge) {
        fade = (topEdge - y) * 255.0f / distance;
        look.state = kInside;
        // At exactly 255 the line is invisible but still counts as inside.
        if (fade > 255.0f) {
            fade = 255.0f;
            look.state = kGone;
        }
    } else {
        look.state = kInside;
    }
    look.transparency = static_cast<int>(255.0f - fade);
    return look;
}
