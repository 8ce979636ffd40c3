#pragma once
#include "scene/SceneServices.h"

class GUIManager;
class SoundManager;
class VarDatabase;
class WidgetManager;

// What every window works with, handed in by whoever makes the windows; each
// reference outlives the windows made with it.
struct WindowServices {
    // The window's map, its engine and the text tables.
    SceneServices scene;
    GUIManager& toolkit;
    SoundManager& sound;
    VarDatabase& settings;
    WidgetManager& widgets;
};
