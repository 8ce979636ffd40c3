#pragma once

// The window title: it also names the single-instance lock and the per-user folder.
constexpr const char* kWindowTitle = "Ostrel - Amberdisc";
