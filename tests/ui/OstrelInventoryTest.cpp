/*
 * Tests the search bar as a whole: item slots, the list and picture modes for hidden objects, the
 * hint button, the diary button and the bar's place on screen. A test changes the quest by
 * commands such as setHOmode, showGUI and HOItemFound, runs frames, and reads what the bar made of
 * it, since the bar follows the quest in its updates. Effects are scene nodes, which a room load
 * frees, so the bar has to attach them again through Show or ApplySettings. The bar borrows the
 * GUI and is released before it. The last two tests build their own world, one without the GUI
 * pictures and one with a lone hint button.
 */
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Key.h"
#include "support/GoldenFrame.h"
#include "support/UiWorld.h"
#include "toolkit/GUIButtonEx.h"
#include "ui/DiaryButton.h"
#include "ui/HintButton.h"
#include "ui/InventorySlot.h"
#include "ui/OstrelGUI.h"
#include "ui/OstrelInventory.h"

#include "core/DebugLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>

#include <memory>
#include <string>

namespace {

// The toolkit finds elements by name and layer, so lookups of the bar's buttons need this same
// number.
constexpr int kBarLayer = 51;

// Each test starts with a bar that is shown, fully faded in and in display mode 1, with no room
// entered yet.
class OstrelInventoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gui.BaseGUI::Init();
        gui.Init();
        world.RunQuest("showGUI", "", 1);
        bar = std::make_shared<OstrelInventory>(world.Services(), &gui);
        bar->Init(0, 0, 1024, 768, kBarLayer, "Inventory");
        bar->ApplySettings();
        bar->SetVisible(true);
        bar->Show();
        // A single long frame carries the bar through its fade-in, so the tests begin with it at
        // rest.
        Frames(1, 1000);  // faded in
    }
    void TearDown() override
    {
        // One test hands the bar to the quest as a raw pointer in the hooks. Clearing them first
        // keeps the quest from calling a bar that is already released.
        world.quest->SetHooks(QuestHooks{});
        bar->Release();
        gui.BaseGUI::Release();
        gui.Release();
    }

    // The clock moves first, then the bar updates and draws. Zero milliseconds runs a step in
    // which no time passes.
    void Frames(int count, int ms)
    {
        for (int i = 0; i < count; ++i) {
            world.Frame(ms);
            bar->Update(0, 0, 0);
            bar->Render();
        }
    }

    void AddItem(const std::string& id)
    {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(world.quest->AddInventoryItem(id, world.Picture(id + ".png", 40, 40)));
    }

    // Counts the scene nodes of one name, so an effect copied twice gives 2 where the tests expect
    // 1.
    int Clones(const std::string& name) const
    {
        int count = 0;
        for (const auto& node : world.scene.nodes)
            count += node->name == name;
        return count;
    }

    UiWorld world;
    // Declared before bar, so the bar's pointer to it outlives the bar itself.
    OstrelGUI gui{world.BaseServices(), world.Services()};
    std::shared_ptr<OstrelInventory> bar;
};

TEST_F(OstrelInventoryTest, HeldItemIsAShadowAndEmptySlotsAreLocked)
{
    AddItem("key");
    AddItem("oil");
    ASSERT_TRUE(world.quest->SetActiveInventoryItem("oil"));
    // 25 frames of 50 ms, 1250 ms in all, give the fade to the shadow time to finish.
    Frames(25, 50);
    InventorySlot& first = *bar->GetSlot(0);
    InventorySlot& second = *bar->GetSlot(1);
    EXPECT_EQ(first.GetItemId(), "key");
    EXPECT_TRUE(first.IsPictureActive("key"));
    EXPECT_EQ(first.GetPicture("key")->GetTransparency(), 255);
    EXPECT_EQ(second.GetItemId(), "oil");
    EXPECT_FALSE(second.IsPictureActive("oil"));
    // The shadow is the item's own picture at half strength, 128 of 255, with its red tint taken
    // down to 0.
    EXPECT_EQ(second.GetPicture("oil")->GetTransparency(), 128);
    EXPECT_EQ(second.GetPicture("oil")->GetTintR(), 0);
    // Two items fill slots 0 and 1; each slot after them shows the lock and takes no click.
    for (int k = 2; k < OstrelInventory::kSlotCount; ++k) {
        InventorySlot& slot = *bar->GetSlot(k);
        EXPECT_EQ(slot.GetItemId(), "Lock") << k;
        EXPECT_FALSE(slot.IsClickable()) << k;
        EXPECT_FALSE(slot.GetButton()->IsEnabled()) << k;
    }

    // A click on the held item puts it back.
    bar->OnSlotClick(second.GetButton(), 0, 0, 0);
    EXPECT_FALSE(world.quest->GetInventory().HasActive());
}

