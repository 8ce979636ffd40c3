#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace ostrel {

// The rules of the wall labyrinth that need no engine: how the stone moves
// through the mask's corridors, how a trail segment is laid out, where the
// trail turns a corner, and when the stone retraces or crosses its trail.

struct StonePoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The mask's pixel under a point of the screen; alpha 0 off the picture.
struct MaskSample {
    std::uint8_t red = 0;
    std::uint8_t alpha = 0;
};
using MaskLookup = std::function<MaskSample(float x, float y)>;

// The largest step of the stone in one frame, on each axis, in pixels:
// a step longer than the thinnest wall would carry the stone through it,
// since the mask is tested only where the stone lands.
constexpr float kStoneStepCap = 15.0f;

// The frame's pull toward the mouse, each axis held within ±cap.
StonePoint CapStoneStep(float vx, float vy, float cap = kStoneStepCap);

// Where the stone lands when it tries to move from `from` to `aim`: it keeps
// to opaque mask pixels, axis by axis, slides sideways by `sideStep` along
// a wall it meets at a slant, and creeps (0.3 pixels a frame) where the
// mask under it is red 255 with alpha 255.
StonePoint MoveStone(const MaskLookup& mask, StonePoint from, StonePoint aim, float sideStep);

// A trail segment drawn from its start toward a point: the strip's drawn
// length (whole pixels), its turn in degrees, and whether it shows (a
// segment shorter than the stone stays hidden under it).
struct SegmentShape {
    int length = 0;
    float angle = 0.0f;
    bool shown = false;
};
SegmentShape LayOutSegment(StonePoint start, StonePoint toward, int stripWidth, int stoneWidth);

// The corner the trail turns at when the stone, moved from `previous` to
// `stone`, is farther than `accuracy` from the current segment's start on
// both axes: the segment goes on straight along the axis it mostly runs,
// then turns. None while the stone keeps near one of the start's axes.
std::optional<StonePoint> TrailCorner(StonePoint stone, StonePoint previous, StonePoint segmentStart, float accuracy);

// Where the cursor goes back to when it strays more than `limit` from the
// stone: on the line from the stone to it, at the limit. None within it.
std::optional<StonePoint> HoldCursor(StonePoint stone, StonePoint cursor, float limit);

// The trail as the check sees it: segments oldest first, the newest being
// the current one.
class TrailView {
public:
    virtual ~TrailView() = default;
    virtual std::size_t Count() const = 0;
    virtual bool TouchesStone(std::size_t segment) const = 0;
    virtual StonePoint Start(std::size_t segment) const = 0;
    // Takes the newest segment away; the one before becomes current.
    virtual void DropNewest() = 0;
};

struct TrailCheck {
    bool retraced = false;  // the newest segment was taken back
    bool crossed = false;   // the stone is on an older part of the trail
};

// The stone, at `stone`, against its trail. Back on the segment before the
// current one and near its start on one axis, it retraces: the current
// segment goes. On any segment older than the three newest, the trail is
// crossed. `justAdded` is set when a segment was added and the stone has not
// yet left the one before; the check clears it once it has.
TrailCheck CheckTrail(TrailView& trail, StonePoint stone, float accuracy, bool& justAdded);

}  // namespace ostrel
