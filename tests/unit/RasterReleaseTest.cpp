// Drawings of a left part of the tree let their pixels go, and draw them again.
#include <gtest/gtest.h>

#include <cairo.h>

#include "runtime/display/Clip.h"
#include "runtime/display/Raster.h"
#include "runtime/display/Stage.h"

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
    stage->renderTo(frame);
    EXPECT_TRUE(own->hasPixels());
    const unsigned char* px = cairo_image_surface_get_data(frame);
    EXPECT_EQ(px[20 * cairo_image_surface_get_stride(frame) + 120 * 4 + 2], int(0.9 * 255 + 0.5));
    cairo_surface_destroy(frame);
}