TEST_F(OstrelInventoryTest, SeventhItemWaitsForASlot)
{
    for (const char* id : {"i1", "i2", "i3", "i4", "i5", "i6", "i7"})
        AddItem(id);
    Frames(1, 50);
    for (int k = 0; k < OstrelInventory::kSlotCount; ++k) {
        EXPECT_EQ(bar->GetSlot(k)->GetItemId(), "i" + std::to_string(k + 1));
        // The item without a place must not have its picture hidden away in a slot either.
        EXPECT_FALSE(bar->GetSlot(k)->HasPicture("i7"));
    }
    // Taking out the first item moves the others up by one, so i7 lands in the last slot, index 5.
    world.quest->RemoveInventoryItem("i1");
    Frames(1, 50);
    EXPECT_EQ(bar->GetSlot(5)->GetItemId(), "i7");
}

TEST_F(OstrelInventoryTest, FoundEntryDimsWithOneFireEffect)
{
    world.quest->EnterRoom("Cellar");
    // Mode 1 shows the things to find as a list of names, mode 2 as pictures, mode 0 the
    // inventory.
    world.RunQuest("setHOmode", "", 1);
    Frames(1, 50);
    // Entries in name order: coins, cup, relics.
    ASSERT_EQ(world.quest->GetHOList().size(), 3u);
    EXPECT_EQ(bar->GetListButton(1)->GetText(), L"Cup");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bar->GetListMark(i), OstrelInventory::kMarkShown) << i;

    world.RunQuest("HOItemFound", "cup");
    // Several frames on purpose: the effect belongs to the change to found, so it must not be made
    // again in each frame that still sees the entry as found.
    Frames(3, 50);
    EXPECT_EQ(bar->GetListMark(1), OstrelInventory::kMarkFound);
    EXPECT_EQ(bar->GetListButton(1)->GetTransparency(), 128);
    EXPECT_EQ(Clones("InventoryFire1"), 1);
    EXPECT_TRUE(world.scene.Find("InventoryFire1")->emitting);

    // Shown anew after a reloaded state: found before it is shown, no effect.
    world.scene.Find("InventoryFire1")->emitting = false;
    bar->ApplySettings();
    Frames(2, 50);
    EXPECT_EQ(bar->GetListMark(1), OstrelInventory::kMarkFound);
    EXPECT_FALSE(world.scene.Find("InventoryFire1")->emitting);
    EXPECT_EQ(Clones("InventoryFire1"), 1);
}

