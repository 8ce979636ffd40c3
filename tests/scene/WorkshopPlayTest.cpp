// The sample game's Workshop played with the mouse through the real game
// board and listener: hover, tooltips, cursors, the drawer, the key, the
// hatch and the way up to the Attic; and one golden frame.
#include "support/BoardFrame.h"
#include "support/SceneEngine.h"
#include "support/SceneTestSupport.h"

#include "core/BaseGUI.h"
#include "core/CIndieLib.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "engine/EngineClock.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "scene/INDBoard.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"
#include "scene/Listener.h"
#include "scene/QUItemManager.h"
#include "scene/RoomMapList.h"
#include "os/Random.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

const std::string kSource = std::string(OSTREL_SOURCE_DIR) + "/";

class TooltipGUI : public BaseGUI {
public:
    using BaseGUI::BaseGUI;
    void ShowTooltip(const std::string& textId, int, int, int, int, int, int) override { tooltip = textId; }
    std::string tooltip;
};

class WorkshopPlayTest : public ::testing::Test {
protected:
    WorkshopPlayTest() : engine_(kSource, 1024, 768)
    {
        CIndieLib* indie = CIndieLib::Instance();
        input_.Init(&engine_.screen.render);
        indie->Input = &input_;
        // The window's dust draws the same in every run.
        os::SeedRandom(7);
        // The sample settings leave the developer mode off; these tests allow it.
        vars_.SetVal("DebugMode", 1);
        QuestServices questServices;
        questServices.rooms = &rooms_;
        questServices.timers = &timers_;
        questServices.vars = &vars_;
        questServices.sound = &sound_;
        questServices.resources = &engine_.resources;
        questServices.userFolder = user_.Path();
        quest_ = std::make_unique<QUItemManager>(questServices);

        gui_ = std::make_unique<TooltipGUI>(BaseGUI::Services{indie, &engine_.resources, &vars_, &timers_, &sound_});
        gui_->Init();
        gui_->SetPlayCursorImage("resources\\images\\gui\\cursor\\cursor_rest.png");
        gui_->SetCursorAnimation("images\\gui\\cursor\\cursors.xml");

        BoardServices services;
        services.engine = indie;
        services.timers = &timers_;
        services.sound = &sound_;
        services.vars = &vars_;
        services.texts = &engine_.services.texts;
        services.fonts = &engine_.services.fonts;
        services.rooms = &rooms_;
        services.quest = quest_.get();
        services.widgets = &widgets_;
        services.resources = &engine_.resources;
        board_ = std::make_unique<INDBoard>(services);
        board_->SetGUI(gui_.get());
        board_->Init();
        board_->StartGame();
        timers_.UnpauseAll();
        Run(1500);
    }

    ~WorkshopPlayTest() override
    {
        board_.reset();
        gui_->Release();
        CIndieLib::Instance()->Input = nullptr;
    }

    void Frame(uint64_t milliseconds = 50)
    {
        EngineClock::Advance(milliseconds);
        RunBoardFrame(input_, *board_, engine_.screen.render);
    }

    void Run(uint64_t milliseconds)
    {
        for (uint64_t passed = 0; passed < milliseconds; passed += 50)
            Frame();
    }

    // Points at an opaque pixel of the node, searched outward from its position.
    void PointAt(const std::string& name)
    {
        const LMapNode* node = board_->GetMap()->FindNode(name);
        ASSERT_NE(node, nullptr) << name;
        const int cx = int(node->Sprite().GetPosX());
        const int cy = int(node->Sprite().GetPosY());
        for (int radius = 0; radius < 60; radius += 2) {
            for (int dx = -radius; dx <= radius; dx += 2) {
                for (int dy : {-radius, radius}) {
                    if (node->HitTest(float(cx + dx), float(cy + dy))) {
                        Point(cx + dx, cy + dy);
                        return;
                    }
                }
            }
        }
        FAIL() << "no opaque pixel near " << name;
    }

    void Point(int x, int y)
    {
        input_.Inject({InputEvent::Type::MouseMove, 0, x, y});
        Frame();
        Frame();
    }

    void Press()
    {
        input_.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
        Frame();
        input_.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
        Frame();
    }

    SceneEngine engine_;
    IND_Input input_;
    TempFolder user_;
    TimerManager timers_;
    VarDatabase vars_;
    SoundManager sound_;
    RoomMapList rooms_;
    WidgetManager widgets_{&timers_};
    std::unique_ptr<QUItemManager> quest_;
    std::unique_ptr<TooltipGUI> gui_;
    std::unique_ptr<INDBoard> board_;
};

TEST_F(WorkshopPlayTest, PlayedWithTheMouseUpToTheAttic)
{
    ASSERT_EQ(rooms_.GetActiveRoomID(), "Workshop");

    PointAt("ws_lamp");
    EXPECT_EQ(gui_->tooltip, "ws_lamp_tip");
    EXPECT_TRUE(gui_->GetAnimatedCursor().IsShow());
    EXPECT_EQ(gui_->GetAnimatedCursor().GetSequence(), 1);
    EXPECT_TRUE(gui_->GetAdditive().IsShow());

    PointAt("ws_drawer");
    EXPECT_EQ(gui_->tooltip, "ws_drawer_tip");
    EXPECT_EQ(gui_->GetAnimatedCursor().GetSequence(), 3);
    Press();
    EXPECT_TRUE(board_->GetMap()->FindNode("ws_key")->IsShown());

    PointAt("ws_key");
    EXPECT_EQ(gui_->tooltip, "ws_key_tip");
    Press();
    EXPECT_TRUE(quest_->GetInventory().Contains("ws_key"));

    quest_->SetActiveInventoryItem("ws_key");  // the search bar's slot would do this
    PointAt("ws_hatch");
    Press();
    EXPECT_FALSE(quest_->GetInventory().Contains("ws_key"));
    Run(1800);  // the lid opens along its path
    EXPECT_EQ(quest_->FindItem("ws_hatch")->mouseOverState, "go");

    PointAt("ws_hatch");
    Press();
    Run(2500);
    EXPECT_EQ(rooms_.GetActiveRoomID(), "Attic");
    EXPECT_TRUE(board_->GetFade().IsFinished());
}

TEST_F(WorkshopPlayTest, DeveloperOverlayShowsTheSampleWatches)
{
    input_.Inject({InputEvent::Type::KeyDown, IND_LCTRL});
    input_.Inject({InputEvent::Type::KeyDown, IND_F12});
    Frame();
    const std::string& text = board_->GetListener()->GetOverlayText();
    EXPECT_NE(text.find("\nCounter ws_flameFlicker: val:200 [160;255]"), std::string::npos) << text;
    EXPECT_NE(text.find("\nVar HOItemGroupID: val:"), std::string::npos) << text;
}

TEST_F(WorkshopPlayTest, GoldenFrameWithCursorAndHighlight)
{
    PointAt("ws_lamp");
    Frame();
    EXPECT_TRUE(MatchesGoldenFrame(ReadFrame(engine_.screen.render), "scene/BoardWorkshopHover.png", 2));
}

}  // namespace
