// Looking at an item closely: what a hold on an item does when the room, the
// item or the view change under it, and the picture drawn again at its size.
#include <gtest/gtest.h>

#include <string>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/rooms/Closeup.h"
#include "museum/rooms/Room3.h"
#include "museum/ui/ExamineView.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/InventoryItem.h"
#include "runtime/display/Stage.h"
#include "support/RoomFixture.h"

using museum::Inventory;

namespace {

class ExamineTest : public testing_support::RoomFixture<museum::Room3> {
protected:
    void SetUp() override { enter(3); }

    // Puts the pointer down on the held item of that type and keeps it there.
    rt::Point pressItem(const std::string& type) {
        auto* item = Inventory::objectOfType(type);
        EXPECT_NE(item, nullptr) << type;
        rt::Point p = item ? item->localToGlobal({0, 0}) : rt::Point{};
        h.stage().pointerDown(p.x, p.y);
        return p;
    }
    void hold(const std::string& type) {
        rt::Point p = pressItem(type);
        h.wait(0.6);
        h.stage().pointerUp(p.x, p.y);
        ASSERT_EQ(game().examining(), type);
    }
    int clicks(std::size_t m) const {
        int n = 0;
        auto& ev = h.sound().events();
        for (std::size_t i = m; i < ev.size(); ++i)
            if (ev[i].kind == rt::SoundEvent::Kind::Start && ev[i].name == "Click") ++n;
        return n;
    }
};

TEST_F(ExamineTest, TheViewClosesWhenACloseupOpensTheRoomCompletesOrTheRoomIsLeft) {
    give("ItemNote");
    hold("ItemNote");
    room->openCloseup(2);  // as a puzzle's result does, by itself
    EXPECT_EQ(game().examining(), "");
    EXPECT_EQ(game().examineView, nullptr);
    room->goBack();

    hold("ItemNote");
    room->roomReady();
    EXPECT_EQ(game().examining(), "");
    h.wait(1);  // the zoom-out, then the next room
    ASSERT_EQ(game().currentRoom, 4);

    ASSERT_TRUE(game().gotoRoom(5));
    h.wait(1);
    give("ItemHairpin");
    hold("ItemHairpin");
    ASSERT_TRUE(game().gotoRoom(6));
    EXPECT_EQ(game().examining(), "");
    EXPECT_FALSE(game().closeExamine());

    h.wait(1);
    give("ItemFuse");
    hold("ItemFuse");
    game().leaveRoom();  // the way back to the menus
    EXPECT_EQ(game().examining(), "");
}

TEST_F(ExamineTest, APressWaitingForItsReleaseIsForgottenWhenItsItemGoesOrTheRoomIsLeft) {
    give("ItemNote");
    give("ItemScrew");

    // The item is used up meanwhile: no view after the half second, no tap on release.
    std::size_t m = mark();
    rt::Point p = pressItem("ItemNote");
    Inventory::_instance->removeItemOfType("ItemNote");
    h.wait(0.6);
    h.stage().pointerUp(p.x, p.y);
    EXPECT_EQ(game().examining(), "");
    EXPECT_EQ(Inventory::getSelectedType(), "na");
    EXPECT_EQ(clicks(m), 0);

    // The inventory is emptied meanwhile (the next room): the same.
    p = pressItem("ItemScrew");
    Inventory::_instance->clearAll();
    h.stage().pointerUp(p.x, p.y);
    h.wait(0.6);
    EXPECT_EQ(game().examining(), "");
    EXPECT_EQ(clicks(m), 0);

    // The room is left with the pointer still down: the release selects nothing.
    give("ItemScrew");
    m = mark();
    p = pressItem("ItemScrew");
    room->takeDown();
    h.stage().pointerUp(p.x, p.y);
    h.wait(0.6);
    EXPECT_EQ(Inventory::getSelectedType(), "na");
    EXPECT_EQ(game().examining(), "");
    EXPECT_EQ(clicks(m), 0);
}

TEST_F(ExamineTest, ThePictureIsDrawnAgainAtItsLargeSizeAndLetGoWhenTheViewCloses) {
    // Every note and plan of the rooms so far, at the canvas scale and at a window's.
    for (double scale : {1.0, 2.0}) {
        h.stage().setOutputScale(scale);
        for (const char* type : {"ItemNote1", "ItemNote2", "ItemNote3", "ItemNote4", "ItemNote", "ItemNoteClock",
                                 "ItemNoteChair", "ItemNotePart2", "ItemBlueprintLever"}) {
            SCOPED_TRACE(std::string(type) + " at scale " + std::to_string(scale));
            Inventory::_instance->clearAll();
            give(type);
            auto* inSlot = Inventory::items[0].get();
            rt::Rect slotBox = inSlot->picture->bounds(nullptr);
            hold(type);
            auto view = game().examineView;
            ASSERT_NE(view, nullptr);
            auto* pic = dynamic_cast<rt::Bitmap*>(view->getChildByName("examinePicture"));
            ASSERT_NE(pic, nullptr);
            rt::Rect big = pic->bounds(nullptr);
            EXPECT_GE(big.w, 4 * slotBox.w);
            EXPECT_GE(big.h, 4 * slotBox.h);
            // Inside the room area, left of the panel.
            EXPECT_GE(big.x, 0);
            EXPECT_GE(big.y, 0);
            EXPECT_LE(big.right(), 746);
            EXPECT_LE(big.bottom(), 540);
            // One pixel of the bitmap for one output pixel: drawn at that size, not enlarged.
            auto data = pic->bitmapData();
            EXPECT_DOUBLE_EQ(data->pixelScale(), scale * pic->scaleX());
            // Something is drawn in the middle of the picture.
            EXPECT_NE(data->getPixel32(data->width() / 2, data->height() / 2) >> 24, 0u);
            EXPECT_TRUE(game().closeExamine());
            EXPECT_TRUE(data->disposed());
            EXPECT_EQ(view->parent(), nullptr);
        }
    }

    // The window is resized while the view is open: the picture is drawn again
    // for the new scale, and the old pixels go.
    h.stage().setOutputScale(1.0);
    hold("ItemBlueprintLever");
    auto* before = dynamic_cast<rt::Bitmap*>(game().examineView->getChildByName("examinePicture"));
    ASSERT_NE(before, nullptr);
    auto old = before->bitmapData();
    h.stage().setOutputScale(1.5);
    h.wait(0.2);
    auto* after = dynamic_cast<rt::Bitmap*>(game().examineView->getChildByName("examinePicture"));
    ASSERT_NE(after, nullptr);
    EXPECT_DOUBLE_EQ(after->bitmapData()->pixelScale(), 1.5 * after->scaleX());
    EXPECT_TRUE(old->disposed());
}

TEST_F(ExamineTest, TheClosingPressReachesNeitherTheRoomNorTheBackButton) {
    give("ItemNote");
    room->openCloseup(1);
    hold("ItemNote");
    auto* backBtn = room->backButton();
    ASSERT_NE(backBtn, nullptr);
    rt::Point b = backBtn->localToGlobal({0, 0});
    tapAt(b.x, b.y);
    EXPECT_EQ(game().examining(), "");
    EXPECT_TRUE(isOpen(1));
    // The back button works again once the view is gone.
    back();
    EXPECT_FALSE(isOpen(1));
}

}  // namespace
