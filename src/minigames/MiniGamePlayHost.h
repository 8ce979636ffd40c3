#pragma once
#include "ui/WindowServices.h"

#include <string>

class IND_Entity2d;
class LMap;
class LMapNode;

namespace ostrel {

// What the play of one of the Cellar's games asks of the mini-game frame it
// runs in: the completed flag and the frame's completion and error, node
// picking, the play cursor, the room's particle nodes, the widget's layer,
// the mouse and the sounds. The game's widget class implements it; tests use a fake.
class MiniGamePlayHost {
public:
    virtual ~MiniGamePlayHost() = default;

    virtual bool IsGameCompleted() const = 0;
    // Sets the completed flag and starts the completion (the game's own
    // Complete, then the frame's).
    virtual void CompleteGame() = 0;
    // The frame's error: the room's "Error" list, the error notes, OnError.
    virtual void RunError() = 0;

    // The node of the game map's layer 0 under the logical point, as the
    // frame picks it; none when no node is there.
    virtual LMapNode* Pick(const LMap& map, int x, int y) const = 0;
    // The sprite whose area "cursorPlay" the games test; none before the
    // interface exists.
    virtual const IND_Entity2d* PlayCursor() const = 0;
    // The room's map, whose particle nodes the games copy; none between rooms.
    virtual const LMap* RoomMap() const = 0;
    // The drawing layer of the game's sprites (its widget id).
    virtual int Layer() const = 0;
    // Puts the mouse at the logical point (the window's pixels underneath).
    virtual void PutMouse(float x, float y) = 0;
    // On the channel "Sound"; from its start, or on unless it plays already.
    virtual void Sound(const std::string& name, bool fromStart) = 0;
    // The input listener's developer toggle is on.
    virtual bool DeveloperToggle() const = 0;
};

// What a game's play is made with; each reference outlives the play.
struct MiniGamePlaySetup {
    WindowServices window;
    MiniGamePlayHost& host;
};

}  // namespace ostrel