TEST_F(OstrelInventoryTest, GroupCompletedOnScreenRunsItsListOnce)
{
    world.quest->EnterRoom("Cellar");
    world.scene.Find("vase")->file = "vase.png";
    // The room's vase gets a picture while ghost has none: its surface stays null and the group is
    // still shown.
    world.Picture("vase.png", 30, 30);
    world.RunQuest("setHOmode", "", 2);
    Frames(1, 50);
    InventorySlot& coins = *bar->GetSlot(0);
    EXPECT_TRUE(coins.HasPicture("coin"));
    EXPECT_TRUE(coins.HasPicture("ring"));
    // A group naming an item the room lacks shows the pictures there are.
    InventorySlot& relics = *bar->GetSlot(2);
    EXPECT_NE(relics.GetPicture("vase")->GetSurface(), nullptr);
    EXPECT_EQ(relics.GetPicture("ghost")->GetSurface(), nullptr);

    world.RunQuest("HOItemFound", "coin");
    Frames(1, 50);
    EXPECT_FALSE(coins.IsPictureActive("coin"));
    EXPECT_TRUE(coins.IsPictureActive("ring"));
    // The default of -1 would mean the variable does not exist; 0 shows that it exists and that
    // the group's list has not run.
    EXPECT_EQ(world.vars.GetVal("coinsDone", -1), 0);

    world.RunQuest("HOItemFound", "ring");
    // Five frames after the last find, yet the list, the sound and the effect each come once.
    Frames(5, 50);
    EXPECT_EQ(world.vars.GetVal("coinsDone", -1), 1);
    EXPECT_EQ(world.sound.Count("start|encitem_complete|Sound"), 1);
    EXPECT_EQ(Clones("EncItemCompletecoins"), 1);
    // The completed group turns into an inventory item, and the slot that held its pictures holds
    // the item, ready to be clicked.
    EXPECT_TRUE(world.quest->GetInventory().Contains("coins"));
    EXPECT_EQ(coins.GetItemId(), "coins");
    EXPECT_TRUE(coins.IsClickable());

    // Complete already when the mode starts again: nothing more.
    bar->ApplySettings();
    Frames(3, 50);
    EXPECT_EQ(world.vars.GetVal("coinsDone", -1), 1);
    EXPECT_EQ(world.sound.Count("start|encitem_complete|Sound"), 1);
}

TEST_F(OstrelInventoryTest, PictureSlotsLookAlikeWhateverTheInventoryShowedBefore)
{
    // One item in the inventory: slots 1 to 5 hold the lock and are disabled.
    AddItem("key");
    Frames(1, 50);
    // Makes sure the slots really are disabled beforehand; otherwise the check at the end could
    // not show that the mode change enables them.
    ASSERT_FALSE(bar->GetSlot(1)->GetButton()->IsEnabled());

    world.quest->EnterRoom("Cellar");
    world.RunQuest("setHOmode", "", 2);
    Frames(1, 50);
    // Every thing to find is lit and takes the hint's click; the slots past
    // the list are unlit empty frames.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(bar->GetSlot(k)->GetButton()->IsEnabled(), k < 3) << "slot " << k;
}

TEST_F(OstrelInventoryTest, ListClickNeedsAnActiveHint)
{
    world.quest->EnterRoom("Cellar");
    bar->ApplySettings();
    world.RunQuest("setHOmode", "", 1);
    Frames(1, 50);
    HintButton& hint = *bar->GetHintButton();
    // Without a pressed hint, a click on a name must not use the hint up.
    bar->OnHOItemClick(bar->GetListButton(0), 0, 0, 0);
    EXPECT_FALSE(hint.IsRecharging());

    bar->ActivateHint();
    ASSERT_TRUE(hint.IsActive());
    bar->OnHOItemClick(bar->GetListButton(0), 0, 0, 0);
    EXPECT_TRUE(hint.IsRecharging());
    // The highlighted node appears when the quest updates, so that has to run before the scene is
    // searched.
    world.quest->Update();
    // An entry whose group does not go to the inventory is itself the target.
    EXPECT_NE(world.scene.Find("coinsHOhint"), nullptr);
}

