#pragma once
#include <string>

class CIndieLib;
class LMap;
class LMapNode;
class VarDatabase;

namespace ostrel {

// Small steps every game of the Cellar takes on its own map.

// Loads the game's map and moves its layer-0 nodes onto the widget's layer,
// fully transparent (the fade brings them in). False when the file cannot
// be read.
bool LoadGameMap(LMap& map, const std::string& file, int layer);
// While the window fades, every layer-0 node takes its transparency.
void FadeGameMap(const LMap& map, int alpha);

// The engine's last frame time in seconds.
float FrameSeconds(const CIndieLib& engine);

// A copy of the room's particle node `name` in the game's map, on the
// widget's layer, its emitters stopped and not looping; none, with a log
// line naming the game, when the room has no such node.
LMapNode* CopyRoomParticle(const LMap* room, LMap& game, const std::string& name, int layer, const char* gameName);
// Every emitter of a particle node; nothing for none.
void StartEmitters(LMapNode* node);
void StopEmittersSmoothly(LMapNode* node);

// An integer setting that must satisfy `valid`: a value that does not is
// replaced by `fallback` with a warning naming the game, the key and the value.
int CheckedSetting(const VarDatabase& settings, const char* gameName, const std::string& key, int fallback,
                   bool (*valid)(int));

}  // namespace ostrel
