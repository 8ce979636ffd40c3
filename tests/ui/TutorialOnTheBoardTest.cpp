// The tutorial window over a room on the real game board, whose update puts
// the play cursor that the window picks its holes with: a tap that comes with
// the mouse's move (a touch screen, a flick and click) goes through a hole to
// the room's object in the frame it arrives in.
#include "ScreensFixture.h"
#include "scene/support/BoardFrame.h"

#include "core/BaseGUI.h"
#include "scene/INDBoard.h"
#include "scene/LMap.h"
#include "scene/QUItemManager.h"
#include "scene/RoomMapList.h"
#include "support/TempFolder.h"
#include "ui/WidgetTutorial.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The running game as the tutorial sees it: the test's room and the
// interface's play cursor.
class BoardTutorialStandIn : public ostrel::TutorialGame {
public:
    BoardTutorialStandIn(const LMap& room, BaseGUI& gui) : room_(room), gui_(gui) {}

    const LMap* GetRoomMap() const override { return &room_; }
    void StartCounter(const std::string& name) override { counters.push_back(name); }
    const IND_Entity2d* GetPlayCursor() const override { return &gui_.GetPlayCursor(); }

    std::vector<std::string> counters;

private:
    const LMap& room_;
    BaseGUI& gui_;
};

class TutorialOnTheBoardTest : public ScreensFixture {
protected:
    static constexpr const char* kMap = "resources/maps/GUI/TutorialOnTheBoard.xml";
    static constexpr const char* kList = "resources/maps/tutorial/OnTheBoardPages.xml";

    TutorialOnTheBoardTest() : room_(engine_.services)
    {
        // The page's lamp moves onto the room's lamp, where its hole is.
        WriteTestFile(kMap, WindowMap(Node("TextHeader", "header", 512, 250) + Node("MainFrameWindow", "frame", 512, 384) +
                                      Node("ButtonPrev", "button", 400, 600) + Node("ButtonNext", "button", 624, 600) +
                                      Node("ButtonCloseTutorial", "button", 736, 600) + Node("Arrow", "button", 50, 50)));
        WriteTestFile("resources/maps/tutorial/OnTheBoard1.xml", WindowMap(Node("roomLamp", "button", 10, 10)));
        WriteTestFile(kList, "<TutorialPages><page id=\"1\" mapfile=\"resources/maps/tutorial/OnTheBoard1.xml\"/>"
                             "</TutorialPages>");
        WriteTestFile("resources/maps/rooms/OnTheBoardRoom.xml", WindowMap(Node("roomLamp", "button", 200, 300, 4)));
        EXPECT_TRUE(room_.Load("resources/maps/rooms/OnTheBoardRoom.xml"));

        gui_.Init();
        // The picture does not matter; the cursor's area does.
        gui_.SetPlayCursorImage("ui/button.png");

        QuestServices questServices;
        questServices.rooms = &rooms_;
        questServices.timers = &timers_;
        questServices.vars = &settings_;
        questServices.resources = &engine_.resources;
        questServices.userFolder = user_.Path();
        quest_ = std::make_unique<QUItemManager>(questServices);

        BoardServices services;
        services.engine = CIndieLib::Instance();
        services.timers = &timers_;
        services.vars = &settings_;
        services.texts = &engine_.services.texts;
        services.fonts = &engine_.services.fonts;
        services.rooms = &rooms_;
        services.quest = quest_.get();
        services.widgets = &widgets_;
        services.diary = &diary_;
        services.resources = &engine_.resources;
        board_ = std::make_unique<INDBoard>(services);
        board_->SetGUI(&gui_);
        board_->JoinParts();

        window_ = std::make_shared<ostrel::WidgetTutorial>(services_, kMap, ostrel::TutorialSources{*players_, &game_});
        Register(window_, "WindowTutorial");
        EXPECT_TRUE(window_->LoadPages(kList));
    }

    ~TutorialOnTheBoardTest() override
    {
        WidgetManagerGone();
        board_.reset();
        gui_.Release();
    }

    void BoardFrame()
    {
        EngineClock::Advance(kFrameMs);
        RunBoardFrame(input_, *board_, engine_.screen.render);
    }

    LMap room_;
    BaseGUI gui_{BaseGUI::Services{CIndieLib::Instance(), &engine_.resources, &settings_, &timers_, &sound_}};
    BoardTutorialStandIn game_{room_, gui_};
    TempFolder user_;
    RoomMapList rooms_;
    DiaryPageMaps diary_;
    std::unique_ptr<QUItemManager> quest_;
    std::unique_ptr<INDBoard> board_;
    std::shared_ptr<ostrel::WidgetTutorial> window_;
};

TEST_F(TutorialOnTheBoardTest, ATapThatComesWithTheMoveGoesThroughTheHole)
{
    widgets_.ShowWidget("WindowTutorial");
    for (int frame = 0; frame < 70; ++frame)
        BoardFrame();
    ASSERT_TRUE(window_->IsVisible());
    MoveMouse(900, 100);  // resting beside the window
    BoardFrame();

    Click(200, 300);
    BoardFrame();
    EXPECT_EQ(game_.counters, std::vector<std::string>{"roomLampTutorialCounter"});
    EXPECT_TRUE(input_.OnMouseButtonPress(IND_MBUTTON_LEFT)) << "the press is left for the room";
}

}  // namespace