TEST_F(OstrelInventoryTest, ARoomChangeLeavesTheHintButtonUnpressed)
{
    QuestHooks hooks;
    // Connects the quest to the bar, so that loading a state reaches the hint button as it does in
    // play.
    hooks.searchBar = bar.get();
    world.quest->SetHooks(hooks);
    // Rooms whose hint may be offered, as every room of the game.
    world.RunQuest("setActiveHint", "Hall", 1, "hall_hint");
    world.RunQuest("setActiveHint", "Cellar", 1, "cellar_hint");
    world.quest->EnterRoom("Hall");
    world.Picture("scroll.png", 40, 40);
    // The item comes from a picture file and not from a surface of the test, and is expected back
    // in its slot after two state loads.
    ASSERT_TRUE(world.quest->AddInventoryItemFromFile("scroll", "scroll.png"));
    HintButton& hint = *bar->GetHintButton();
    InventorySlot& slot = *bar->GetSlot(0);
    bar->ActivateHint();
    Frames(1, 50);
    // Both must be on here, or the later checks that they are off would pass without anything
    // having been reset.
    ASSERT_TRUE(hint.IsActive());
    ASSERT_TRUE(slot.IsHighlighted());

    // Into the hidden-object room: the press does not carry over.
    const char* state = QUItemManager::kActiveStateFile;
    ASSERT_TRUE(world.quest->LoadActiveState(state, true, "Cellar", "currentPlayer"));
    Frames(1, 50);
    EXPECT_FALSE(hint.IsActive());
    EXPECT_FALSE(world.quest->IsHintActive());
    EXPECT_EQ(world.quest->GetHintID(), "cellar_hint");
    // With the press gone, this click must use no hint and mark nothing. The same click after a
    // new press, further down, does both.
    bar->OnHOItemClick(bar->GetListButton(0), 0, 0, 0);
    world.quest->Update();
    EXPECT_FALSE(hint.IsRecharging());
    EXPECT_EQ(world.scene.Find("coinsHOhint"), nullptr);
    bar->ActivateHint();
    ASSERT_TRUE(hint.IsActive());
    bar->OnHOItemClick(bar->GetListButton(0), 0, 0, 0);
    world.quest->Update();
    EXPECT_TRUE(hint.IsRecharging());
    EXPECT_NE(world.scene.Find("coinsHOhint"), nullptr);

    // Back with the inventory: no hint frame round the item.
    world.RunQuest("setHOmode", "", 0);
    ASSERT_TRUE(world.quest->LoadActiveState(state, true, "Hall", "currentPlayer"));
    Frames(1, 50);
    ASSERT_EQ(slot.GetItemId(), "scroll");
    // The item was framed when the player left the inventory; a frame kept from then would show up
    // here.
    EXPECT_FALSE(slot.IsHighlighted());
}

TEST_F(OstrelInventoryTest, HintRechargesOverTheReloadTime)
{
    world.quest->EnterRoom("Hall");
    bar->ApplySettings();
    AddItem("key");
    Frames(1, 50);
    HintButton& hint = *bar->GetHintButton();
    bar->ActivateHint();
    ASSERT_TRUE(hint.IsActive());
    EXPECT_EQ(world.sound.Count("play|hint_activate|Sound"), 1);

    hint.StartRecharge();
    // A frame without time shows the overlay at charge 0, at its full height of 78.
    Frames(1, 0);
    EXPECT_EQ(hint.GetGreyOverlay().GetRegionHeight(), 78);
    Frames(25, 100);
    // 2500 ms make a charge of 25, so a full recharge takes 10000 ms.
    EXPECT_FLOAT_EQ(hint.GetCharge(), 25.0f);
    // A click while recharging does nothing, not even a sound.
    const std::size_t calls = world.sound.calls.size();
    hint.OnClick(nullptr, 0, 0, 1);
    EXPECT_EQ(world.sound.calls.size(), calls);

    // The charge is now 25 + 74 = 99. The overlay has shrunk to 15, and the button must still
    // count as recharging.
    Frames(74, 100);
    EXPECT_TRUE(hint.IsRecharging());
    EXPECT_EQ(hint.GetGreyOverlay().GetRegionHeight(), 15);
    // The hundredth frame of 100 ms completes the 10 seconds.
    Frames(1, 100);
    EXPECT_FALSE(hint.IsRecharging());
    // Further frames after the end must not repeat the sound of the finished charge.
    Frames(3, 100);
    EXPECT_EQ(world.sound.Count("play|hint_charge|Sound"), 1);
    EXPECT_FALSE(world.quest->IsHintMode());
    EXPECT_TRUE(world.scene.Find("HintCharge_hint")->emitting);
}

