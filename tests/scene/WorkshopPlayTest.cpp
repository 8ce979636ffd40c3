// The sample game's Workshop played with the mouse through the real game
// board and listener: hover, tooltips, cursors, the drawer, the key, the
// hatch and the way up to the Attic; and one golden frame.
#include "support/BoardFrame.h"
#include "support/SampleBoard.h"

#include "core/BaseGUI.h"
#include "core/CIndieLib.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "scene/INDBoard.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"
#include "scene/Listener.h"
#include "scene/QUItemManager.h"

#include <gtest/gtest.h>

namespace {

// The trailing slash lets file names be appended directly.
const std::string kSource = std::string(OSTREL_SOURCE_DIR) + "/";

// Keeps the last tooltip id in place of showing it. The base method is not called, so no tooltip
// is drawn, and the id stays until the next call replaces it.
class TooltipGUI : public BaseGUI {
public:
    using BaseGUI::BaseGUI;
    void ShowTooltip(const std::string& textId, int, int, int, int, int, int) override { tooltip = textId; }
    std::string tooltip;
};

class WorkshopPlayTest : public ::testing::Test {
protected:
    WorkshopPlayTest() : sample_(kSource)
    {
        // The sample settings leave the developer mode off; these tests allow it.
        sample_.vars.SetVal("DebugMode", 1);
        // The services are pointers into sample_, and Start then receives the GUI by reference.
        // The GUI is therefore built between the two, after its services and before the board
        // runs.
        gui_ = std::make_unique<TooltipGUI>(BaseGUI::Services{CIndieLib::Instance(), &sample_.engine.resources,
                                                              &sample_.vars, &sample_.timers, &sample_.sound});
        gui_->Init();
        gui_->SetPlayCursorImage("resources\\images\\gui\\cursor\\cursor_rest.png");
        gui_->SetCursorAnimation("images\\gui\\cursor\\cursors.xml");
        sample_.Start(*gui_);
    }

    ~WorkshopPlayTest() override
    {
        // The board was started with a reference to the GUI, so it has to go first. Left to the
        // members' own order, it would outlive the GUI.
        sample_.board.reset();
        gui_->Release();
    }

    // Points at an opaque pixel of the node, searched outward from its position.
    void PointAt(const std::string& name)
    {
        const LMapNode* node = sample_.board->GetMap()->FindNode(name);
        ASSERT_NE(node, nullptr) << name;
        const int cx = int(node->Sprite().GetPosX());
        const int cy = int(node->Sprite().GetPosY());
        // Tests two rows for each radius, above and below the position, in steps of two pixels up
        // to 58. At radius 4 these are the rows cy - 4 and cy + 4, with dx from -4 to 4.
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
        // Ends only this helper. The calling test goes on with the mouse where it was.
        FAIL() << "no opaque pixel near " << name;
    }

    void Point(int x, int y)
    {
        sample_.input.Inject({InputEvent::Type::MouseMove, 0, x, y});
        sample_.Frame();
        sample_.Frame();
    }

    void Press()
    {
        // The frame between the two events lets the board see the button down before it sees it
        // released.
        sample_.input.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
        sample_.Frame();
        sample_.input.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
        sample_.Frame();
    }

    // Declared before gui_ so that it is destroyed after it, since the GUI holds pointers into it.
    SampleBoard sample_;
    std::unique_ptr<TooltipGUI> gui_;
};

// Each step opens the next: the drawer shows the key, the key in hand opens the hatch and is used
// up, and the open hatch leads to the Attic.
TEST_F(WorkshopPlayTest, PlayedWithTheMouseUpToTheAttic)
{
    ASSERT_EQ(sample_.rooms.GetActiveRoomID(), "Workshop");

    PointAt("ws_lamp");
    EXPECT_EQ(gui_->tooltip, "ws_lamp_tip");
    EXPECT_TRUE(gui_->GetAnimatedCursor().IsShow());
    EXPECT_EQ(gui_->GetAnimatedCursor().GetSequence(), 1);
    EXPECT_TRUE(gui_->GetAdditive().IsShow());

    PointAt("ws_drawer");
    EXPECT_EQ(gui_->tooltip, "ws_drawer_tip");
    EXPECT_EQ(gui_->GetAnimatedCursor().GetSequence(), 3);
    Press();
    EXPECT_TRUE(sample_.board->GetMap()->FindNode("ws_key")->IsShown());

    PointAt("ws_key");
    EXPECT_EQ(gui_->tooltip, "ws_key_tip");
    Press();
    EXPECT_TRUE(sample_.quest->GetInventory().Contains("ws_key"));

    sample_.quest->SetActiveInventoryItem("ws_key");  // the search bar's slot would do this
    PointAt("ws_hatch");
    Press();
    EXPECT_FALSE(sample_.quest->GetInventory().Contains("ws_key"));
    sample_.Run(1800);  // the lid opens along its path
    EXPECT_EQ(sample_.quest->FindItem("ws_hatch")->mouseOverState, "go");

    // Searches for an opaque pixel again, because the lid has moved since the first click.
    PointAt("ws_hatch");
    Press();
    sample_.Run(2500);
    EXPECT_EQ(sample_.rooms.GetActiveRoomID(), "Attic");
    EXPECT_TRUE(sample_.board->GetFade().IsFinished());
}

TEST_F(WorkshopPlayTest, DeveloperOverlayShowsTheSampleWatches)
{
    // Control is not released before F12 goes down, so both keys are held in the same frame.
    sample_.input.Inject({InputEvent::Type::KeyDown, IND_LCTRL});
    sample_.input.Inject({InputEvent::Type::KeyDown, IND_F12});
    sample_.Frame();
    const std::string& text = sample_.board->GetListener()->GetOverlayText();
    // Expects the counter's exact value, 200 within 160 to 254, so running more frames beforehand
    // could change the result.
    EXPECT_NE(text.find("\nCounter ws_flameFlicker: val:200 [160;254]"), std::string::npos) << text;
    EXPECT_NE(text.find("\nVar HOItemGroupID: val:"), std::string::npos) << text;
}

TEST_F(WorkshopPlayTest, GoldenFrameWithCursorAndHighlight)
{
    PointAt("ws_lamp");
    sample_.Frame();
    EXPECT_TRUE(MatchesGoldenFrame(ReadFrame(sample_.engine.screen.render), "scene/BoardWorkshopHover.png", 2));
}

}  // namespace
