#pragma once
// A scripted walk through chapter one of the sample game inside the running
// program, timing its rooms' frames and its room changes. It runs in the
// game's frame hooks under the manual clock (16 ms a frame, so animations,
// particles, physics and fades run at sixty frames a second however long a
// frame takes to draw) with a player made in the first frame.
//
// The walk: the main menu is left with Escape, the tutorial that opens over
// the Workshop for a new player is closed as a player closes it (its close
// button, then Yes to skipping it: left open it stays over every room and
// takes the clicks meant for them), and each room is measured
// with the search bar and the cursor (in the middle of the window) on top,
// once everything opened or said on arrival has had time to settle. Then on
// to the next room: from the Workshop to the Attic by the quest's "loadRoom"
// (the Workshop's hatch runs it only once its key is found), then by mouse
// clicks on the Attic's ladder to the Belfry and its physics, and on the
// Belfry's door to the Clockwork.
//
// A room change is timed from the frame that runs the quest's "loadRoom" (the
// click's frame) to the new room's first frame. The frames drawn while the
// curtain falls are the fade and left out; counted are the click's frame, the
// frame at whose end the room loads, and the new room's first frame (the
// first two draw the old room as any frame does).
#include "FullWindowFill.h"
#include "QuickRun.h"
#include "SampleGame.h"

#include "app/support/ChildGameSetup.h"
#include "app/support/PlayDriver.h"
#include "app/support/SampleGamePlay.h"
#include "core/CIndieLib.h"
#include "core/UserPlayersManager.h"
#include "engine/EngineClock.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "engine/IND_Render.h"
#include "engine/IND_Surface.h"
#include "engine/IND_Window.h"
#include "engine/InputEvent.h"
#include "scene/INDBoard.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"
#include "scene/Listener.h"
#include "scene/QUItemManager.h"
#include "scene/TaskRecord.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace bench {

// What a walk measured, as the child hands it to the parent. Times in
// milliseconds; processor times are the main thread's.
struct TourResult {
    // A frame from before its input to after its present.
    struct Frame {
        double cpuMs = 0;
        double wallMs = 0;
    };
    struct Room {
        std::string name;
        bool searchBarShown = false;
        std::vector<Frame> frames;
        // Full-window OVER fills timed between the room's frames, and the
        // present (handing a frame to the window layer) timed after them:
        // each under the machine's load of the room's own measurement.
        std::vector<double> fillCpuMs;
        std::vector<double> presentCpuMs;
    };
    struct Change {
        std::string room;  // changed to
        Frame cost;        // of its counted frames together
        int fadeFrames = 0;
    };
    int width = 0, height = 0;
    std::vector<Room> rooms;  // in the order measured
    std::vector<Change> changes;
    long peakKilobytes = 0;

    void Write(const std::string& path) const
    {
        std::ofstream out(path);
        out << "window " << width << " " << height << "\n";
        for (const Room& room : rooms) {
            out << "room " << room.name << " " << room.searchBarShown << " " << room.frames.size();
            for (const Frame& frame : room.frames)
                out << " " << frame.cpuMs << " " << frame.wallMs;
            WriteList(out, room.fillCpuMs);
            WriteList(out, room.presentCpuMs);
            out << "\n";
        }
        for (const Change& change : changes)
            out << "change " << change.room << " " << change.cost.cpuMs << " " << change.cost.wallMs << " "
                << change.fadeFrames << "\n";
    }

    bool Read(const std::string& path)
    {
        std::ifstream in(path);
        for (std::string kind; in >> kind;) {
            if (kind == "window") {
                in >> width >> height;
            } else if (kind == "room") {
                Room room;
                size_t count = 0;
                in >> room.name >> room.searchBarShown >> count;
                room.frames.resize(count);
                for (Frame& frame : room.frames)
                    in >> frame.cpuMs >> frame.wallMs;
                ReadList(in, room.fillCpuMs);
                ReadList(in, room.presentCpuMs);
                rooms.push_back(room);
            } else if (kind == "change") {
                Change change;
                in >> change.room >> change.cost.cpuMs >> change.cost.wallMs >> change.fadeFrames;
                changes.push_back(change);
            }
        }
        return !rooms.empty() && in.eof();
    }

private:
    static void WriteList(std::ostream& out, const std::vector<double>& values)
    {
        out << " " << values.size();
        for (const double value : values)
            out << " " << value;
    }
    static void ReadList(std::istream& in, std::vector<double>& values)
    {
        size_t count = 0;
        in >> count;
        values.resize(count);
        for (double& value : values)
            in >> value;
    }
};

