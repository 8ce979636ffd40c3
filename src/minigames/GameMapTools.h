#pragma once
#include <string>

class CIndieLib;
class LMap;
class LMapNode;

namespace ostrel {

// Small steps the games take: a node's picture size, the frame time, and the
// room's particle nodes copied into a game's map.

// The size of the node's picture in pixels; 0 for a node without one.
int ImageWidth(const LMapNode& node);
int ImageHeight(const LMapNode& node);

// The engine's last frame time in seconds.
float FrameSeconds(const CIndieLib& engine);

// A copy of the room's particle node `name` in the game's map, on the
// widget's layer, its emitters stopped and not looping; none, with a log
// line naming the game, when the room has no such node.
LMapNode* CopyRoomParticle(const LMap* room, LMap& game, const std::string& name, int layer, const char* gameName);
// Every emitter of a particle node; nothing for none.
void StartEmitters(LMapNode* node);
void StopEmittersSmoothly(LMapNode* node);

}  // namespace ostrel
