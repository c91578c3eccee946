// Drawings of a left part of the tree let their pixels go, and draw them again.
#include <gtest/gtest.h>

#include <cairo.h>

#include "runtime/art/ArtLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Raster.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Clock.h"
#include "support/TempDir.h"

using namespace rt;

namespace {
std::shared_ptr<RasterSource> square(double red) {
    return std::make_shared<RasterSource>(Rect{0, 0, 40, 40}, [red](cairo_t* cr, double) {
        cairo_set_source_rgb(cr, red, 0.5, 0.2);
        cairo_paint(cr);
    });
}
}  // namespace

TEST(RasterRelease, WhatOnlyALeftPartHoldsGoesAndIsDrawnAgainOnDemand) {
    auto stage = std::make_shared<Stage>();
    auto shared = square(0.1), own = square(0.9), hiddenFrame = square(0.5);
    auto left = std::make_shared<Container>();
    left->addChild(std::make_shared<ArtGraphic>(shared));
    left->addChild(std::make_shared<ArtGraphic>(own))->setX(100);
    // A clip's frame that is not showing counts as part of the clip.
    auto clip = std::make_shared<Clip>();
    for (auto& src : {square(0.3), hiddenFrame}) {
        auto holder = std::make_shared<Container>();
        holder->addChild(std::make_shared<ArtGraphic>(src));
        clip->addFrame(holder);
    }
    left->addChild(clip);
    auto shown = std::make_shared<ArtGraphic>(shared);
    stage->addChild(shown);
    prepareTree(*left, 1);
    prepareTree(*stage, 1);
    const std::size_t held = RasterSource::heldBytes();
    ASSERT_TRUE(own->hasPixels() && hiddenFrame->hasPixels());

    EXPECT_EQ(releasePixels({left.get()}, *stage), 3u);
    EXPECT_FALSE(own->hasPixels());
    EXPECT_FALSE(hiddenFrame->hasPixels());
    EXPECT_TRUE(shared->hasPixels());  // something shown still uses it
    EXPECT_EQ(RasterSource::heldBytes(), held - 3 * 40 * 40 * 4);

    // Shown again, the drawing is made again, the same as before.
    stage->addChild(left);
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 540);
    stage->renderTo(frame, true);
    EXPECT_TRUE(own->hasPixels());
    const unsigned char* px = cairo_image_surface_get_data(frame);
    EXPECT_EQ(px[20 * cairo_image_surface_get_stride(frame) + 120 * 4 + 2], int(0.9 * 255 + 0.5));
    cairo_surface_destroy(frame);
}

namespace {
const char* kLeftRoom = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="850" height="540" viewBox="0 0 850 540">
  <rect width="850" height="540" fill="#304050"/>
  <g data-name="box" transform="translate(300,200)"><rect width="120" height="80" fill="#c04020"/></g>
</svg>)svg";
const char* kItem = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">
  <circle cx="40" cy="40" r="30" fill="#20a040"/>
</svg>)svg";
}  // namespace

// A room that was left keeps neither the pixels that drawing or hit testing made
// nor its parsed art file; an object that is gone (an item used up) keeps nothing
// either, and what stays shown keeps only its pixels. Shown again, the room is
// drawn and takes presses as before.
TEST(RasterRelease, ALeftRoomKeepsNoPixelsNorParsedFiles) {
    testing_support::TempDir dir;
    dir.write("rooms/LeftRoom.svg", kLeftRoom);
    dir.write("items/ItemLeft.svg", kItem);
    Clock clock;
    dir.write("ui/Panel.svg", kItem);
    ArtLibrary art(dir.path(), &clock);
    auto stage = std::make_shared<Stage>();
    // Something that stays on the stage keeps its pixels, but not its file.
    auto panel = art.create("Panel");
    stage->addChild(panel);
    prepareTree(*stage, 1);
    const std::size_t heldBefore = RasterSource::heldBytes();

    auto room = art.create("LeftRoom");
    stage->addChild(room);
    auto* box = room->asContainer()->getChildByName("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(stage->pick({350, 240}), box);  // hit testing draws the box's pixels
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 540);
    stage->renderTo(frame, true);
    const unsigned char* px = cairo_image_surface_get_data(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    const int red = px[240 * stride + 350 * 4 + 2];
    {
        auto item = art.create("ItemLeft");
        stage->addChild(item);
        stage->renderTo(frame, true);
        item->removeFromParent();
    }
    EXPECT_EQ(art.openFileCount(), 3u);
    EXPECT_GT(RasterSource::heldBytes(), heldBefore);

    room->removeFromParent();
    releasePixels({room.get()}, *stage);
    art.closeUnusedFiles();
    EXPECT_EQ(RasterSource::heldBytes(), heldBefore);
    EXPECT_EQ(art.openFileCount(), 0u);

    stage->addChild(room);
    EXPECT_EQ(stage->pick({350, 240}), box);
    EXPECT_EQ(stage->pick({250, 240}), room.get());
    cairo_surface_t* again = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 540);
    stage->renderTo(again, true);
    EXPECT_EQ(cairo_image_surface_get_data(again)[240 * stride + 350 * 4 + 2], red);
    EXPECT_EQ(art.openFileCount(), 1u);
    cairo_surface_destroy(again);
    cairo_surface_destroy(frame);
}
