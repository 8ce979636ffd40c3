/*
 * Seeds the shared generator from the clock; openings within one second draw alike.
 */
#include "minigames/OpeningSeed.h"

#include "engine/EngineClock.h"
#include "os/Random.h"

void SeedAtOpening()
{
    os::SeedRandom(static_cast<unsigned>(EngineClock::Milliseconds() / 1000));
}