TEST_F(OstrelInventoryTest, NothingToHintLeavesTheButtonReady)
{
    HintButton& hint = *bar->GetHintButton();
    // No item and no room, so the press is refused: it ends with the sound of switching off and
    // costs no recharge.
    bar->ActivateHint();
    EXPECT_FALSE(hint.IsActive());
    EXPECT_FALSE(world.quest->IsHintActive());
    EXPECT_EQ(world.sound.Count("play|hint_deactivate|Sound"), 1);
}

// However a press ends (refused, pressed again, a click in the room, or the
// hint used and charged again), the disc looks as it does at rest once the
// mouse has left it; it keeps the pale face only while a hint waits for its
// click.
TEST_F(OstrelInventoryTest, AHintThatEndsLeavesTheDiscAtRest)
{
    // itemInBag decides whether the press is accepted, as the hint needs something to point at;
    // end is the way the accepted hint finishes.
    struct Case {
        const char* what;
        bool itemInBag;
        std::function<void(OstrelInventory&)> end;
    };
    const Case cases[] = {
        {"refused", false, [](OstrelInventory&) {}},
        {"pressed again", true, [](OstrelInventory& b) { b.GetHintButton()->OnClick(nullptr, 0, 0, 1); }},
        {"a click in the room", true, [](OstrelInventory& b) { b.CancelHint(); }},
        {"used", true, [](OstrelInventory& b) { b.GetHintButton()->StartRecharge(); }},
    };
    HintButton& hint = *bar->GetHintButton();
    // Taken before the mouse first touches the button, as the picture that each case has to come
    // back to.
    const IND_Surface* rest = hint.GetDisc().GetSurface();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An item left from the case before would give a press something to hint at.
        world.quest->ClearInventory();
        if (c.itemInBag)
            AddItem("key");
        // The last argument tells whether the mouse is over the button: 1 enters, 0 leaves.
        hint.OnMouseMove(nullptr, 0, 0, 1);
        const IND_Surface* pale = hint.GetDisc().GetSurface();
        ASSERT_NE(pale, rest);
        bar->ActivateHint();
        hint.OnMouseMove(nullptr, 0, 0, 0);
        // The mouse is away now, so a pale disc can only come from a waiting hint. A refused press
        // must be back at rest already.
        EXPECT_EQ(hint.GetDisc().GetSurface(), c.itemInBag ? pale : rest);
        c.end(*bar);
        // 110 frames of 100 ms are 11 seconds, one more than the recharge needs; the cases without
        // a recharge simply idle through them.
        Frames(110, 100);  // past the reload time
        EXPECT_FALSE(hint.IsRecharging());
        EXPECT_FALSE(hint.IsActive());
        EXPECT_FALSE(world.quest->IsHintActive());
        EXPECT_EQ(hint.GetDisc().GetSurface(), rest);
    }
}

TEST_F(OstrelInventoryTest, DeveloperKeysChargeAndPressTheHint)
{
    AddItem("key");
    HintButton& hint = *bar->GetHintButton();
    // Puts the button into a state in which an ordinary press would do nothing, so the key has to
    // finish the charge first.
    hint.StartRecharge();
    world.developerOverlay = true;
    IND_Input* input = world.dummy.engine->Input;
    // Control goes down before H, and the input has to be updated before the bar can see the two
    // keys.
    input->Inject({InputEvent::Type::KeyDown, IND_LCTRL});
    input->Inject({InputEvent::Type::KeyDown, IND_H});
    input->Update();
    world.Frame(50);
    // One single update must both end the recharge and press the button.
    bar->Update(0, 0, 0);
    EXPECT_FALSE(hint.IsRecharging());
    EXPECT_TRUE(hint.IsActive());
}

