/*
 * Checks one inventory slot without running any window: how its pictures fade, turn into shadows
 * and keep their state, and when the hover sound plays. The slot is built on the services of a
 * UiWorld, which also supplies pictures and records the sounds started. Time passes only through
 * the seconds handed to UpdateFade(), so the expected values can be worked out exactly. Mouse
 * movement is simulated by calling the slot's handler directly.
 */
#include "support/UiWorld.h"
#include "toolkit/GUIButtonEx.h"
#include "ui/InventorySlot.h"

#include <gtest/gtest.h>

namespace {

class InventorySlotTest : public ::testing::Test {
protected:
    InventorySlot::Placement Place()
    {
        InventorySlot::Placement placement;
        placement.name = "InventoryButton0";
        placement.layer = 60;
        placement.x = 132;
        placement.y = 30;
        return placement;
    }

    // The world has to stay above the slot: members are built in this order and destroyed in
    // reverse, and the slot is made from the world's services.
    UiWorld world;
    InventorySlot slot{world.Services(), "images\\gui\\search-bar\\search-bar-inv-1.png", Place(),
                       "images\\gui\\search-bar\\search-bar-inv-1-hover.png"};
};

TEST_F(InventorySlotTest, PicturesFadeAtTheSetSpeed)
{
    slot.ApplySettings();
    slot.SetItem("key", world.Picture("key.png", 20, 20));
    slot.UpdateFade(0.5);
    // A full fade takes one second, so half a second gives 255 * 0.5 = 127.5, cut to 127.
    EXPECT_EQ(slot.GetPicture("key")->GetTransparency(), 127);
    slot.UpdateFade(0.5);
    EXPECT_EQ(slot.GetPicture("key")->GetTransparency(), 255);

    // Made inactive: the tint falls to black in one second at the shadow's transparency.
    slot.SetPictureActive("key", false);
    slot.UpdateFade(0.5);
    EXPECT_EQ(slot.GetPicture("key")->GetTintR(), 127);
    EXPECT_EQ(slot.GetPicture("key")->GetTransparency(), 128);
    slot.UpdateFade(0.5);
    EXPECT_EQ(slot.GetPicture("key")->GetTintR(), 0);
    slot.SetPictureActive("key", true);
    slot.UpdateFade(1.0);
    EXPECT_EQ(slot.GetPicture("key")->GetTintR(), 255);
    EXPECT_EQ(slot.GetPicture("key")->GetTransparency(), 255);
}

TEST_F(InventorySlotTest, NewInactivePictureJumpsToTheShadow)
{
    slot.ApplySettings();
    slot.SetItem("key", world.Picture("key.png", 20, 20));
    slot.SetPictureActive("key", false);
    slot.UpdateFade(0.1);
    // Fading for 0.1 seconds would change the picture by only about 25. The value of 128 shows
    // that it took the shadow's transparency in one go.
    EXPECT_EQ(slot.GetPicture("key")->GetTransparency(), 128);
    // The bar at half transparency puts the shadow at half of it.
    slot.SetTransparency(128);
    // 128 * 128 / 255 is 64.25, cut to 64. Going back to 255 gives 128 again, so the bar's share
    // is applied to the shadow's own value and does not pile up.
    EXPECT_EQ(slot.GetPicture("key")->GetTransparency(), 64);
    slot.SetTransparency(255);
    EXPECT_EQ(slot.GetPicture("key")->GetTransparency(), 128);
}

TEST_F(InventorySlotTest, SameItemKeepsItsStateAndAPictureAddedTwiceIsOne)
{
    slot.SetItem("key", world.Picture("key.png", 20, 20));
    slot.UpdateFade(0.5);
    slot.SetClickable(false);
    // Setting the item that is already there changes nothing: the null picture does not replace
    // the old one, the fade stays at 127 and the slot stays unclickable.
    slot.SetItem("key", nullptr);
    EXPECT_FALSE(slot.IsClickable());
    EXPECT_EQ(slot.GetPicture("key")->GetTransparency(), 127);

    // A second picture under the same name takes the place of the first, as the width of 10 shows,
    // and the count stays at one.
    slot.AddPicture("key", world.Picture("other.png", 10, 10));
    EXPECT_EQ(slot.GetPictureCount(), 1u);
    EXPECT_EQ(slot.GetPicture("key")->GetSurface()->GetWidth(), 10);
}

TEST_F(InventorySlotTest, HoverSoundOnlyOnEnteringAnEnabledSlot)
{
    GUIElement* button = slot.GetButton();
    ASSERT_NE(button, nullptr);
    // The last argument tells whether the mouse is over the button. The second call comes without
    // leaving in between, so it must not start the sound again.
    slot.OnMouseMove(button, 0, 0, 1);
    slot.OnMouseMove(button, 0, 0, 1);
    EXPECT_EQ(world.sound.Count("start|button_target|Sound"), 1);
    slot.OnMouseMove(button, 0, 0, 0);
    slot.OnMouseMove(button, 0, 0, 1);
    EXPECT_EQ(world.sound.Count("start|button_target|Sound"), 2);
    slot.OnMouseMove(button, 0, 0, 0);
    slot.GetButton()->SetEnabled(false);
    slot.OnMouseMove(button, 0, 0, 1);
    EXPECT_EQ(world.sound.Count("start|button_target|Sound"), 2);
}

}  // namespace