class RoomTour {
public:
    static constexpr int kFrameMs = 16;
    // Frames after arriving before a room is measured: the curtain has
    // lifted (a second), the search bar has faded in and every still picture
    // is filtered; a speech bubble said on leaving the last room (five
    // seconds) may still show, as it would for the player.
    static constexpr int kSettleFrames = 150;
    static constexpr int kMeasuredFrames = 120;
    static int MeasuredFrames() { return RunCount(kMeasuredFrames, 8); }
    // A yardstick fill after every so many measured frames.
    static constexpr int kFillEvery = 4;
    // Presents timed after a room's frames.
    static constexpr int kPresentRounds = 20;

    // The way into a room.
    struct Leg {
        const char* room;
        const char* exitNode;  // clicked in the room before; none: the quest's "loadRoom" run directly
        const char* landmark;  // a node of this room alone
    };
    static constexpr Leg kFirstRoom = {"Workshop", nullptr, "ws_drawer"};
    static constexpr Leg kLegs[] = {
        {"Attic", nullptr, "at_ladder"},
        {"Belfry", "at_ladder", "bf_lantern"},
        {"Clockwork", "bf_door", "cw_door"},
    };
    static constexpr int kLegCount = int(sizeof(kLegs) / sizeof(kLegs[0]));

    // Runs the walk in a child with the window of the given size (the
    // player's full screen on a 1920 x 1080 desktop, else a 1024 x 768
    // window); why the walk could not be made, or nothing.
    static std::string Run(const SampleGameFolder& program, bool fullScreen, TourResult& result)
    {
        const std::string resultFile = program.Note(fullScreen ? "tour-full" : "tour-window");
        const std::string failureFile = resultFile + "-failure";
        std::filesystem::remove(failureFile);
        // A first start: no player and no saved game from an earlier walk.
        std::filesystem::remove_all(program.DataHome());
        const ChildEnd end = RunGameInChild(program, [&] {
            UseWideDesktopAndManualClock();
            RoomTour tour(fullScreen, failureFile);
            GameHooks hooks;
            hooks.beforeInput = [&](int frame) { tour.BeforeInput(frame); };
            hooks.afterFrame = [&](int) { tour.AfterFrame(); };
            const int code = RunGame(hooks);
            if (code == 0 && !tour.finished_)
                tour.Fail("the game ended before the walk did");
            tour.result_.Write(resultFile);
            return code;
        });
        result = TourResult();
        const std::string failure = ReadWholeFile(failureFile);
        if (!failure.empty())
            return failure;
        if (!end.exitedCleanly)
            return "the game ended with " + end.Describe();
        if (!result.Read(resultFile))
            return "no results from the walk";
        result.peakKilobytes = end.peakKilobytes;
        return "";
    }

private:
    enum class Phase { WaitMenu, LeaveMenu, Tutorial, Settle, Measure, Leave, Click, Change, Arrived, Done };

    RoomTour(bool fullScreen, const std::string& failureFile) : fullScreen_(fullScreen), failureFile_(failureFile)
    {
    }

    // Ends the child at once, leaving the parent the reason.
    [[noreturn]] void Fail(const std::string& why)
    {
        std::ofstream(failureFile_) << why;
        std::_Exit(1);
    }

    void BeforeInput(int frame)
    {
        frameWall_ = std::chrono::steady_clock::now();
        frameCpu_ = ThreadCpuMilliseconds();
        EngineClock::Advance(kFrameMs);
        // Never more than a few minutes of game.
        if (frame > 20000)
            Fail("the walk took too many frames");
        IND_Input& input = *CIndieLib::Instance()->Input;
        if (frame == 0 && UserPlayersManager::Instance()->AddPlayer(L"Bench"))
            UserPlayersManager::Instance()->GetActivePlayer()->SetFullScreen(fullScreen_);
        switch (phase_) {
        case Phase::WaitMenu:
            if (MainMenuReady()) {
                input.Inject({InputEvent::Type::KeyDown, IND_ESCAPE});
                phase_ = Phase::LeaveMenu;
            }
            break;
        case Phase::LeaveMenu:
            input.Inject({InputEvent::Type::KeyUp, IND_ESCAPE});
            phase_ = Phase::Tutorial;
            break;
        case Phase::Tutorial:
            CloseTutorial(input);
            break;
        case Phase::Leave:
            if (kLegs[nextLeg_].exitNode) {
                if (!PointAtExit())
                    Fail(std::string("no opaque pixel of ") + kLegs[nextLeg_].exitNode + " to click");
                phase_ = Phase::Click;
            } else {
                // The quest's own task, as the exit's click would run it.
                TaskRecord load;
                load.taskID = "loadRoom";
                load.text = kLegs[nextLeg_].room;
                QUItemManager::Instance()->RunQTask(load, false);
                StartChange();
            }
            break;
        case Phase::Click:
            input.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
            StartChange();
            break;
        case Phase::Change:
            if (changeFrames_ == 1) {
                input.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
                MoveToCentre();
            }
            break;
        default:
            break;
        }
    }

