#pragma once
#include <string>

// Writes the loading screen's pictures (the amber disc in the middle and its
// six rings) and the two start-up logos with their logo map below the
// resources folder given; false when a file cannot be written.
bool MakeSampleLoading(const std::string& resources);
