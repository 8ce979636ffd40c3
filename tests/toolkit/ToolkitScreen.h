/*
 * Gives the toolkit tests a screen to run on and a way to see which events elements send. A test
 * builds a ToolkitScreen, adds elements to the shared GUIManager and queues input in script. Frame
 * then passes that input to the elements, and Draw returns their picture. Recorder stores the
 * events as SeenEvent values, which tests compare with an expected list. The GUI and font managers
 * are single shared instances, so a test should keep only one ToolkitScreen and one LabelFonts
 * alive at a time.
 */
#pragma once
#include "engine/support/HeadlessScreen.h"

#include "engine/IND_Input.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/InputScript.h"
#include "toolkit/GUIElement.h"
#include "toolkit/GUIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A headless screen with the engine's input and the toolkit's manager
// started on it; Frame runs one scripted frame of one toolkit layer.
struct ToolkitScreen {
    explicit ToolkitScreen(int width = 96, int height = 64, IND_TTF_FontManager* fonts = nullptr)
        : screen(width, height)
    {
        // EXPECT is used because the ASSERT macros contain a return that a constructor does not
        // allow, so a failed start is reported and the test still runs on.
        EXPECT_TRUE(screen.ok);
        EXPECT_TRUE(input.Init(&screen.render));
        EXPECT_TRUE(GUIManager::Instance()->Init(&screen.render, fonts));
    }
    ~ToolkitScreen()
    {
        // Ends things in the reverse order of their start; the screen, the first member, is
        // destroyed last.
        GUIManager::Instance()->End();
        input.End();
    }

    void Frame(int layer = 1)
    {
        // Events must be fed before Update, and Update must run before the elements read the
        // mouse. The counter moves on here, so after the call the frame just run is frame - 1.
        script.Feed(input, frame++);
        input.Update();
        GUIManager::Instance()->UpdateAll(layer, &input, input.GetMouseX(), input.GetMouseY());
    }

    // The layer drawn alone on black.
    RgbaImage Draw(int layer = 1)
    {
        IND_Render& render = screen.render;
        render.BeginScene();
        render.SetViewPort2d(0, 0, render.GetWindow()->GetWidth(), render.GetWindow()->GetHeight());
        render.ClearViewPort(0, 0, 0);
        GUIManager::Instance()->RenderAll(layer);
        render.EndScene();
        return ReadFrame(render);
    }

    HeadlessScreen screen;
    IND_Input input;
    InputScript script;
    int frame = 0;
};

// The font manager started with one font, "Label" (DejaVu Sans at 13 pixels).
struct LabelFonts {
    LabelFonts()
    {
        fonts->Init(nullptr, nullptr, nullptr);
        ok = fonts->AddFont("Label", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13, false, false);
    }
    ~LabelFonts() { fonts->End(); }
    // This initialiser runs before the constructor's body, so the pointer is already set there.
    IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
    bool ok = false;
};

// One event as a handler saw it.
struct SeenEvent {
    std::string what;
    GUIElement* element;
    int x, y, flag;
    bool operator==(const SeenEvent& other) const
    {
        return what == other.what && element == other.element && x == other.x && y == other.y && flag == other.flag;
    }
};

// Lets a failed comparison print readable events. The element is left out, so two events that
// differ only in their element print alike.
inline std::ostream& operator<<(std::ostream& out, const SeenEvent& e)
{
    return out << e.what << "(" << e.x << ", " << e.y << ", " << e.flag << ")";
}

// A receiver that writes down every event it is connected to.
struct Recorder : SlotsSetBase {
    void Down(GUIElement* e, int x, int y, int flag) { seen.push_back({"down", e, x, y, flag}); }
    void Up(GUIElement* e, int x, int y, int flag) { seen.push_back({"up", e, x, y, flag}); }
    void Move(GUIElement* e, int x, int y, int flag) { seen.push_back({"move", e, x, y, flag}); }
    void Change(GUIElement* e, int x, int y, int flag) { seen.push_back({"change", e, x, y, flag}); }
    void Key(GUIElement* e, int x, int y, int flag) { seen.push_back({"key", e, x, y, flag}); }

    void ConnectAll(GUIElement* element)
    {
        element->Connect("Event_Element_LButtonDown", this, &Recorder::Down);
        element->Connect("Event_Element_LButtonUp", this, &Recorder::Up);
        element->Connect("Event_Element_MouseMove", this, &Recorder::Move);
        element->Connect("Event_Element_OnChange", this, &Recorder::Change);
        element->Connect("Event_Element_KeyDown", this, &Recorder::Key);
    }

    std::vector<SeenEvent> Take()
    {
        // Swapping with an empty list hands over the events and clears the recorder in one step.
        std::vector<SeenEvent> taken;
        taken.swap(seen);
        return taken;
    }

    std::vector<SeenEvent> seen;
};
