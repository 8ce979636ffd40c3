#pragma once
// Plays the running program (RunGame with its frame hooks) the way a player
// does: a table of steps, each something the player does with the mouse or
// the keyboard and what the player then waits to see, frame by frame on the
// manual clock. Points to click are found where a player sees things: room
// objects from the board's map nodes, buttons and slots from the interface's
// elements. Used by the play-through test and by benchmarks; it needs no test
// framework.
#include "app/GameMain.h"
#include "core/CIndieLib.h"
#include "core/WidgetBase.h"
#include "core/WidgetManager.h"
#include "engine/EngineClock.h"
#include "engine/FrameCapture.h"
#include "engine/IND_Camera2d.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "engine/IND_Render.h"
#include "engine/IND_Surface.h"
#include "engine/IND_Window.h"
#include "engine/InputEvent.h"
#include "os/Random.h"
#include "scene/INDBoard.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"
#include "scene/Listener.h"
#include "scene/RoomMapList.h"
#include "support/FrameCompare.h"
#include "toolkit/GUIElement.h"
#include "toolkit/GUIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class PlayDriver {
public:
    // Every frame of play moves the manual clock on by this much: 50 frames
    // a second.
    static constexpr int kFrameMs = 20;
    // Until the game has started, frames are longer: the logos and the
    // loading screen run for seconds of the clock whatever the frame rate,
    // and drawing the loading screen is slow under the sanitizers.
    static constexpr int kLoadingFrameMs = 100;
    // A closed window ends the game within a few frames; a game still running
    // this many frames after its window was closed (or after the last step,
    // which closes it) is ended at once.
    static constexpr int kCloseGraceFrames = 1500;

    struct Step {
        // What the player does or waits for, for the report.
        std::string what;
        // Once, when the step begins (after a frame was drawn): queues input
        // for the coming frames, or looks at the game and the frame.
        std::function<void(PlayDriver&)> act;
        // Looked at after every frame once the step's input has been
        // delivered; the step is done when it holds. None: done at once.
        std::function<bool(PlayDriver&)> until;
        // The frames the step may take; more, and the play fails.
        int frameLimit = 300;
        // The action is taken again whenever its input has been delivered
        // and the step is not yet done (a player clicking until something
        // happens).
        bool repeat = false;
    };
    using Steps = std::vector<Step>;

    struct Options {
        // Golden frames are compared when set: PNG files in this folder.
        std::string goldenFolder;
        // A frame that differs from its golden one is written here.
        std::string keptFrameFolder;
        int goldenTolerance = 2;
        // Where the report is written whenever it changes: "done" once
        // every step is done, and every failure on a line of its own.
        std::string reportFile;
        // The random generator is seeded with this before the game starts
        // and whenever a room is entered, so that particles draw alike in
        // every run.
        unsigned seed = 7;
        // Looked at after every frame of the started game, whatever the step:
        // what must hold all through the play. A non-empty answer is a
        // failure, recorded once for each different answer; the play goes on.
        std::function<std::string()> watch;
    };

    PlayDriver(Steps steps, Options options) : steps_(std::move(steps)), options_(std::move(options)) {}

    // The hooks RunGame takes; the driver must outlive the run.
    GameHooks Hooks()
    {
        GameHooks hooks;
        hooks.beforeInput = [this](int frame) { BeforeInput(frame); };
        hooks.afterFrame = [this](int frame) { AfterFrame(frame); };
        return hooks;
    }

    bool IsDone() const { return current_ == steps_.size(); }
    // The frames drawn since the current step began.
    int FramesInStep() const { return frame_ - stepStart_; }

    // ---- input, queued for the coming frames (0: the next one)

    void QueueInput(int frameOffset, const InputEvent& event)
    {
        if (pending_.size() <= std::size_t(frameOffset))
            pending_.resize(std::size_t(frameOffset) + 1);
        pending_[std::size_t(frameOffset)].push_back(event);
    }

    // The mouse moves there and rests, as a player's hand does; two frames
    // later the left button goes down, and up in the frame after.
    void Click(int x, int y)
    {
        QueueInput(0, {InputEvent::Type::MouseMove, 0, x, y});
        QueueInput(2, {InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
        QueueInput(3, {InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
    }

    // A click wherever the mouse is, down and up in one frame.
    void ClickInPlace()
    {
        QueueInput(0, {InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
        QueueInput(0, {InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
    }

    // A character a frame, as the keyboard types it: the key (with Shift for
    // a capital letter) and the character it types. Characters other than
    // letters and spaces come without a key, as from an input method.
    void Type(const std::wstring& text)
    {
        int offset = 0;
        for (const wchar_t ch : text) {
            const bool capital = ch >= L'A' && ch <= L'Z';
            const wchar_t lower = capital ? wchar_t(ch - L'A' + L'a') : ch;
            const int key = lower >= L'a' && lower <= L'z' ? IND_A + int(lower - L'a') : ch == L' ' ? IND_SPACE : 0;
            if (capital)
                QueueInput(offset, {InputEvent::Type::KeyDown, IND_LSHIFT});
            if (key)
                QueueInput(offset, {InputEvent::Type::KeyDown, key});
            QueueInput(offset, {InputEvent::Type::Typed, int(ch)});
            if (key)
                QueueInput(offset, {InputEvent::Type::KeyUp, key});
            if (capital)
                QueueInput(offset, {InputEvent::Type::KeyUp, IND_LSHIFT});
            ++offset;
        }
    }

    // The key goes down and up in the next frame.
    void PressKey(int key)
    {
        QueueInput(0, {InputEvent::Type::KeyDown, key});
        QueueInput(0, {InputEvent::Type::KeyUp, key});
    }

    void CloseWindow() { QueueInput(0, {InputEvent::Type::Close}); }

    // ---- where things are on the screen

    // A point of the window where the listener picks the room's node of that
    // name: the node's centre when nothing above covers it there (another
    // node, or the search bar along the screen's edge), else the nearest such
    // point of its picture. None when the room has no such node shown.
    std::optional<std::pair<int, int>> NodePoint(const std::string& name) const
    {
        const INDBoard* board = INDBoard::Instance();
        const LMap* map = board->GetMap();
        const Listener* listener = board->GetListener();
        const LMapNode* node = map ? map->FindNode(name) : nullptr;
        if (!node || !listener || !node->IsShown())
            return std::nullopt;
        const float centreX = node->Sprite().GetPosX();
        const float centreY = node->Sprite().GetPosY();
        const IND_Surface* surface = node->GetSurface();
        const int reachX = surface ? int(surface->GetWidth() * std::abs(node->Sprite().GetScaleX())) / 2 : 64;
        const int reachY = surface ? int(surface->GetHeight() * std::abs(node->Sprite().GetScaleY())) / 2 : 64;
        std::vector<std::pair<int, int>> offsets;
        for (int dy = -reachY; dy <= reachY; dy += 3)
            for (int dx = -reachX; dx <= reachX; dx += 3)
                offsets.emplace_back(dx, dy);
        std::stable_sort(offsets.begin(), offsets.end(), [](const auto& a, const auto& b) {
            return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
        });
        const std::shared_ptr<WidgetBase> searchBar = Widget("Inventory");
        for (const auto& [dx, dy] : offsets) {
            const float x = float(int(centreX) + dx);
            const float y = float(int(centreY) + dy);
            if (PickedAt(*map, x, y) != node)
                continue;
            const std::pair<int, int> point = WorldToWindow(*board, *listener, x, y);
            const int barX = point.first - board->GetViewportX();
            const int barY = point.second - board->GetViewportY();
            if (!searchBar || !searchBar->IsVisible() || !searchBar->HitTest(barX, barY))
                return point;
        }
        return std::nullopt;
    }

    // A point of a toolkit element on a widget's layer, in window pixels:
    // `across` of the way from its left edge (its centre by default), half-way
    // down.
    static std::pair<int, int> ElementPoint(const WidgetBase& widget, const GUIElement& element, float across = 0.5f)
    {
        const INDBoard* board = INDBoard::Instance();
        const GUIRect& rect = element.GetRect();
        const float scale = widget.GetScale() > 0.0f ? widget.GetScale() : 1.0f;
        const float x = (rect.left + rect.Width() * across) * scale + float(widget.GetRect().x + board->GetViewportX());
        const float y = (rect.top + rect.bottom) / 2.0f * scale + float(widget.GetRect().y + board->GetViewportY());
        return {int(x), int(y)};
    }

    // A window's element by the name its map gives it: windows register
    // their elements under their own name followed by the element's, the
    // main menu under the element's alone.
    static GUIElement* FindElement(const WidgetBase& widget, const std::string& name)
    {
        GUIManager* toolkit = GUIManager::Instance();
        if (GUIElement* element = toolkit->FindElement(widget.GetName() + name, widget.GetLayer()))
            return element;
        return toolkit->FindElement(name, widget.GetLayer());
    }

    static std::shared_ptr<WidgetBase> Widget(const std::string& name)
    {
        return WidgetManager::Instance()->GetWidget(name);
    }

    // ---- what the player sees

    // Records a failure unless `holds`; the play goes on.
    bool Expect(bool holds, const std::string& what)
    {
        if (!holds)
            Record(CurrentStepName() + ": " + what);
        return holds;
    }

    // Records a failure and ends the play: the window is closed.
    void Fail(const std::string& what)
    {
        Record(CurrentStepName() + ": " + what);
        Abandon();
    }

    // Compares the frame just drawn with the golden PNG of that name.
    void CompareWithGolden(const std::string& name)
    {
        if (options_.goldenFolder.empty())
            return;
        const RgbaImage frame = ReadFrame(*CIndieLib::Instance()->Render);
        RgbaImage golden;
        const int difference =
            ReadPng(options_.goldenFolder + name, golden) ? MaxChannelDifference(frame, golden) : 256;
        if (difference <= options_.goldenTolerance)
            return;
        const std::string kept = options_.keptFrameFolder + name;
        WritePng(kept, frame);
        Record(CurrentStepName() + ": the frame differs by " + std::to_string(difference) + " from the golden " +
               options_.goldenFolder + name + "; frame kept in " + kept);
    }

private:
    void BeforeInput(int frame)
    {
        frame_ = frame;
        EngineClock::Advance(INDBoard::Instance()->IsGameStarted() ? kFrameMs : kLoadingFrameMs);
        ReseedOnNewRoom();
        if (!pending_.empty()) {
            IND_Input& input = *CIndieLib::Instance()->Input;
            for (const InputEvent& event : pending_.front())
                input.Inject(event);
            pending_.pop_front();
        }
        // The last step closes the window; a failed play closes it in every
        // frame (a close is ignored until the game has started).
        if (abandonedAt_ >= 0)
            CIndieLib::Instance()->Input->Inject({InputEvent::Type::Close});
        const int closedAt = abandonedAt_ >= 0 ? abandonedAt_ : doneAt_;
        if (closedAt >= 0 && frame - closedAt > kCloseGraceFrames) {
            Record("the game went on running after its window was closed");
            std::_Exit(3);
        }
    }

    // The loading screen seeds the generator from the time of day: seeded
    // anew until the game starts, and in the first frame of every room.
    void ReseedOnNewRoom()
    {
        const INDBoard* board = INDBoard::Instance();
        const std::string room = board->IsGameStarted() ? RoomMapList::Instance()->GetActiveRoomID() : std::string();
        if (!board->IsGameStarted() || room != seededRoom_)
            os::SeedRandom(options_.seed);
        seededRoom_ = room;
    }

    void AfterFrame(int frame)
    {
        frame_ = frame;
        Watch();
        while (abandonedAt_ < 0 && current_ < steps_.size()) {
            Step& step = steps_[current_];
            if (!started_) {
                started_ = true;
                stepStart_ = frame;
                if (step.act)
                    step.act(*this);
                if (abandonedAt_ >= 0)
                    return;
            }
            if (!pending_.empty())
                break;
            if (!step.until || step.until(*this)) {
                ++current_;
                started_ = false;
                if (IsDone()) {
                    doneAt_ = frame;
                    WriteReport();
                }
                continue;
            }
            if (frame - stepStart_ > step.frameLimit) {
                Fail("not done within " + std::to_string(step.frameLimit) + " frames");
                return;
            }
            if (step.repeat && step.act)
                step.act(*this);
            break;
        }
    }

    void Watch()
    {
        if (!options_.watch || !INDBoard::Instance()->IsGameStarted())
            return;
        const std::string broken = options_.watch();
        if (!broken.empty() && broken != lastWatched_)
            Record(CurrentStepName() + ": " + broken);
        lastWatched_ = broken;
    }

    static const LMapNode* PickedAt(const LMap& map, float x, float y)
    {
        // As the listener picks: the top layer first, the last node of a layer first.
        constexpr int kTopPickLayer = 13;
        constexpr int kBottomPickLayer = 3;
        for (int layer = kTopPickLayer; layer >= kBottomPickLayer; --layer) {
            const LMap::NodeList& nodes = map.GetLayer(layer);
            for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
                if ((*node)->IsShown() && (*node)->IsPickable() && (*node)->HitTest(x, y))
                    return node->get();
        }
        return nullptr;
    }

    // The listener's scene camera, undone.
    static std::pair<int, int> WorldToWindow(const INDBoard& board, const Listener& listener, float x, float y)
    {
        const float zoom = listener.GetZoom(Listener::kScene);
        const IND_Camera2d& camera = listener.GetCamera(Listener::kScene);
        return {int((x - camera.GetPosX()) * zoom + board.GetWindowWidth() / 2.0f + 0.5f),
                int((y - camera.GetPosY()) * zoom + board.GetWindowHeight() / 2.0f + 0.5f)};
    }

    std::string CurrentStepName() const
    {
        const std::string frame = " (frame " + std::to_string(frame_) + ")";
        if (current_ < steps_.size())
            return "step " + std::to_string(current_ + 1) + " \"" + steps_[current_].what + "\"" + frame;
        return "after the last step" + frame;
    }

    void Record(const std::string& failure)
    {
        failures_.push_back(failure);
        WriteReport();
    }

    void Abandon()
    {
        if (abandonedAt_ < 0)
            abandonedAt_ = frame_;
        pending_.clear();
    }

    void WriteReport() const
    {
        if (options_.reportFile.empty())
            return;
        std::ofstream out(options_.reportFile, std::ios::trunc);
        if (IsDone())
            out << "done\n";
        for (const std::string& failure : failures_)
            out << failure << "\n";
    }

    Steps steps_;
    Options options_;
    std::size_t current_ = 0;
    bool started_ = false;
    int stepStart_ = 0;
    int frame_ = 0;
    int abandonedAt_ = -1;
    int doneAt_ = -1;
    std::deque<std::vector<InputEvent>> pending_;
    std::vector<std::string> failures_;
    std::string seededRoom_;
    std::string lastWatched_;
};
