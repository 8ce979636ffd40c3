#pragma once
// The sample game played through, as tables of PlayDriver steps: the first
// start (logos, the first player's name, the main menu, the tutorial), then
// chapter one room by room up to its ending (the main menu with the credits
// over it). The step builders say what a player does; the tables say what
// the player does in the sample game and what the player then sees.
#include "app/support/PlayDriver.h"

#include "core/UserPlayersManager.h"
#include "scene/QUItemManager.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIListBox.h"
#include "toolkit/GUIText.h"
#include "ui/HintButton.h"
#include "ui/InventorySlot.h"
#include "ui/OstrelGUI.h"
#include "ui/OstrelInventory.h"
#include "ui/WidgetBaseOstrel.h"
#include "ui/WidgetInputDialogBox.h"
#include "ui/WidgetMainMenu.h"
#include "ui/WidgetPlayers.h"
#include "ui/WidgetTutorial.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sample_play {

using Step = PlayDriver::Step;
using Steps = PlayDriver::Steps;
using Check = std::function<bool(PlayDriver&)>;

// ---- what the player sees

inline std::string ActiveRoom()
{
    return RoomMapList::Instance()->GetActiveRoomID();
}

// The room is on the screen: loaded and the curtain lifted.
inline bool RoomShown(const std::string& room)
{
    const INDBoard* board = INDBoard::Instance();
    return board->IsGameStarted() && !board->IsLoadPending() && board->GetFade().IsFinished() && ActiveRoom() == room;
}

// The window is open and has faded fully in.
inline bool WindowShown(const std::shared_ptr<WidgetBase>& widget)
{
    const auto* window = dynamic_cast<const ostrel::WidgetBaseOstrel*>(widget.get());
    return window && window->IsVisible() && window->IsFadingIn() && window->IsFadeFinished();
}

// The window has faded out and is gone.
inline bool WindowGone(const std::shared_ptr<WidgetBase>& widget)
{
    return !widget || !widget->IsVisible();
}

inline std::shared_ptr<ostrel::WidgetInputDialogBox> NameBox()
{
    const auto players = std::dynamic_pointer_cast<ostrel::WidgetPlayers>(PlayDriver::Widget("WindowPlayers"));
    return players ? players->GetNameBox() : nullptr;
}

inline std::shared_ptr<OstrelInventory> SearchBar()
{
    return std::dynamic_pointer_cast<OstrelInventory>(PlayDriver::Widget("Inventory"));
}

inline std::set<std::string> Inventory()
{
    std::set<std::string> ids;
    for (const InventoryItem& item : QUItemManager::Instance()->GetInventory().Items())
        ids.insert(item.IItemID);
    return ids;
}

// The room's node of that name; none when the room has none.
inline const LMapNode* RoomNode(const std::string& name)
{
    const LMap* map = INDBoard::Instance()->GetMap();
    return map ? map->FindNode(name) : nullptr;
}

inline std::string InHand()
{
    return QUItemManager::Instance()->GetInventory().GetActiveID();
}

inline std::string ClickState(const std::string& itemID)
{
    const QUItem* item = QUItemManager::Instance()->FindItem(itemID);
    return item ? item->mouseClickState : std::string();
}

inline const OstrelGUI* InGameInterface()
{
    return dynamic_cast<const OstrelGUI*>(INDBoard::Instance()->GetGUI());
}

// The id of the line the hero is saying; empty when the bubble is gone.
inline std::string SaidLine()
{
    return InGameInterface() ? InGameInterface()->GetSayTextId() : std::string();
}

inline std::string Ids(const std::set<std::string>& ids)
{
    std::string text;
    for (const std::string& id : ids)
        text += (text.empty() ? "" : " ") + id;
    return "{" + text + "}";
}

// The bar shows six slots and does not scroll: an item beyond them would be
// held but never seen. Empty while the inventory fits (for the play driver's
// watch).
inline std::string InventoryBeyondTheSlots()
{
    const std::set<std::string> items = Inventory();
    if (items.size() <= std::size_t(OstrelInventory::kSlotCount))
        return {};
    return "the inventory holds " + std::to_string(items.size()) + " items, more than the bar's " +
           std::to_string(OstrelInventory::kSlotCount) + " slots: " + Ids(items);
}

// ---- step builders

