/*
 * Checks BitmapData as an offscreen pixel buffer and Bitmap as the stage object that shows one.
 * The first test draws a shape into a buffer and reads back colours, bounds and copies; the second
 * picks points on a stage to see which pixels take presses. Colours with alpha are 0xAARRGGBB.
 */
#include <gtest/gtest.h>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

using namespace rt;

TEST(Bitmap, DrawColourBoundsAndCopy) {
    auto scene = std::make_shared<Container>();
    scene->setPosition(500, 500);  // drawing ignores the source's own position
    auto red = std::make_shared<Shape>();
    red->graphics().fillRect(10, 20, 30, 5, 0xff0000);
    red->setPosition(5, 0);
    scene->addChild(red);

    BitmapData bmp(100, 60, true, 0x00000000);
    bmp.draw(*scene);
    // The child's offset of 5 does count, so the bar covers x 15 to 45 and y 20 to 25.
    EXPECT_EQ(bmp.getPixel32(20, 22), 0xffff0000u);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0u);
    Rect r = bmp.getColorBoundsRect(0xffffffff, 0xffff0000, true);
    EXPECT_DOUBLE_EQ(r.x, 15);
    EXPECT_DOUBLE_EQ(r.y, 20);
    EXPECT_DOUBLE_EQ(r.w, 30);
    EXPECT_DOUBLE_EQ(r.h, 5);
    // Everything that is not fully transparent, through an alpha-only mask.
    Rect notClear = bmp.getColorBoundsRect(0xff000000, 0x00000000, false);
    EXPECT_DOUBLE_EQ(notClear.w, 30);
    EXPECT_TRUE(bmp.getColorBoundsRect(0xffffffff, 0xff00ff00, true).empty());

    BitmapData opaque(50, 50, false, 0x00336699);
    // An opaque buffer reads back with full alpha although its fill colour had 00.
    EXPECT_EQ(opaque.getPixel32(3, 3), 0xff336699u);
    opaque.copyPixels(bmp, {15, 20, 10, 5}, {0, 0});
    EXPECT_EQ(opaque.getPixel32(2, 2), 0xffff0000u);
    EXPECT_EQ(opaque.getPixel32(12, 2), 0xff336699u);
}

TEST(Bitmap, ShowsItsPixelsAndTakesPressesWherePainted) {
    auto stage = std::make_shared<Stage>();
    auto data = std::make_shared<BitmapData>(40, 40, true, 0x00000000);
    data->fillRect({0, 0, 20, 40}, 0xff00ff00);
    auto bmp = std::make_shared<Bitmap>(data);
    bmp->setPosition(100, 100);
    stage->addChild(bmp);
    EXPECT_EQ(stage->pick({110, 110}), bmp.get());
    EXPECT_EQ(stage->pick({130, 110}), nullptr);  // transparent half
    bmp->setSize(80, 80);
    EXPECT_DOUBLE_EQ(bmp->width(), 80);
    // Doubling the size scales the pixels: 30 across is now source column 15, left of the edge at
    // 20.
    EXPECT_EQ(stage->pick({130, 110}), bmp.get());  // now inside the painted half
}
