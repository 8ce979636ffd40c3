// The sample game's Workshop on the real game board with the real in-game
// interface: the tooltip the board asks for is drawn, with the cursor and the
// hover highlight, in one golden frame, and a speech bubble in another; Alt+Enter switches the screen through
// the board's window hook and the game goes on drawing.
#include "scene/support/BoardFrame.h"
#include "scene/support/SampleBoard.h"
#include "support/UiWorld.h"

#include "core/BaseGUI.h"
#include "core/CIndieLib.h"
#include "core/TextMap.h"
#include "engine/IND_Entity2d.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "engine/IND_Surface.h"
#include "engine/IND_TTF_FontManager.h"
#include "scene/INDBoard.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"
#include "scene/QUItemManager.h"
#include "toolkit/GUIManager.h"
#include "toolkit/GUIText.h"
#include "ui/OstrelGUI.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const std::string kSource = std::string(OSTREL_SOURCE_DIR) + "/";

class BoardTooltipTest : public ::testing::Test {
protected:
    BoardTooltipTest() : sample_(kSource)
    {
        CIndieLib* indie = CIndieLib::Instance();
        TextMap* texts = TextMap::Instance();
        texts->Clear();
        EXPECT_TRUE(texts->LoadTexts(kSource + "resources/text/text.xml", 1));
        IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
        // The face the sample game's settings give the tooltip's font.
        EXPECT_TRUE(fonts->AddFont("ShowSayFont", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", 18, false, true));
        EXPECT_TRUE(GUIManager::Instance()->Init(&sample_.engine.screen.render, fonts));
        sample_.vars.SetVal("DebugMode", 0);

        InterfaceServices ui;
        ui.engine = indie;
        ui.resources = &sample_.engine.resources;
        ui.settings = &sample_.vars;
        ui.timers = &sample_.timers;
        ui.sound = &interfaceSound_;
        ui.texts = texts;
        ui.toolkit = GUIManager::Instance();
        ui.fonts = fonts;
        ui.widgets = &sample_.widgets;
        ui.quest = sample_.quest.get();
        ui.rooms = &sample_.rooms;
        gui_ = std::make_unique<OstrelGUI>(
            BaseGUI::Services{indie, &sample_.engine.resources, &sample_.vars, &sample_.timers, &sample_.sound}, ui);
        gui_->BaseGUI::Init();
        gui_->Init();
        // The board draws the interface's texts, the tooltip's among them.
        sample_.Start(*gui_, GUIManager::Instance());
    }

    ~BoardTooltipTest() override
    {
        CIndieLib::Instance()->SetHookBoard(nullptr);
        CIndieLib::SetDesktopQuery(nullptr);
        sample_.board.reset();
        gui_->BaseGUI::Release();
        gui_->Release();
        GUIManager::Instance()->End();
        TextMap::Instance()->Clear();
    }

    // The mouse moves onto the node's middle and rests there.
    void PointAtNode(const std::string& name)
    {
        const LMapNode* node = sample_.board->GetMap()->FindNode(name);
        ASSERT_NE(node, nullptr) << name;
        const int x = int(node->Sprite().GetPosX());
        const int y = int(node->Sprite().GetPosY());
        ASSERT_TRUE(node->HitTest(float(x), float(y))) << name;
        sample_.input.Inject({InputEvent::Type::MouseMove, 0, x, y});
        sample_.Frame();
        sample_.Frame();
    }

    SampleBoard sample_;
    RecordingSound interfaceSound_;
    std::unique_ptr<OstrelGUI> gui_;
};

TEST_F(BoardTooltipTest, GoldenFrameWithCursorHighlightAndTooltip)
{
    ASSERT_EQ(sample_.rooms.GetActiveRoomID(), "Workshop");
    PointAtNode("ws_lamp");
    // 512 of alpha a second: half a second brings the tooltip fully in.
    sample_.Run(600);
    EXPECT_EQ(gui_->GetTooltipAlpha(), 255.0);
    ASSERT_NE(gui_->GetTooltipText(), nullptr);
    EXPECT_EQ(gui_->GetTooltipText()->GetText(), L"An oil lamp, cold.");
    EXPECT_TRUE(MatchesGoldenFrame(ReadFrame(sample_.engine.screen.render), "ui/BoardWorkshopTooltip.png", 2));
}

// The longest line wraps within the interface's text box, which the bubble
// picture holds with a margin on either side; the portrait overlaps the
// bubble's right end, not its text.
TEST_F(BoardTooltipTest, GoldenFrameWithALongLineInTheSpeechBubble)
{
    ASSERT_TRUE(TextMap::Instance()->LoadTexts(kSource + "resources/text/textStory.xml", 1));
    sample_.vars.SetVal("SayClickShow", 5);
    sample_.vars.SetVal("SayClickShowFade", 1);
    sample_.vars.SetVal("SayClickShowFadeSpeed", 600);
    gui_->Say("ws_note_say_read", "", "", 1);
    sample_.Run(600);
    EXPECT_EQ(gui_->GetBubbleAlpha(), 255.0f);
    ASSERT_NE(gui_->GetBubbleText(), nullptr);
    const GUIRect text = gui_->GetBubbleText()->GetRect();
    const IND_Entity2d& bubble = gui_->GetBubble();
    ASSERT_NE(bubble.GetSurface(), nullptr);
    const float halfWidth = bubble.GetSurface()->GetWidth() / 2.0f;
    constexpr float kMargin = 20.0f;
    EXPECT_LE(bubble.GetPosX() - halfWidth + kMargin, float(text.left));
    EXPECT_GE(bubble.GetPosX() + halfWidth - kMargin, float(text.right));
    EXPECT_TRUE(MatchesGoldenFrame(ReadFrame(sample_.engine.screen.render), "ui/BoardWorkshopSpeech.png", 2));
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
    indie->SetHookBoard(sample_.board.get());
    const auto PressAltEnter = [this] {
        sample_.input.Inject({InputEvent::Type::KeyDown, IND_LALT});
        sample_.input.Inject({InputEvent::Type::KeyDown, IND_RETURN});
        sample_.Frame();
        sample_.input.Inject({InputEvent::Type::KeyUp, IND_RETURN});
        sample_.input.Inject({InputEvent::Type::KeyUp, IND_LALT});
        sample_.Run(200);
    };


    PressAltEnter();
    EXPECT_TRUE(sample_.engine.screen.window.IsFullScreen());
    // The room is drawn scaled to the height and centred: the bands at the
    // sides stay black, the middle shows the Workshop.
    const RgbaImage full = ReadFrame(sample_.engine.screen.render);
    ASSERT_EQ(full.width, 1280);
    ASSERT_EQ(full.height, 800);
    const auto pixel = [&full](int x, int y) {
        const uint8_t* p = &full.pixels[(size_t(y) * full.width + x) * 4];
        return int(p[0]) + p[1] + p[2];
    };
    EXPECT_EQ(pixel(5, 400), 0);
    EXPECT_GT(pixel(640, 400), 0);

    PressAltEnter();
    EXPECT_FALSE(sample_.engine.screen.window.IsFullScreen());
    const RgbaImage windowed = ReadFrame(sample_.engine.screen.render);
    EXPECT_EQ(windowed.width, 1024);
    EXPECT_EQ(windowed.height, 768);
}

}  // namespace
