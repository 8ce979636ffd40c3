#pragma once
#include "engine/IND_Entity2d.h"
#include "ui/WindowServices.h"

#include <functional>

class IND_Surface;
class LMap;
class LMapNode;

// The movable, turnable, glowing piece the mini-games, the credits and the
// tutorial wrap around one node of their map. The node's place in the map
// file is the piece's home; the owner sets targets (position, angle,
// transparency, glow, flip) and Update eases the node toward them once per
// frame. A second sprite on top, the overlay, shows the node's picture again
// with the glow level as its transparency. Main thread only.
//
// The flip callback is stored in the piece: a callback that needs the piece
// takes a plain or weak pointer to it, never a shared one, or the piece
// would keep itself alive.
class MGPuzzleItem {
public:
    // Drawing orders of the games that raise a picked piece above the others;
    // they carry over from one game and one showing to the next.
    static int topZ;
    static int bottomZ;

    // Reads the node's picture, place and angle as home and targets.
    MGPuzzleItem(const WindowServices& services, LMapNode* node, LMap* ownerMap);
    // Takes the overlay out of the engine; the node belongs to its map.
    virtual ~MGPuzzleItem();
    MGPuzzleItem(const MGPuzzleItem&) = delete;
    MGPuzzleItem& operator=(const MGPuzzleItem&) = delete;

    // Before the first Update: the targets become the node's place and angle,
    // the overlay is set up over the node and "MGItemAccuracy" is read.
    void Init();
    // One easing step toward the targets.
    void Update();

    // Places node and overlay at once; z -1 keeps the node's z. keepTarget 0
    // makes (x, y) the target too; any other value leaves the target, so
    // Update moves the piece on from there.
    void SetPosition(float x, float y, float keepTarget, int z);
    // True when within `accuracy` of home in x, y and angle (bounds included,
    // angles not wrapped); then the piece snaps home. False unlocks it.
    bool CheckPlace();
    void Select();
    void Deselect();
    void SetShow(bool show);
    // To the back face (calling onFlip first) or back to the front; nothing
    // for a disabled piece or one already on that face.
    void SetFlipped(bool back);

    // Into [0, 360).
    static float NormalizeAngle(float degrees);
    // Exchanges the places of two pieces: gliding, or at once.
    static void SwapPlaces(MGPuzzleItem& a, MGPuzzleItem& b, bool animated);

    LMapNode* node;
    IND_Entity2d overlay;
    LMap* ownerMap;
    IND_Surface* frontSurface;
    IND_Surface* backSurface = nullptr;
    float homeX;
    float homeY;
    int homeZ;
    float homeAngle;
    float accuracy = 5.0f;
    bool selected = false;
    float targetAngle;
    float glow = 0.0f;
    float alpha = 1.0f;
    float alphaTarget = 1.0f;
    float alphaRate = 1.0f;
    float targetX = 0.0f;
    float targetY = 0.0f;
    bool locked = false;
    bool lit = false;
    bool flipped = false;
    bool enabled = true;
    int kind = 0;
    float speed = 7.0f;
    float flipAngle = 1.0f;
    std::function<void()> onFlip;

private:
    // The frame time in seconds.
    float FrameSeconds() const;

    WindowServices services_;
    bool overlayAdded_ = false;
};
