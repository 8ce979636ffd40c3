#pragma once
// The Cellar's games played on the sample game's own maps and pictures, on a
// headless 1024 x 768 screen under the manual clock, each inside a fake
// frame that counts completions and errors and picks as the frame does.
#include "ui/WindowFixture.h"

#include "engine/IND_Entity2dManager.h"
#include "minigames/MiniGamePlayHost.h"
#include "scene/LMap.h"
#include "ui/PickNode.h"

#include <algorithm>
#include <string>
#include <vector>

// Every sound asked for, as "name" or "name!" (from its start).
struct SoundLog {
    int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
    std::vector<std::string> calls;
};

class FakeFrame : public ostrel::MiniGamePlayHost {
public:
    static constexpr int kLayer = 40;

    FakeFrame(const IND_Entity2dManager& sprites, SoundLog& heard) : sprites_(sprites), heard_(heard)
    {
        cursor.SetCollisionArea("cursorPlay", 0, 0, 1, 1);
    }

    bool IsGameCompleted() const override { return completed; }
    void CompleteGame() override
    {
        completed = true;
        ++completes;
    }
    void RunError() override { ++errors; }
    LMapNode* Pick(const LMap& map, int x, int y) const override
    {
        return ostrel::PickNode(map, x, y, cursor, sprites_);
    }
    const IND_Entity2d* PlayCursor() const override { return &cursor; }
    const LMap* RoomMap() const override { return room; }
    int Layer() const override { return kLayer; }
    void PutMouse(float x, float y) override { mousePuts.push_back({x, y}); }
    void Sound(const std::string& name, bool fromStart) override
    {
        heard_.calls.push_back(fromStart ? name + "!" : name);
    }
    bool DeveloperToggle() const override { return false; }

    bool completed = false;
    int completes = 0;
    int errors = 0;
    const LMap* room = nullptr;
    IND_Entity2d cursor;
    std::vector<std::pair<float, float>> mousePuts;

private:
    const IND_Entity2dManager& sprites_;
    SoundLog& heard_;
};

class CellarPlayFixture : public WindowFixture {
protected:
    CellarPlayFixture()
        : WindowFixture(std::string(OSTREL_SOURCE_DIR) + "/"), frame_(engine_.managers.sprites, heard_),
          setup_{services_, frame_}, room_(engine_.services)
    {
        EXPECT_TRUE(room_.Load("resources\\maps\\rooms\\Cellar.xml"));
        frame_.room = &room_;
    }

    // One frame of the game: the mouse and buttons of this frame, the clock
    // 16 ms on, then `update` with the logical mouse.
    template <class Update>
    void Step(Update update)
    {
        EngineClock::Advance(kFrameMs);
        input_.Update();
        frame_.cursor.SetPosition(float(input_.GetMouseX()), float(input_.GetMouseY()), 0);
        IND_Render& render = engine_.screen.render;
        render.BeginScene();
        update(input_.GetMouseX(), input_.GetMouseY());
        render.EndScene();
    }

    void Down(int x, int y)
    {
        MoveMouse(x, y);
        input_.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
    }
    void Up(int x, int y)
    {
        MoveMouse(x, y);
        input_.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
    }

    SoundLog heard_;
    FakeFrame frame_;
    ostrel::MiniGamePlaySetup setup_;
    LMap room_;
};