TEST_F(OstrelInventoryTest, TwoPagesInOneFrameGiveOneAnimation)
{
    world.quest->EnterRoom("Cellar");
    bar->ApplySettings();
    // Both pages arrive before any frame has run, so the bar finds one pending mark and not two.
    bar->OnDiaryPageAdded("page1");
    bar->OnDiaryPageAdded("page2");
    Frames(3, 50);
    EXPECT_EQ(world.sound.Count("start|diary_add_page|Sound"), 1);
    EXPECT_TRUE(world.scene.Find("DiaryPageAdd_notepad")->emitting);
    // The mark is static, shared by every diary button, and has to be used up once the animation
    // has started.
    EXPECT_FALSE(DiaryButton::IsPageAddedPending());
    bar->StopDiaryEffect();
    EXPECT_FALSE(world.scene.Find("DiaryPageAdd_notepad")->emitting);
}

TEST_F(OstrelInventoryTest, PageWaitsForARoomWithThePenEffect)
{
    // The fixture's bar attached its effects before any room was loaded.
    bar->OnDiaryPageAdded("page1");
    Frames(2, 50);
    EXPECT_EQ(world.sound.Count("start|diary_add_page|Sound"), 0);
    // With no effect to play, the page is remembered and not lost.
    EXPECT_TRUE(DiaryButton::IsPageAddedPending());
    world.quest->EnterRoom("Hall");
    // Entering the room brings in the nodes; Show attaches the effects, and the next frame plays
    // the waiting page.
    bar->Show();  // the board's after-load step
    Frames(1, 50);
    EXPECT_EQ(world.sound.Count("start|diary_add_page|Sound"), 1);
}

TEST_F(OstrelInventoryTest, RoomLoadsBetweenHintUsesLeaveNoDanglingEffect)
{
    AddItem("key");
    world.quest->EnterRoom("Cellar");
    bar->ApplySettings();
    HintButton& hint = *bar->GetHintButton();
    hint.StartRecharge();
    Frames(2, 100);
    // The recharge effect must really be running, so that the room load frees nodes the button is
    // using.
    ASSERT_TRUE(world.scene.Find("HintCharging_hint")->emitting);

    // A room load (or a new game, which skips the settings) frees every node.
    world.quest->EnterRoom("Hall");
    Frames(3, 100);
    // The button must have let go of its nodes by itself: three frames ran after the load without
    // Show having attached new ones.
    EXPECT_FALSE(hint.HasEffects());
    bar->Show();
    EXPECT_TRUE(hint.HasEffects());
    // Loads the room in the scene directly, past the quest, and the recharge must still run to its
    // end without its nodes.
    world.scene.LoadRoom("maps/Hall.xml");
    Frames(100, 100);
    EXPECT_FALSE(hint.IsRecharging());
    bar->Show();
    hint.OnClick(nullptr, 0, 0, 1);
    hint.StartRecharge();
    // This time the load comes right after the recharge begins and Show follows at once, so the
    // end of the charge plays on the new room's effect.
    world.scene.LoadRoom("maps/Cellar.xml");
    bar->Show();
    Frames(110, 100);
    EXPECT_FALSE(hint.IsRecharging());
    EXPECT_TRUE(world.scene.Find("HintCharge_hint")->emitting);
}

TEST_F(OstrelInventoryTest, TopPlacementMovesBarListSlotsAndTooltips)
{
    world.RunQuest("setHOmode", "", 1);
    Frames(1, 50);
    // Display mode 1 sets the bar against the bottom edge of the 768-pixel screen; mode 2, used
    // below, sets it against the top.
    EXPECT_EQ(bar->GetBaseRect().y, 768 - UiWorld::kBarHeight);
    EXPECT_EQ(bar->GetListButton(0)->GetRect().top, 33);

    world.RunQuest("showGUI", "", 2);
    world.RunQuest("setHOmode", "", 0);
    Frames(1, 50);
    EXPECT_EQ(bar->GetBar().GetSurface()->GetHeight(), UiWorld::kTopBarHeight);
    EXPECT_EQ(bar->GetBaseRect().y, 0);
    const GUIRect menu = bar->GetMenuButton()->GetRect();
    // The button's centre is compared, which holds whatever its height: 15 pixels above the lower
    // edge of the top bar.
    EXPECT_EQ((menu.top + menu.bottom) / 2, UiWorld::kTopBarHeight - 15);
    EXPECT_EQ(bar->GetListButton(0)->GetRect().top, 2);
    // List button 5 belongs to the row below button 0, 16 pixels further down.
    EXPECT_EQ(bar->GetListButton(5)->GetRect().top, 2 + 16);
    EXPECT_EQ(bar->GetSlot(0)->GetY(), 2u);

    bar->OnSlotMouseMove(bar->GetSlot(0)->GetButton(), 0, 0, 1);
    world.Frame(50);
    bar->Update(0, 0, 0);
    EXPECT_EQ(int(gui.GetTooltipCentre().GetPosY()), 0);  // "Lock" has no text: no tooltip moved
    AddItem("key");
    Frames(1, 50);
    // The slot now holds an item with a text, so the same mouse move brings up a tooltip, placed
    // 15 pixels under the bar.
    bar->OnSlotMouseMove(bar->GetSlot(0)->GetButton(), 0, 0, 1);
    bar->Update(0, 0, 0);
    EXPECT_EQ(int(gui.GetTooltipCentre().GetPosY()), UiWorld::kTopBarHeight + 15);
}

