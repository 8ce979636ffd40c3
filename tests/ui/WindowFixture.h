#pragma once
#include "scene/support/SceneEngine.h"
#include "scene/support/SceneTestSupport.h"

#include "audio/BassAudio.h"
#include "core/CIndieLib.h"
#include "core/SoundManager.h"
#include "core/TextMap.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "engine/EngineClock.h"
#include "engine/IND_Input.h"
#include "engine/IND_TTF_FontManager.h"
#include "toolkit/GUIManager.h"
#include "ui/WindowServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// The windows' world on a headless 1024 x 768 screen: the scene engine, the
// engine's input, the toolkit, a sound manager without device, settings, a
// widget registry and the texts, all handed to windows as their services.
// Frame runs one frame of the registry as the game board does, 16 ms apart.
//
// Test pictures below "resources/ui/" and the window map
// "resources/maps/GUI/TestWindow.xml": a 400 x 200 frame centred on the
// screen (window at 312, 284), a header, "ButtonOk" with hover and pressed
// pictures, "ButtonCancel" and a node on layer 1.
class WindowFixture : public ::testing::Test {
protected:
    static constexpr int kFrameMs = 16;
    static constexpr const char* kTestWindow = "resources/maps/GUI/TestWindow.xml";

    // The program folder holds the "resources" folder the windows read.
    explicit WindowFixture(const std::string& programFolder = TestFolder())
        : engine_(programFolder, 1024, 768), timers_(),
          widgets_(&timers_), services_{engine_.services, *GUIManager::Instance(), sound_, settings_, widgets_}
    {
        // The faces the sample game's settings give these fonts.
        const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/";
        IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
        fonts->AddFont("WindowButtonFont", dejaVu + "DejaVuSans-Bold.ttf", 18, false, false);
        fonts->AddFont("MainMenuButtonFont", dejaVu + "DejaVuSerif-Bold.ttf", 24, false, false);
        EXPECT_TRUE(input_.Init(&engine_.screen.render));
        CIndieLib::Instance()->Input = &input_;
        EXPECT_TRUE(GUIManager::Instance()->Init(&engine_.screen.render, fonts));
        TextMap::Instance()->Clear();
        // One presented frame, so the first measured frame time is kFrameMs.
        engine_.screen.render.BeginScene();
        engine_.screen.render.EndScene();
    }

    ~WindowFixture() override
    {
        WidgetManagerGone();
        GUIManager::Instance()->End();
        CIndieLib::Instance()->Input = nullptr;
        input_.End();
        TextMap::Instance()->Clear();
        if (soundStarted_)
            BASS_Free();
    }

    static void SetUpTestSuite()
    {
        WriteTestPicture("resources/ui/frame.png", 400, 200);
        WriteTestPicture("resources/ui/header.png", 300, 30);
        WriteTestPicture("resources/ui/button.png", 100, 30);
        WriteTestPicture("resources/ui/message.png", 360, 80);
        WriteTestPicture("resources/ui/field.png", 300, 30);
        WriteTestPicture("resources/ui/slider.png", 200, 20);
        WriteTestPicture("resources/ui/marker.png", 10, 20);
        WriteTestFile(kTestWindow,
                      WindowMap(Node("MainFrame", "frame", 512, 384) + Node("TextHeader", "header", 200, 20) +
                                Node("ButtonOk", "button", 100, 170) + Node("ButtonOkHover", "button", 100, 170) +
                                Node("ButtonOkPressed", "button", 100, 170) + Node("ButtonCancel", "button", 300, 170) +
                                Node("Scenery", "button", 10, 10, 1)));
    }

    static std::string Node(const std::string& name, const std::string& picture, int x, int y, int layer = 0)
    {
        return "<node item_id=\"" + name + "\" file_surface=\"resources/ui/" + picture + ".png\" x=\"" +
               std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" z=\"0\" layer=\"" + std::to_string(layer) +
               "\"/>";
    }
    static std::string WindowMap(const std::string& nodes) { return "<map><nodes>" + nodes + "</nodes></map>"; }

    // Registers an initialised window under the next id, as the catalogue does.
    template <class Window>
    void Register(const std::shared_ptr<Window>& window, const std::string& name)
    {
        window->Init(0, 0, 1024, 768, widgets_.GetNextWidgetId(), name);
        window->SetVisible(false);
        widgets_.AddWidget(window);
    }

    // One frame: this frame's input, the registry's update, then its drawing;
    // the clock moves on by kFrameMs.
    void Frame()
    {
        EngineClock::Advance(kFrameMs);
        input_.Update();
        widgets_.Update(input_.GetMouseX(), input_.GetMouseY());
        IND_Render& render = engine_.screen.render;
        render.BeginScene();
        render.ClearViewPort(0, 0, 0);
        widgets_.Render();
        render.EndScene();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    void MoveMouse(int x, int y) { input_.Inject({InputEvent::Type::MouseMove, 0, x, y}); }
    void Press(int key)
    {
        input_.Inject({InputEvent::Type::KeyDown, key});
        input_.Inject({InputEvent::Type::KeyUp, key});
    }
    // Press and release of the left button at (x, y) in this frame.
    void Click(int x, int y)
    {
        MoveMouse(x, y);
        input_.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
        input_.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
    }
    void Type(const std::wstring& text)
    {
        for (wchar_t c : text)
            input_.Inject({InputEvent::Type::Typed, int(c)});
    }

    void AddText(const std::string& id, const std::string& text)
    {
        const std::string path = "resources/text/test_" + id + ".xml";
        WriteTestFile(path, "<texts><text id=\"" + id + "\" t=\"" + text + "\" cp=\"1252\"/></texts>");
        EXPECT_TRUE(TextMap::Instance()->LoadTexts(path, 0));
    }

    // Opens the sound device (SDL's dummy driver) and loads a short looping
    // sound under each (name, channel); the device is freed with the fixture.
    void StartSound(const std::vector<std::pair<std::string, std::string>>& sounds)
    {
        std::ifstream in(std::string(OSTREL_TEST_DATA) + "/audio/level_16bit_mono_44100.wav", std::ios::binary);
        WriteTestFile("resources/music/level.wav", std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_EQ(sound_.Init(nullptr), 0);
        soundStarted_ = true;
        for (const auto& [name, channel] : sounds) {
            ASSERT_EQ(sound_.LoadSound("resources/music/level.wav", name, channel), 0) << name;
            ASSERT_EQ(sound_.SetLoop(name, channel, true), 0) << name;
        }
    }

    // Drops the registry's widgets while the toolkit still runs.
    void WidgetManagerGone()
    {
        widgets_.HideAll();
        RemoveAll();
    }

    void RemoveAll()
    {
        while (std::shared_ptr<WidgetBase> top = widgets_.GetTopWidget())
            widgets_.RemoveWidget(top);
    }

    SceneEngine engine_;
    IND_Input input_;
    TimerManager timers_;
    WidgetManager widgets_;
    SoundManager sound_;
    VarDatabase settings_;
    WindowServices services_;
    bool soundStarted_ = false;
};
