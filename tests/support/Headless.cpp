// Linked into every test program: SDL runs on its dummy video and audio
// drivers unless the caller chose others, so tests never open a window or a
// sound card, whether started by ctest or by hand.
#include <cstdlib>

namespace {

const bool headless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