TEST_F(OstrelInventoryTest, DisplayModeZeroHidesTheBar)
{
    AddItem("key");
    Frames(1, 50);
    world.RunQuest("showGUI", "", 0);
    Frames(1, 50);
    EXPECT_FALSE(bar->GetBar().IsShow());
    EXPECT_FALSE(bar->GetMenuButton()->IsVisible());
    EXPECT_FALSE(bar->GetHintButton()->GetDisc().IsShow());
    for (int k = 0; k < OstrelInventory::kSlotCount; ++k)
        EXPECT_FALSE(bar->GetSlot(k)->IsShown()) << k;
    // Showing the bar must not override display mode 0, since Show also runs after room loads.
    bar->Show();
    EXPECT_FALSE(bar->IsVisible());
}

TEST_F(OstrelInventoryTest, ListButtonsAreFreedWhateverTheirState)
{
    // Mode 1 adds the list buttons to the toolkit, mode 0 takes them off;
    // a bar that never showed the list still holds its own. None may leak.
    world.RunQuest("setHOmode", "", 1);
    Frames(1, 50);
    EXPECT_NE(GUIManager::Instance()->FindElement("HOItemButton0", kBarLayer), nullptr);
    world.RunQuest("setHOmode", "", 0);
    Frames(1, 50);
    // Leaving mode 1 takes the buttons off the toolkit while the bar still owns them, as the next
    // bar does with a list it never showed.
    EXPECT_EQ(GUIManager::Instance()->FindElement("HOItemButton0", kBarLayer), nullptr);
    OstrelInventory unused(world.Services(), &gui);
    // The other layer and name keep this bar's elements apart from the fixture's. It goes out of
    // scope without a call to Release, so its destructor has to free the buttons.
    unused.Init(0, 0, 1024, 768, kBarLayer + 1, "Other");
}

TEST_F(OstrelInventoryTest, BarInEachModeMatchesItsGoldenFrame)
{
    AddItem("key");
    AddItem("oil");
    world.quest->EnterRoom("Cellar");
    const struct {
        int mode;
        const char* golden;
    } cases[] = {{0, "ui/bar_inventory.png"}, {1, "ui/bar_list.png"}, {2, "ui/bar_pictures.png"}};
    for (const char* node : {"cup", "coin", "ring", "vase"}) {
        world.scene.Find(node)->file = std::string(node) + ".png";
        // The widths follow the length of the name, 30 + 5 * 3 = 45 for cup and 50 for the other
        // three, so the pictures are not all alike.
        world.Picture(std::string(node) + ".png", 30 + 5 * int(std::string(node).size()), 30);
    }
    // Found before the first picture is taken, so the list and picture modes are drawn with a
    // group that is partly complete.
    world.RunQuest("HOItemFound", "coin");
    world.AddFonts();
    IND_Render* render = world.dummy.engine->Render;
    for (const auto& c : cases) {
        world.RunQuest("setHOmode", "", c.mode);
        // The item in hand shows as a shadow (a mode change puts it back).
        world.quest->SetActiveInventoryItem("oil");
        // 1500 ms let the fades end, so the frame compared does not depend on where a fade stood.
        Frames(30, 50);
        render->BeginScene();
        render->SetViewPort2d(0, 0, 1024, 768);
        // Cleared to black, so nothing drawn for the mode before is left in the picture.
        render->ClearViewPort(0, 0, 0);
        bar->Render();
        // Compared before EndScene, while the frame just drawn is still the current one.
        EXPECT_TRUE(MatchesGolden(*render, 1024, 768, c.golden, 2)) << c.mode;
        render->EndScene();
    }
}

}  // namespace

