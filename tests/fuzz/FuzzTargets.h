#pragma once
#include <string>
#include <vector>

// The loaders that take outside files, each fed arbitrary bytes as the file
// it reads, and the games and windows played on such a map ("minigame",
// "window_map": the bytes begin with what to open and how to play it, see
// PlayScript.h). A target returns for every input; a crash, a hang, a leak
// or a sanitizer report is a fault. The libFuzzer programs (built with
// OSTREL_FUZZ) and the replay of past crashes (every build) share them.
struct FuzzTarget {
    const char* name;
    void (*run)(const std::string& bytes);
};

const std::vector<FuzzTarget>& FuzzTargets();

// The target of that name; none for an unknown name.
const FuzzTarget* FindFuzzTarget(const std::string& name);
