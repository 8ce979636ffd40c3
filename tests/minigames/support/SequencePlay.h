#pragma once
// What a player of the two sequence games perceives, and the counters the
// shrine's games start.
#include "minigames/support/MiniGameFixture.h"

#include "minigames/SequencePieces.h"
#include "scene/LMapNode.h"
#include "ui/MGPuzzleItem.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

// The counters started since the log mark, in order. The test room has no
// counters, so the counter task interpreter logs every name it is given.
inline std::vector<std::string> StartedCounters(const std::string& log)
{
    static const std::string mark = "bad CountersID     :";
    std::vector<std::string> names;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(mark);
        if (at != std::string::npos)
            names.push_back(line.substr(at + mark.size()));
    }
    return names;
}

// Which pieces light up while `runFrame` is called `frames` times: a piece
// that starts to show (its lit picture, or its light rising) is noted,
// once per showing, with the frame it showed in.
struct Showing {
    int piece;
    int frame;
};
inline std::vector<Showing> WatchShowings(int frames, const std::function<void()>& runFrame,
                                          const std::function<std::vector<bool>()>& shown)
{
    std::vector<Showing> seen;
    std::vector<bool> before = shown();
    for (int frame = 0; frame < frames; ++frame) {
        runFrame();
        const std::vector<bool> now = shown();
        for (size_t i = 0; i < now.size() && i < before.size(); ++i)
            if (now[i] && !before[i])
                seen.push_back({int(i), frame});
        before = now;
    }
    return seen;
}

// The pieces showing their back (lit) picture.
inline std::vector<bool> FlippedPieces(const SequencePieces& pieces)
{
    std::vector<bool> flipped;
    for (int i = 0; i < pieces.Count(); ++i)
        flipped.push_back(pieces.At(i).flipped);
    return flipped;
}

// The pieces glowing (the playback selects the piece it shows).
inline std::vector<bool> GlowingPieces(const SequencePieces& pieces)
{
    std::vector<bool> glowing;
    for (int i = 0; i < pieces.Count(); ++i)
        glowing.push_back(pieces.At(i).selected);
    return glowing;
}