namespace {

// Reads the log in binary, so that a length taken earlier is a valid offset into a later read. A
// log that cannot be opened gives an empty string.
std::string LogText()
{
    std::ifstream in(DebugLog::Instance()->Path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SearchBarBadInputTest, MissingPicturesAreWarnedAndTheBarStillWorks)
{
    UiWorld world;
    // The pictures have to go before the GUI and the bar are made, since those load them.
    std::filesystem::remove_all(world.data.Path() + "resources/images/gui");
    // The log may hold lines of earlier tests; only the text after this point is searched.
    const std::string::size_type logStart = LogText().size();
    OstrelGUI gui{world.BaseServices(), world.Services()};
    gui.BaseGUI::Init();
    gui.Init();
    world.RunQuest("showGUI", "", 1);
    OstrelInventory bar(world.Services(), &gui);
    bar.Init(0, 0, 1024, 768, kBarLayer, "Inventory");
    world.quest->EnterRoom("Cellar");
    bar.ApplySettings();
    bar.SetVisible(true);
    bar.Show();
    ASSERT_TRUE(world.quest->AddInventoryItem("key", world.Picture("key.png", 20, 20)));
    // Each mode draws its own set of pictures, so all three are run. Mode 0 comes last, as the
    // slot check below needs the inventory.
    for (int mode : {1, 2, 0}) {
        world.RunQuest("setHOmode", "", mode);
        for (int i = 0; i < 3; ++i) {
            world.Frame(50);
            bar.Update(0, 0, 0);
            bar.Render();
        }
    }
    EXPECT_EQ(bar.GetSlot(0)->GetItemId(), "key");
    bar.ActivateHint();
    EXPECT_TRUE(bar.GetHintButton()->IsActive());
    gui.Say("door_locked", "", "", 1);
    gui.UpdateSay();
    EXPECT_EQ(gui.GetSayTextId(), "door_locked");
    // The resource manager names files in lower case.
    std::string log = LogText().substr(logStart);
    // std::tolower is undefined for negative values, so each byte is taken as an unsigned char.
    std::transform(log.begin(), log.end(), log.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    EXPECT_NE(log.find("!warning"), std::string::npos);
    EXPECT_NE(log.find("search-bar_0005_amberdisc.png"), std::string::npos) << log;
    EXPECT_NE(log.find("tooltip_left.png"), std::string::npos) << log;
    // The same order as in the fixture: the bar goes before the GUI it points to.
    bar.Release();
    gui.BaseGUI::Release();
    gui.Release();
}

TEST(HintButtonTest, UnsetCallbacksAreNotRun)
{
    UiWorld world;
    HintButton hint(world.Services(), nullptr);
    hint.SetVisible(true);
    // With no bar behind it, the button has nobody to ask for a hint; instant activation lets the
    // click switch it on by itself, and the second click switches it off.
    hint.SetInstantActivation(true);
    hint.OnClick(nullptr, 0, 0, 1);
    EXPECT_TRUE(hint.IsActive());
    hint.OnClick(nullptr, 0, 0, 1);
    EXPECT_FALSE(hint.IsActive());
    EXPECT_EQ(world.sound.Count("play|hint_activate|Sound"), 1);
    EXPECT_EQ(world.sound.Count("play|hint_deactivate|Sound"), 1);
}

}  // namespace