// The parts one after the other.
inline Steps Join(std::initializer_list<Steps> parts)
{
    Steps steps;
    for (const Steps& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

inline Step WaitUntil(std::string what, Check until, int frameLimit = 300)
{
    return Step{std::move(what), nullptr, std::move(until), frameLimit};
}

// Waits for the manual clock to pass `milliseconds`.
inline Step Wait(int milliseconds)
{
    const int frames = (milliseconds + PlayDriver::kFrameMs - 1) / PlayDriver::kFrameMs;
    return WaitUntil("wait " + std::to_string(milliseconds) + " ms",
                     [frames](PlayDriver& play) { return play.FramesInStep() >= frames; }, frames + 2);
}

inline Step WaitForRoom(const std::string& room)
{
    // A room change: the curtain falls in a second, the room loads, the curtain lifts.
    return WaitUntil("the " + room + " is shown", [room](PlayDriver&) { return RoomShown(room); }, 250);
}

inline Step WaitForWindow(const std::string& name)
{
    return WaitUntil("the window " + name + " is open",
                     [name](PlayDriver&) { return WindowShown(PlayDriver::Widget(name)); });
}

inline Step WaitForWindowGone(const std::string& name)
{
    return WaitUntil("the window " + name + " has gone",
                     [name](PlayDriver&) { return WindowGone(PlayDriver::Widget(name)); });
}

// Looks at the game: every failed expectation is recorded, the play goes on.
inline Step Expect(std::string what, std::function<void(PlayDriver&)> check)
{
    return Step{std::move(what), std::move(check), nullptr};
}

inline Step Golden(const std::string& file)
{
    return Step{"the frame looks like " + file, [file](PlayDriver& play) { play.CompareWithGolden(file); }, nullptr};
}

// Clicks the room's node where the player sees it.
inline Step ClickNode(const std::string& name)
{
    return Step{"click " + name, [name](PlayDriver& play) {
                    const auto point = play.NodePoint(name);
                    if (!point)
                        return play.Fail("the room shows no " + name + " to click");
                    play.Click(point->first, point->second);
                },
                nullptr};
}

// Clicks an element (a button, a slider) of a window found by `window`,
// `across` of the way from its left edge.
inline Step ClickButton(const std::string& what, std::function<std::shared_ptr<WidgetBase>()> window,
                        const std::string& button, float across = 0.5f)
{
    return Step{"click " + button + " of " + what, [window, button, across](PlayDriver& play) {
                    const std::shared_ptr<WidgetBase> widget = window();
                    GUIElement* element = widget ? PlayDriver::FindElement(*widget, button) : nullptr;
                    if (!element || !element->IsVisible() || !element->IsEnabled())
                        return play.Fail(button + " is not there to click");
                    const auto [x, y] = PlayDriver::ElementPoint(*widget, *element, across);
                    play.Click(x, y);
                },
                nullptr};
}

inline Step ClickButton(const std::string& window, const std::string& button, float across = 0.5f)
{
    return ClickButton(window, [window] { return PlayDriver::Widget(window); }, button, across);
}

// Clicks the search bar's slot that shows the inventory item.
inline Step ClickSlot(const std::string& itemID)
{
    return Step{"click the slot of " + itemID, [itemID](PlayDriver& play) {
                    const std::shared_ptr<OstrelInventory> bar = SearchBar();
                    for (int k = 0; bar && k < OstrelInventory::kSlotCount; ++k) {
                        const InventorySlot* slot = bar->GetSlot(k);
                        if (slot && slot->GetButton() && slot->HasPicture(itemID)) {
                            const auto [x, y] = PlayDriver::ElementPoint(*bar, *slot->GetButton());
                            return play.Click(x, y);
                        }
                    }
                    play.Fail("no slot shows " + itemID);
                },
                nullptr};
}

inline Step TypeText(const std::wstring& text)
{
    return Step{"type the name", [text](PlayDriver& play) { play.Type(text); }, nullptr};
}

inline Step PressEscape()
{
    return Step{"press Escape", [](PlayDriver& play) { play.PressKey(IND_ESCAPE); }, nullptr};
}

inline Step CloseTheWindow()
{
    return Step{"close the window", [](PlayDriver& play) { play.CloseWindow(); }, nullptr};
}

// ---- the sample game

// From the program's start to the main menu: the logos are clicked away
// until the game has started.
inline Steps StartToMainMenu()
{
    return {
        // Loading runs in real time on its own thread (every window and all
        // sixteen mini-games are made there) while frames are cheap, so the
        // frame count allowed is generous: only a hang should fail here.
        Step{"click the logos away", [](PlayDriver& play) { play.ClickInPlace(); },
             [](PlayDriver&) { return INDBoard::Instance()->IsGameStarted(); }, 30000, true},
        WaitForWindow("MainMenu"),
    };
}

inline std::shared_ptr<UserPlayer> ActivePlayer()
{
    return UserPlayersManager::Instance()->GetActivePlayer();
}

// The active player's sound volume as the options window sets it.
inline Step ExpectSoundVolume(float volume)
{
    return Expect("the player's sound volume is " + std::to_string(volume), [volume](PlayDriver& play) {
        const std::shared_ptr<UserPlayer> player = ActivePlayer();
        const float stored = player ? player->GetSoundVolume() : -1.0f;
        play.Expect(std::abs(stored - volume) < 0.05f, "the sound volume is " + std::to_string(stored));
    });
}

// The first start: with no player yet the main menu asks for a name. The
// player types it, sets the sound volume in the options, plays, and pages
// through the tutorial, clicking the objects it points at.
inline Steps FirstStart(const std::wstring& name)
{
    const auto nameBox = [] { return std::shared_ptr<WidgetBase>(NameBox()); };
    return Join({
        StartToMainMenu(),
        {
            WaitUntil("the name box is open", [](PlayDriver&) { return WindowShown(NameBox()); }),
            Golden("MainMenuNameBox.png"),
            TypeText(name),
            Expect("the name box shows the name typed",
                   [name](PlayDriver& play) {
                       play.Expect(NameBox() && NameBox()->GetName() == name, "the box holds another name");
                   }),
            ClickButton("the name box", nameBox, "ButtonYes"),
            WaitUntil("the name box has gone", [](PlayDriver&) { return WindowGone(NameBox()); }),
            Expect("the player is made",
                   [name](PlayDriver& play) {
                       play.Expect(ActivePlayer() && ActivePlayer()->GetName() == name, "no active player of that name");
                   }),
            ClickButton("MainMenu", "ButtonOptions"),
            WaitForWindow("WindowOptions"),
            ClickButton("WindowOptions", "SlideSoundVolume", 0.4f),
            ClickButton("WindowOptions", "ButtonOk"),
            WaitForWindowGone("WindowOptions"),
            ExpectSoundVolume(0.4f),
            ClickButton("MainMenu", "ButtonPlay"),
            WaitForWindowGone("MainMenu"),
            WaitForWindow("WindowTutorial"),
        },
    });
}

// A later start, with a player: the main menu greets the player by name
// (no name box) and Play goes on with the player's saved game.
inline Steps ResumeFromMainMenu(const std::wstring& name)
{
    return Join({
        StartToMainMenu(),
        {
            Wait(200),
            Expect("the main menu greets the player",
                   [name](PlayDriver& play) {
                       const auto menu =
                           std::dynamic_pointer_cast<ostrel::WidgetMainMenu>(PlayDriver::Widget("MainMenu"));
                       const GUIText* greeting = menu ? menu->GetGreeting() : nullptr;
                       play.Expect(greeting && greeting->IsVisible() &&
                                       greeting->GetText().find(name) != std::wstring::npos,
                                   "no greeting with the player's name");
                       play.Expect(!NameBox() || !NameBox()->IsVisible(), "the name box opened");
                   }),
            ClickButton("MainMenu", "ButtonPlay"),
            WaitForWindowGone("MainMenu"),
        },
    });
}

// ---- players, from the main menu

// The name box is open: the player types the name and accepts it.
inline Steps NameThePlayer(const std::wstring& name)
{
    const auto nameBox = [] { return std::shared_ptr<WidgetBase>(NameBox()); };
    return {
        WaitUntil("the name box is open", [](PlayDriver&) { return WindowShown(NameBox()); }),
        TypeText(name),
        ClickButton("the name box", nameBox, "ButtonYes"),
        WaitUntil("the name box has gone", [](PlayDriver&) { return WindowGone(NameBox()); }),
    };
}

inline std::shared_ptr<ostrel::WidgetPlayers> PlayersWindow()
{
    return std::dynamic_pointer_cast<ostrel::WidgetPlayers>(PlayDriver::Widget("WindowPlayers"));
}

// Clicks the players window's line that shows the name.
inline Step ClickPlayerLine(const std::wstring& name)
{
    const auto selected = [name](PlayDriver&) {
        const std::shared_ptr<ostrel::WidgetPlayers> window = PlayersWindow();
        return window && window->GetListBox() && window->GetListBox()->GetSelectedText() == name;
    };
    return Step{"click a player's line", [name](PlayDriver& play) {
                    const std::shared_ptr<ostrel::WidgetPlayers> window = PlayersWindow();
                    const GUIListBox* list = window ? window->GetListBox() : nullptr;
                    int line = -1;
                    for (int i = 0; list && i < list->GetLineCount(); ++i)
                        if (list->GetLine(i) == name)
                            line = i;
                    if (line < 0)
                        return play.Fail("the list has no line for the player");
                    const GUIRect& rect = list->GetRect();
                    const int across = (rect.left + rect.right) / 2;
                    int top = rect.bottom, bottom = rect.top;
                    for (int down = rect.top; down < rect.bottom; ++down) {
                        if (list->LineAt(across, down) == line) {
                            top = std::min(top, down);
                            bottom = std::max(bottom, down);
                        }
                    }
                    if (top > bottom)
                        return play.Fail("the player's line is not shown");
                    // The line's middle in window pixels, as ElementPoint places a point.
                    const INDBoard* board = INDBoard::Instance();
                    const float scale = window->GetScale() > 0.0f ? window->GetScale() : 1.0f;
                    play.Click(int(across * scale) + window->GetRect().x + board->GetViewportX(),
                               int((top + bottom) / 2 * scale) + window->GetRect().y + board->GetViewportY());
                },
                selected, 10};
}

// The players window's change question.
inline std::shared_ptr<WidgetBase> ChangeQuestion()
{
    const std::shared_ptr<ostrel::WidgetPlayers> window = PlayersWindow();
    return window ? window->GetChangeQuestion() : nullptr;
}

// The game has started for the player, the first room (or the saved one)
// loaded behind the main menu.
inline Step WaitForGameBehindTheMenu(const std::wstring& name)
{
    return WaitUntil("the game starts for the player behind the main menu", [name](PlayDriver&) {
        return ActivePlayer() && ActivePlayer()->GetName() == name && RoomShown(ActiveRoom()) &&
               WindowShown(PlayDriver::Widget("MainMenu"));
    });
}

// The main menu's players button, New, the name: the game starts for the
// new player.
inline Steps NewPlayerFromTheMenu(const std::wstring& name)
{
    return Join({
        {ClickButton("MainMenu", "ButtonPlayers"), WaitForWindow("WindowPlayers"),
         ClickButton("WindowPlayers", "ButtonNew")},
        NameThePlayer(name),
        {WaitForGameBehindTheMenu(name)},
    });
}

// The main menu's players button, the player's line, OK and Yes to the
// question: the game starts for that player.
inline Steps ChangePlayerFromTheMenu(const std::wstring& name)
{
    return {
        ClickButton("MainMenu", "ButtonPlayers"),
        WaitForWindow("WindowPlayers"),
        ClickPlayerLine(name),
        ClickButton("WindowPlayers", "ButtonOk"),
        WaitUntil("the change question is open", [](PlayDriver&) { return WindowShown(ChangeQuestion()); }),
        ClickButton("the change question", ChangeQuestion, "ButtonYes"),
        WaitForGameBehindTheMenu(name),
    };
}

inline Steps PlayFromTheMenu()
{
    return {ClickButton("MainMenu", "ButtonPlay"), WaitForWindowGone("MainMenu")};
}

// The search bar's menu button, during play.
inline Steps OpenTheMenu()
{
    return {ClickButton("Inventory", "MenuButton"), WaitForWindow("MainMenu")};
}

inline std::shared_ptr<ostrel::WidgetTutorial> Tutorial()
{
    return std::dynamic_pointer_cast<ostrel::WidgetTutorial>(PlayDriver::Widget("WindowTutorial"));
}

inline Step ExpectTutorialPage(const std::string& page)
{
    return Expect("the tutorial shows page " + page, [page](PlayDriver& play) {
        const std::shared_ptr<ostrel::WidgetTutorial> tutorial = Tutorial();
        const std::string* id = tutorial ? tutorial->Pages().CurrentId() : nullptr;
        play.Expect(id && *id == page, "another page is shown");
    });
}

// The hero says the line (its text id) once the quest has passed it on.
inline Step ExpectSaid(const std::string& line)
{
    return WaitUntil("the hero says " + line, [line](PlayDriver&) { return SaidLine() == line; }, 50);
}

inline HintButton* TheHint()
{
    const std::shared_ptr<OstrelInventory> bar = SearchBar();
    return bar ? bar->GetHintButton() : nullptr;
}

// Clicks the amber disc at the right end of the search bar.
inline Step PressTheHint()
{
    return ClickButton("Inventory", "HintButton");
}

inline Step WaitForTheHintCharged()
{
    // "HintReloadTime" seconds of frames, and some.
    return WaitUntil("the hint is charged again", [](PlayDriver&) { return TheHint() && !TheHint()->IsRecharging(); },
                     600);
}

// The hint pressed in a room with nothing to point at: the hero says so, and
// the disc stays unpressed.
inline Steps HintWithNothingToPointAt()
{
    return {PressTheHint(), ExpectSaid("HintText_noItem"), Expect("the hint is not pressed", [](PlayDriver& play) {
                play.Expect(TheHint() && !TheHint()->IsActive() && !TheHint()->IsRecharging(), "the hint is pressed");
            })};
}

// The hint pressed, then asked on the slot of an item in the bar: the hero
// says where the item is of use, and the disc recharges.
inline Steps HintOnItem(const std::string& item, const std::string& line)
{
    return {PressTheHint(), ExpectSaid("HintText"), ClickSlot(item), ExpectSaid(line),
            Expect("the hint was used, nothing taken in hand",
                   [](PlayDriver& play) {
                       play.Expect(TheHint() && TheHint()->IsRecharging(), "the hint does not recharge");
                       play.Expect(InHand().empty(), "in hand: " + InHand());
                   }),
            WaitForTheHintCharged()};
}

// The hint pressed, then asked on a picture of the bar: a sparkle where the
// thing still lies, which the picture's name does not cover while the mouse
// rests on the picture.
inline Steps HintOnPicture(const std::string& picture, const std::string& sparkledOn)
{
    return {PressTheHint(), ExpectSaid("HintHOtext"), ClickSlot(picture),
            WaitUntil("a sparkle on " + sparkledOn,
                      [sparkledOn](PlayDriver&) { return RoomNode(sparkledOn + "HOhint") != nullptr; }, 10),
            Wait(200),
            Expect("the sparkle lies on " + sparkledOn + ", free of the picture's name",
                   [sparkledOn](PlayDriver& play) {
                       const LMapNode* sparkle = RoomNode(sparkledOn + "HOhint");
                       const LMapNode* target = RoomNode(sparkledOn);
                       play.Expect(sparkle && target && sparkle->Sprite().GetPosX() == target->Sprite().GetPosX() &&
                                       sparkle->Sprite().GetPosY() == target->Sprite().GetPosY(),
                                   "the sparkle is elsewhere");
                       play.Expect(InGameInterface() && !InGameInterface()->IsTooltipWanted(), "a tooltip shows");
                   }),
            WaitForTheHintCharged()};
}

inline Step ExpectClickState(const std::string& item, const std::string& state)
{
    return Expect(item + " is " + state, [item, state](PlayDriver& play) {
        play.Expect(ClickState(item) == state, item + " is " + ClickState(item));
    });
}

// The tutorial over the Workshop: each page after the first points at an
// object, which the player clicks through the page; winding the finch, as
// the last page asks, ends the tutorial.
inline Steps WorkshopTutorial()
{
    return {
        Golden("WorkshopTutorial.png"),
        ExpectTutorialPage("1"),
        ClickButton("WindowTutorial", "ButtonStartTutorial"),
        ExpectTutorialPage("2"),
        ClickNode("ws_lamp"),
        ExpectClickState("ws_lamp", "lit"),
        ClickButton("WindowTutorial", "ButtonNext"),
        ExpectTutorialPage("3"),
        ClickNode("ws_drawer"),
        ExpectClickState("ws_drawer", "open"),
        ClickButton("WindowTutorial", "ButtonNext"),
        ExpectTutorialPage("4"),
        ClickNode("ws_finch"),
        ExpectClickState("ws_finch", "flying"),
        WaitForWindowGone("WindowTutorial"),
        Expect("the tutorial was not skipped", [](PlayDriver& play) {
            play.Expect(Tutorial() && !Tutorial()->GetSkipBox(), "the skip question was made");
        }),
    };
}

// The tutorial's close button and Yes to the skip question.
inline Steps SkipTheTutorial()
{
    const auto skipBox = [] {
        return Tutorial() ? std::shared_ptr<WidgetBase>(Tutorial()->GetSkipBox()) : nullptr;
    };
    return {
        ClickButton("WindowTutorial", "ButtonCloseTutorial"),
        WaitUntil("the skip question is open", [skipBox](PlayDriver&) { return WindowShown(skipBox()); }),
        ClickButton("the skip question", skipBox, "ButtonYes"),
        WaitForWindowGone("WindowTutorial"),
    };
}

// The active player's diary pages, in the order found.
inline Step ExpectDiaryPages(const std::vector<std::string>& expected)
{
    std::string names;
    for (const std::string& page : expected)
        names += " " + page;
    return Expect("the diary holds" + names, [expected](PlayDriver& play) {
        const std::shared_ptr<UserPlayer> player = ActivePlayer();
        play.Expect(player && player->GetDiaryPages() == expected, "the diary holds other pages");
    });
}

inline Step ExpectInventory(const std::set<std::string>& expected)
{
    return Expect("the inventory holds " + Ids(expected), [expected](PlayDriver& play) {
        play.Expect(Inventory() == expected, "the inventory holds " + Ids(Inventory()));
    });
}

inline Step ExpectRoom(const std::string& room, int hoMode)
{
    return Expect("the player is in the " + room, [room, hoMode](PlayDriver& play) {
        play.Expect(ActiveRoom() == room, "the room is " + ActiveRoom());
        play.Expect(QUItemManager::Instance()->GetHOMode() == hoMode,
                    "the hidden-object mode is " + std::to_string(QUItemManager::Instance()->GetHOMode()));
    });
}

inline std::vector<std::string> FoundHOItems()
{
    return QUItemManager::Instance()->GetFoundHOItems("");
}

// Clicks a hidden object; it is found at once, and fades away.
inline Steps FindHOItem(const std::string& item)
{
    return {ClickNode(item), Expect(item + " is found", [item](PlayDriver& play) {
                const std::vector<std::string> found = FoundHOItems();
                play.Expect(std::find(found.begin(), found.end(), item) != found.end(), item + " is not found");
            })};
}

// The hidden-object list as the search bar shows it: each group's name and
// text (groups of several items count the ones still to find) and whether
// it is done.
inline Step ExpectHOList(const std::vector<std::pair<std::string, std::wstring>>& open, std::size_t entries)
{
    return Expect("the hidden-object list", [open, entries](PlayDriver& play) {
        const std::vector<HOListEntry>& list = QUItemManager::Instance()->GetHOList();
        play.Expect(list.size() == entries, std::to_string(list.size()) + " entries");
        for (const auto& wanted : open) {
            const std::string& name = wanted.first;
            const std::wstring& suffix = wanted.second;
            const auto entry =
                std::find_if(list.begin(), list.end(), [&name](const HOListEntry& e) { return e.name == name; });
            play.Expect(entry != list.end() && !entry->done && entry->text.size() >= suffix.size() &&
                            entry->text.compare(entry->text.size() - suffix.size(), suffix.size(), suffix) == 0,
                        name + " is not open with the count shown");
        }
    });
}

// The Workshop after the tutorial (lamp lit, drawer open, finch flying): the
// diary holds the arrival page, made before the player had a name. The
// player takes the key, the oil can and the gear, oils the gear in the
// inventory, sets the clock going with it, reads the notebooks and the note,
// and opens the hatch with the key to climb to the Attic. A hint asked with
// the bar still empty says to look around; one asked on the gear says what
// it needs.
inline Steps WorkshopToAttic()
{
    return Join({{
        ExpectDiaryPages({"DiaryPage_Arrival"})}, HintWithNothingToPointAt(), {
        ClickNode("ws_hatch"),
        ExpectClickState("ws_hatch", "locked"),
        ClickNode("ws_key"),
        ClickNode("ws_oilcan"),
        ClickNode("ws_gear"),
        ExpectInventory({"ws_key", "ws_oilcan", "ws_gear"}),
        Expect("taken things leave the room", [](PlayDriver& play) {
            for (const char* id : {"ws_key", "ws_oilcan", "ws_gear"})
                play.Expect(!RoomNode(id), std::string(id) + " is still there");
        }),
    }, HintOnItem("ws_gear", "ws_gear_say_hint"), {
        // The oil can in hand, clicked on the gear's slot: the gear is oiled.
        ClickSlot("ws_oilcan"),
        Expect("the oil can is in hand", [](PlayDriver& play) { play.Expect(InHand() == "ws_oilcan", "in hand: " + InHand()); }),
        ClickSlot("ws_gear"),
        ExpectInventory({"ws_key", "ws_gear_oiled"}),
        // The mouse rests on the slot the gear left: it names nothing now.
        Wait(200),
        Expect("no tooltip over the emptied slot", [](PlayDriver& play) {
            play.Expect(InGameInterface() && !InGameInterface()->IsTooltipWanted(), "a tooltip shows");
        }),
        ClickSlot("ws_gear_oiled"),
        ClickNode("ws_clock"),
        ExpectClickState("ws_clock", "running"),
        ExpectInventory({"ws_key"}),
        ClickNode("ws_books"),
        ClickNode("ws_books"),
        ClickNode("ws_note"),
        ExpectSaid("ws_note_say_read"),
        Wait(2000),
        Expect("the line is read before the diary opens", [](PlayDriver& play) {
            play.Expect(WindowGone(PlayDriver::Widget("WindowNotepad")), "the diary opened over the line");
        }),
        WaitForWindow("WindowNotepad"),
        ExpectDiaryPages({"DiaryPage_Arrival", "DiaryPage_Note"}),
        // Escape closes the diary, and the same press opens no main menu.
        PressEscape(),
        WaitForWindowGone("WindowNotepad"),
        Expect("the main menu stays closed",
               [](PlayDriver& play) { play.Expect(WindowGone(PlayDriver::Widget("MainMenu")), "the main menu opened"); }),
        ClickSlot("ws_key"),
        ClickNode("ws_hatch"),
        ExpectInventory({}),
        WaitUntil("the hatch lid rattles open", [](PlayDriver&) { return ClickState("ws_hatch") == "open"; }, 150),
        ClickNode("ws_hatch"),
        WaitForRoom("Attic"),
    }});
}

// The Attic, first time: hidden objects listed by name in the search bar.
inline Steps AtticArrival()
{
    return {ExpectRoom("Attic", 1), ExpectHOList({{"HO_Tools", L" (3)"}, {"at_quill", L""}, {"HO_Amberdisc", L""}}, 3),
            ExpectSaid("at_say_enter"), Wait(1500), Golden("AtticList.png")};
}

// Two of the tools are found; the ladder leads up.
inline Steps AtticFirstVisit()
{
    return Join({
        AtticArrival(),
        {ClickNode("at_hatch")},
        FindHOItem("at_tweezers"),
        FindHOItem("at_loupe"),
        {ExpectHOList({{"HO_Tools", L" (1)"}}, 3), Wait(1000), ClickNode("at_ladder"), WaitForRoom("Belfry")},
    });
}

// The Belfry, first time: the crate is knocked up its rail, the lantern
// looked at; down again through the hatch.
inline Steps BelfryFirstVisit()
{
    auto crateY = std::make_shared<float>(0.0f);
    return {
        ExpectRoom("Belfry", 0),
        Expect("the crate rests", [crateY](PlayDriver&) {
            *crateY = RoomNode("bf_crate") ? RoomNode("bf_crate")->Sprite().GetPosY() : 0.0f;
        }),
        ClickNode("bf_crate"),
        Wait(200),
        Expect("the crate jumps up its rail", [crateY](PlayDriver& play) {
            const float y = RoomNode("bf_crate") ? RoomNode("bf_crate")->Sprite().GetPosY() : 0.0f;
            play.Expect(y < *crateY - 5.0f, "the crate is at " + std::to_string(y) + ", was " + std::to_string(*crateY));
        }),
        ClickNode("bf_lantern"),
        ClickNode("bf_hatch"),
        WaitForRoom("Attic"),
    };
}

// The Attic, second time: the two tools stay found, and the amber disc is
// found first, into the inventory.
inline Steps AtticToTheDisc()
{
    return Join({
        {ExpectRoom("Attic", 1), ExpectHOList({{"HO_Tools", L" (1)"}, {"HO_Amberdisc", L""}}, 3),
         ExpectSaid("at_say_enter")},
        FindHOItem("at_amberdisc"),
        {ExpectInventory({"at_amberdisc"})},
    });
}

// The rest of the Attic: the last tool and the quill; everything found, the
// hint moves to the hatch. Up the ladder again.
inline Steps AtticRestAndUp()
{
    return Join({
        FindHOItem("at_oilcan"),
        FindHOItem("at_quill"),
        {WaitUntil("every group is done", [](PlayDriver&) { return ClickState("at_hatch") == "down"; }),
         Expect("the list is done", [](PlayDriver& play) {
             for (const HOListEntry& entry : QUItemManager::Instance()->GetHOList())
                 play.Expect(entry.done, entry.name + " is not done");
         }),
         Wait(1000), ClickNode("at_ladder"), WaitForRoom("Belfry")},
    });
}

// The Belfry again: the wedge taken and put under the crate, then the odds
// and ends on the floor looked at (they stay); through the door into the
// Clockwork.
inline Steps BelfryTakeAll()
{
    return {
        ClickNode("bf_wedge"),
        ExpectInventory({"at_amberdisc", "bf_wedge"}),
        ClickSlot("bf_wedge"),
        ClickNode("bf_crate"),
        ExpectClickState("bf_crate", "wedged"),
        ClickNode("bf_rope"),
        ClickNode("bf_weight"),
        ClickNode("bf_spring"),
        ClickNode("bf_pin"),
        ClickNode("bf_cog"),
        ExpectInventory({"at_amberdisc"}),
        ClickNode("bf_door"),
        WaitForRoom("Clockwork"),
    };
}

// The search bar shows the inventory as a room without hidden objects does:
// each item in its slot in full colour, the slots after them locked.
inline Step ExpectInventoryBar()
{
    return Expect("the bar shows the inventory", [](PlayDriver& play) {
        const int mode = QUItemManager::Instance()->GetHOMode();
        play.Expect(mode == 0, "the hidden-object mode is " + std::to_string(mode));
        const std::shared_ptr<OstrelInventory> bar = SearchBar();
        const std::vector<InventoryItem>& items = QUItemManager::Instance()->GetInventory().Items();
        for (int k = 0; bar && k < OstrelInventory::kSlotCount; ++k) {
            const InventorySlot& slot = *bar->GetSlot(k);
            const std::string wanted = std::size_t(k) < items.size() ? items[std::size_t(k)].IItemID : "Lock";
            play.Expect(slot.GetItemId() == wanted && slot.GetPictureCount() == 1 && slot.IsPictureActive(wanted),
                        "slot " + std::to_string(k) + " shows " + slot.GetItemId() + ", not " + wanted);
        }
    });
}

// The Clockwork: hidden objects as pictures, a group to a slot; each group
// completed goes into the inventory (the chime, by the last find, too), and
// is left in the room on the way out through the door. With nothing left to
// find the bar shows the inventory.
inline Steps Clockwork()
{
    return Join({
        {ExpectRoom("Clockwork", 2), ExpectHOList({}, 3), Wait(1500), Golden("ClockworkPictures.png")},
        HintOnPicture("cw_chimebell", "cw_chimebell"),
        HintOnPicture("cw_hourhand", "cw_hourhand"),
        HintOnPicture("cw_windkey", "cw_windkey"),
        FindHOItem("cw_hourhand"),
        FindHOItem("cw_minutehand"),
        FindHOItem("cw_windkey"),
        FindHOItem("cw_striker"),
        FindHOItem("cw_chimebell"),
        {WaitUntil("every group is done", [](PlayDriver&) { return QUItemManager::Instance()->CountOpenHOGroups() == 0; }),
         Wait(1500), ExpectInventory({"at_amberdisc", "cw_hands", "cw_chime"}), ExpectInventoryBar(),
         ClickNode("cw_door"), WaitForRoom("Belfry"), ExpectInventory({"at_amberdisc"})},
    });
}

// The finished Clockwork entered again: Mira knows it is finished, and the
// bar shows the inventory.
inline Steps FinishedClockwork()
{
    return {ExpectSaid("cw_say_enter_done"), ExpectInventoryBar()};
}

// Down through the Belfry and the Attic (which knows its list is done) into
// the Workshop as it was left.
inline Steps BackToTheWorkshop()
{
    return {
        ClickNode("bf_hatch"),
        WaitForRoom("Attic"),
        ExpectSaid("at_say_enter_done"),
        ClickNode("at_hatch"),
        WaitForRoom("Workshop"),
        ExpectRoom("Workshop", 0),
        ExpectClickState("ws_clock", "running"),
        Expect("the Workshop is as it was left", [](PlayDriver& play) {
            play.Expect(!RoomNode("ws_key") && !RoomNode("ws_gear"), "taken things are back");
            play.Expect(RoomNode("t_ws_lamp_glow") && RoomNode("t_ws_lamp_glow")->IsShown(), "the lamp is dark");
            play.Expect(!WindowShown(Tutorial()), "the tutorial opened again");
        }),
    };
}

// The amber disc into the running clock: the ending line, then the main
// menu with the credits over it. The player closes the credits and plays on
// in the finished Workshop.
inline Steps Ending()
{
    return {
        ClickSlot("at_amberdisc"),
        ClickNode("ws_clock"),
        ExpectClickState("ws_clock", "done"),
        WaitForWindow("WindowCredits"),
        Expect("the main menu lies under the credits", [](PlayDriver& play) {
            play.Expect(PlayDriver::Widget("MainMenu")->IsVisible(), "no main menu");
        }),
        Wait(1000),
        Golden("EndingCredits.png"),
        ClickButton("WindowCredits", "ButtonOk"),
        WaitForWindowGone("WindowCredits"),
        ClickButton("MainMenu", "ButtonPlay"),
        WaitForWindowGone("MainMenu"),
        ExpectRoom("Workshop", 0),
        ExpectInventory({}),
    };
}

}  // namespace sample_play
