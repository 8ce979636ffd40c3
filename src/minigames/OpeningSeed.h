#pragma once

// Seeds the process-wide generator for a game's random start with the
// engine's clock in whole seconds: the real clock in play, the manual clock
// under test, so a test gets the same board on every run.
void SeedAtOpening();
