/*
 * Seeds the generator with the wall clock's seconds, so two calls within the same second seed it
 * alike.
 */
#include "minigames/RandomStart.h"

#include "os/Random.h"
#include "os/WallClock.h"

void SeedRandomStart()
{
    os::SeedRandom(unsigned(os::UnixSecondsNow()));
}
