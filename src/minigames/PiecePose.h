#pragma once

// Where a piece stands and how it is turned: logical pixels and degrees.
struct PiecePose {
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
};

// The games that finish when every piece is home compare exactly: a piece's
// move and turn end by setting the exact target, so a finished piece is equal
// and one still gliding is not.
bool IsExactlyHome(const PiecePose& now, const PiecePose& home);
