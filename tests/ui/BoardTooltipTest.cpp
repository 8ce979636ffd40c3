// The sample game's Workshop on the real game board with the real in-game
// interface: the tooltip the board asks for is drawn, with the cursor and the
// hover highlight, in one golden frame; Alt+Enter switches the screen through
// the board's window hook and the game goes on drawing.
#include "scene/support/BoardFrame.h"
#include "scene/support/SceneEngine.h"
#include "support/UiWorld.h"

#include "core/BaseGUI.h"
#include "core/CIndieLib.h"
#include "core/SoundManager.h"
#include "core/TextMap.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "engine/EngineClock.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "engine/IND_TTF_FontManager.h"
#include "os/Random.h"
#include "scene/INDBoard.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"
#include "scene/QUItemManager.h"
#include "scene/RoomMapList.h"
#include "support/TempFolder.h"
#include "toolkit/GUIManager.h"
#include "toolkit/GUIText.h"
#include "ui/OstrelGUI.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const std::string kSource = std::string(OSTREL_SOURCE_DIR) + "/";

class BoardTooltipTest : public ::testing::Test {
protected:
    BoardTooltipTest() : engine_(kSource, 1024, 768)
    {
        CIndieLib* indie = CIndieLib::Instance();
        input_.Init(&engine_.screen.render);
        indie->Input = &input_;
        // The window's dust draws the same in every run.
        os::SeedRandom(7);
        TextMap* texts = TextMap::Instance();
        texts->Clear();
        EXPECT_TRUE(texts->LoadTexts(kSource + "resources/text/text.xml", 1));
        IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
        // The face the sample game's settings give the tooltip's font.
        EXPECT_TRUE(fonts->AddFont("ShowSayFont", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", 18, false, true));
        EXPECT_TRUE(GUIManager::Instance()->Init(&engine_.screen.render, fonts));
        vars_.SetVal("DebugMode", 0);

        QuestServices questServices;
        questServices.rooms = &rooms_;
        questServices.timers = &timers_;
        questServices.vars = &vars_;
        questServices.sound = &sound_;
        questServices.resources = &engine_.resources;
        questServices.userFolder = user_.Path();
        quest_ = std::make_unique<QUItemManager>(questServices);

        InterfaceServices ui;
        ui.engine = indie;
        ui.resources = &engine_.resources;
        ui.settings = &vars_;
        ui.timers = &timers_;
        ui.sound = &interfaceSound_;
        ui.texts = texts;
        ui.toolkit = GUIManager::Instance();
        ui.fonts = fonts;
        ui.widgets = &widgets_;
        ui.quest = quest_.get();
        ui.rooms = &rooms_;
        gui_ = std::make_unique<OstrelGUI>(BaseGUI::Services{indie, &engine_.resources, &vars_, &timers_, &sound_}, ui);
        gui_->BaseGUI::Init();
        gui_->Init();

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
        // The board draws the interface's texts, the tooltip's among them.
        services.toolkit = GUIManager::Instance();
        services.resources = &engine_.resources;
        board_ = std::make_unique<INDBoard>(services);
        board_->SetGUI(gui_.get());
        board_->Init();
        board_->StartGame();
        timers_.UnpauseAll();
        Run(1500);
    }

    ~BoardTooltipTest() override
    {
        CIndieLib::Instance()->SetHookBoard(nullptr);
        CIndieLib::SetDesktopQuery(nullptr);
        board_.reset();
        gui_->BaseGUI::Release();
        gui_->Release();
        GUIManager::Instance()->End();
        TextMap::Instance()->Clear();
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

    // The play cursor follows the mouse at the end of a frame and the next
    // frame's hover test uses it.
    void PointAtNode(const std::string& name)
    {
        const LMapNode* node = board_->GetMap()->FindNode(name);
        ASSERT_NE(node, nullptr) << name;
        const int x = int(node->Sprite().GetPosX());
        const int y = int(node->Sprite().GetPosY());
        ASSERT_TRUE(node->HitTest(float(x), float(y))) << name;
        input_.Inject({InputEvent::Type::MouseMove, 0, x, y});
        Frame();
        Frame();
    }

    SceneEngine engine_;
    IND_Input input_;
    TempFolder user_;
    TimerManager timers_;
    VarDatabase vars_;
    SoundManager sound_;
    RecordingSound interfaceSound_;
    RoomMapList rooms_;
    WidgetManager widgets_{&timers_};
    std::unique_ptr<QUItemManager> quest_;
    std::unique_ptr<OstrelGUI> gui_;
    std::unique_ptr<INDBoard> board_;
};

TEST_F(BoardTooltipTest, GoldenFrameWithCursorHighlightAndTooltip)
{
    ASSERT_EQ(rooms_.GetActiveRoomID(), "Workshop");
    PointAtNode("ws_lamp");
    // 512 of alpha a second: half a second brings the tooltip fully in.
    Run(600);
    EXPECT_EQ(gui_->GetTooltipAlpha(), 255.0);
    ASSERT_NE(gui_->GetTooltipText(), nullptr);
    EXPECT_EQ(gui_->GetTooltipText()->GetText(), L"An oil lamp, cold.");
    EXPECT_TRUE(MatchesGoldenFrame(ReadFrame(engine_.screen.render), "ui/BoardWorkshopTooltip.png", 2));
}

// A desktop wider than the game, so that full screen shows in the size.
bool WideDesktop(int& width, int& height)
{
    width = 1280;
    height = 800;
    return true;
}

TEST_F(BoardTooltipTest, AltEnterTogglesFullScreenAndTheGameGoesOnDrawing)
{
    CIndieLib* indie = CIndieLib::Instance();
    CIndieLib::SetDesktopQuery(&WideDesktop);
    indie->ReadDesktopSize();
    indie->SetHookBoard(board_.get());

    input_.Inject({InputEvent::Type::KeyDown, IND_LALT});
    input_.Inject({InputEvent::Type::KeyDown, IND_RETURN});
    Frame();
    input_.Inject({InputEvent::Type::KeyUp, IND_RETURN});
    input_.Inject({InputEvent::Type::KeyUp, IND_LALT});
    Run(200);
    EXPECT_TRUE(engine_.screen.window.IsFullScreen());
    // The room is drawn scaled to the height and centred: the bands at the
    // sides stay black, the middle shows the Workshop.
    const RgbaImage full = ReadFrame(engine_.screen.render);
    ASSERT_EQ(full.width, 1280);
    ASSERT_EQ(full.height, 800);
    const auto pixel = [&full](int x, int y) {
        const uint8_t* p = &full.pixels[(size_t(y) * full.width + x) * 4];
        return int(p[0]) + p[1] + p[2];
    };
    EXPECT_EQ(pixel(5, 400), 0);
    EXPECT_GT(pixel(640, 400), 0);

    input_.Inject({InputEvent::Type::KeyDown, IND_LALT});
    input_.Inject({InputEvent::Type::KeyDown, IND_RETURN});
    Frame();
    input_.Inject({InputEvent::Type::KeyUp, IND_RETURN});
    input_.Inject({InputEvent::Type::KeyUp, IND_LALT});
    Run(200);
    EXPECT_FALSE(engine_.screen.window.IsFullScreen());
    const RgbaImage windowed = ReadFrame(engine_.screen.render);
    EXPECT_EQ(windowed.width, 1024);
    EXPECT_EQ(windowed.height, 768);
}

}  // namespace