    void AfterFrame()
    {
        const TourResult::Frame cost{ThreadCpuMilliseconds() - frameCpu_,
                                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                               frameWall_)
                                         .count()};
        INDBoard& board = *INDBoard::Instance();
        switch (phase_) {
        case Phase::Settle:
            if (++frameCount_ == kSettleFrames) {
                phase_ = Phase::Measure;
                frameCount_ = 0;
                TourResult::Room measured;
                measured.name = room_.room;
                measured.searchBarShown = board.GetSearchBar() && board.GetSearchBar()->IsVisible();
                result_.rooms.push_back(measured);
            }
            break;
        case Phase::Measure:
            Measure(cost);
            break;
        case Phase::Change:
            StepChange(board, cost);
            break;
        case Phase::Arrived:
            if (board.GetFade().IsFinished())
                EnterRoom(kLegs[nextLeg_++]);
            break;
        default:
            break;
        }
    }

    // One step a frame: a click under way goes on (the mouse moves onto the
    // button; two frames later, once the cursor has followed, the button
    // goes down, and up in the next), else the tutorial's close button once
    // it has faded in, Yes once the question whether to skip it has, and the
    // Workshop once the tutorial has gone.
    void CloseTutorial(IND_Input& input)
    {
        if (clickFrame_ > 0) {
            if (++clickFrame_ == 3)
                input.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
            if (clickFrame_ == 4) {
                input.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
                clickFrame_ = 0;
            }
            return;
        }
        // The tutorial opens as the Workshop's curtain lifts, a second or two.
        if (++frameCount_ > 600)
            Fail("the tutorial did not open and close");
        const std::shared_ptr<ostrel::WidgetTutorial> tutorial = sample_play::Tutorial();
        if (!tutorial)
            return;
        const std::shared_ptr<WidgetBase> skipBox = tutorial->GetSkipBox();
        if (skipped_) {
            if (sample_play::WindowGone(tutorial))
                EnterRoom(kFirstRoom);
        } else if (sample_play::WindowShown(skipBox)) {
            StartClick(input, *skipBox, "ButtonYes");
            skipped_ = true;
        } else if (sample_play::WindowShown(tutorial) && !(skipBox && skipBox->IsVisible())) {
            StartClick(input, *tutorial, "ButtonCloseTutorial");
        }
    }

    void StartClick(IND_Input& input, const WidgetBase& window, const std::string& button)
    {
        const GUIElement* element = PlayDriver::FindElement(window, button);
        if (!element || !element->IsVisible())
            Fail("no " + button + " to click on " + window.GetName());
        const auto [x, y] = PlayDriver::ElementPoint(window, *element);
        input.Inject({InputEvent::Type::MouseMove, 0, x, y});
        clickFrame_ = 1;
    }

    void EnterRoom(const Leg& room)
    {
        if (!INDBoard::Instance()->GetMap()->FindNode(room.landmark))
            Fail(std::string("not in the ") + room.room + " (no " + room.landmark + ")");
        room_ = room;
        phase_ = Phase::Settle;
        frameCount_ = 0;
        MoveToCentre();
    }

    void MoveToCentre()
    {
        const IND_Window& window = *CIndieLib::Instance()->Window;
        CIndieLib::Instance()->Input->Inject({InputEvent::Type::MouseMove, 0, window.GetWidth() / 2,
                                              window.GetHeight() / 2});
    }

    // Moves the mouse onto the next leg's exit: onto its opaque pixel nearest
    // the middle of them all (a ladder's middle may fall between its rungs).
    bool PointAtExit()
    {
        INDBoard& board = *INDBoard::Instance();
        const LMapNode* node = board.GetMap()->FindNode(kLegs[nextLeg_].exitNode);
        if (!node || !node->GetSurface())
            return false;
        const IND_Entity2d& sprite = node->Sprite();
        const int reach = node->GetSurface()->GetWidth() + node->GetSurface()->GetHeight();
        std::vector<std::pair<int, int>> hits;
        for (int y = int(sprite.GetPosY()) - reach; y <= int(sprite.GetPosY()) + reach; y += 2)
            for (int x = int(sprite.GetPosX()) - reach; x <= int(sprite.GetPosX()) + reach; x += 2)
                if (node->HitTest(float(x), float(y)))
                    hits.emplace_back(x, y);
        if (hits.empty())
            return false;
        double middleX = 0, middleY = 0;
        for (const auto& [x, y] : hits) {
            middleX += x;
            middleY += y;
        }
        middleX /= double(hits.size());
        middleY /= double(hits.size());
        const auto distance = [&](const std::pair<int, int>& hit) {
            return std::hypot(hit.first - middleX, hit.second - middleY);
        };
        const std::pair<int, int> target = *std::min_element(
            hits.begin(), hits.end(), [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
        // The scene camera looks at the logical screen's centre.
        const IND_Window& window = *CIndieLib::Instance()->Window;
        const float zoom = board.GetListener()->GetScale();
        const int x = int(std::lround((target.first - 512.0) * zoom + window.GetWidth() / 2.0));
        const int y = int(std::lround((target.second - 384.0) * zoom + window.GetHeight() / 2.0));
        CIndieLib::Instance()->Input->Inject({InputEvent::Type::MouseMove, 0, x, y});
        return true;
    }

    void StartChange()
    {
        phase_ = Phase::Change;
        changeFrames_ = 0;
        change_ = TourResult::Change{kLegs[nextLeg_].room, {}, 0};
        pendingSeen_ = false;
        loaded_ = false;
    }

    // Sorts the change's frames: the click's, the fade's, the loading one and the new room's first.
    void StepChange(INDBoard& board, const TourResult::Frame& cost)
    {
        ++changeFrames_;
        const bool pending = board.IsLoadPending();
        if (!pendingSeen_) {
            if (!pending && changeFrames_ > 5)
                Fail(std::string("no room change towards the ") + kLegs[nextLeg_].room);
            if (pending) {
                pendingSeen_ = true;
                Add(cost);
            }
        } else if (!loaded_) {
            if (pending) {
                ++change_.fadeFrames;
            } else {
                loaded_ = true;
                Add(cost);
            }
        } else {
            Add(cost);
            result_.changes.push_back(change_);
            phase_ = Phase::Arrived;
        }
    }

    void Add(const TourResult::Frame& cost)
    {
        change_.cost.cpuMs += cost.cpuMs;
        change_.cost.wallMs += cost.wallMs;
    }

    void Measure(const TourResult::Frame& cost)
    {
        TourResult::Room& room = result_.rooms.back();
        CIndieLib& engine = *CIndieLib::Instance();
        const int width = engine.Window->GetWidth();
        const int height = engine.Window->GetHeight();
        room.frames.push_back(cost);
        if (frameCount_ % kFillEvery == 0)
            room.fillCpuMs.push_back(FillMilliseconds(width, height, ThreadCpuMilliseconds, 1));
        if (++frameCount_ < MeasuredFrames())
            return;
        // The last frame presented again. The next frame then finds no time
        // passed since, and the frame rate reads high for up to a second:
        // while the curtain falls, or after the last frame.
        for (int round = 0; round < kPresentRounds; ++round) {
            const double start = ThreadCpuMilliseconds();
            engine.Render->EndScene();
            room.presentCpuMs.push_back(ThreadCpuMilliseconds() - start);
        }
        if (nextLeg_ < kLegCount) {
            phase_ = Phase::Leave;
            return;
        }
        result_.width = width;
        result_.height = height;
        finished_ = true;
        engine.Input->Inject({InputEvent::Type::Close});
        phase_ = Phase::Done;
    }

    bool fullScreen_;
    std::string failureFile_;
    Phase phase_ = Phase::WaitMenu;
    Leg room_ = kFirstRoom;
    int nextLeg_ = 0;
    int frameCount_ = 0;
    int changeFrames_ = 0;
    int clickFrame_ = 0;  // of a click under way, from 1; 0: none
    bool skipped_ = false;  // Yes clicked to skipping the tutorial
    bool pendingSeen_ = false;
    bool loaded_ = false;
    bool finished_ = false;
    TourResult::Change change_;
    TourResult result_;
    std::chrono::steady_clock::time_point frameWall_;
    double frameCpu_ = 0;
};

}  // namespace bench
