/*
 * Checks how SVG files become display objects, using small drawings that the fixture writes to a
 * temporary folder. It points an ArtLibrary at that folder; the tests create objects by class
 * name, then look at names, types, positions, frames, boxes and hit areas. One test also puts
 * screens on a Stage and renders them to a cairo surface to check raster reuse and pixels. Most
 * expected numbers come from the coordinates in the SVG text, so the two must change together.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "runtime/Errors.h"
#include "runtime/Runtime.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Raster.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/time/Clock.h"
#include "support/TempDir.h"

using namespace rt;

namespace {

// Element order matters here. In lock, frame 2 is written before frame 1 on purpose: it shows that
// frames are ordered by number, not by place in the file.
const char* kScreen = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="540" viewBox="0 0 960 540">
  <defs><linearGradient id="_g"><stop offset="0" stop-color="#fff"/></linearGradient></defs>
  <rect width="960" height="540" fill="#402020"/>
  <g data-name="playBtn" data-kind="button" transform="translate(400,300)">
    <rect x="-60" y="-30" width="120" height="60" rx="10" fill="#c08040"/>
  </g>
  <rect x="0" y="500" width="960" height="40" fill="#000" fill-opacity="0.5"/>
  <g transform="translate(100,0)">
    <g data-name="lamp" transform="translate(10,20)" style="display:none"><circle r="20" fill="#ff0"/></g>
  </g>
  <g data-name="lock" transform="translate(700,100)">
    <g data-frame="2"><rect width="80" height="80" fill="#f00"/></g>
    <g data-frame="1"><rect width="40" height="40" fill="#0f0"/></g>
    <text data-name="num" x="20" y="60" font-size="30" fill="#ffffff" text-anchor="middle">7</text>
  </g>
  <g data-name="lid" transform="translate(200,100)">
    <rect x="0" y="0" width="10" height="10" fill="#fff"/>
    <rect data-hit="1" x="0" y="0" width="100" height="60" fill="none"/>
  </g>
  <g data-name="featured" data-class="Plaque" transform="translate(50,60)"><rect width="5" height="5"/></g>
  <rect data-name="plainRect" x="10" y="450" width="40" height="20" fill="#0f0"/>
  <path data-name="wire" d="M 300 400 H 400" stroke="#000" stroke-width="6"/>
</svg>)svg";

// Declares 162 frames but has a group for only one of them, number 55; head lies outside the frame
// groups.
const char* kFigure = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="540" viewBox="0 0 960 540" data-frames="162">
  <g data-name="head" transform="translate(100,100)"><circle r="30" fill="#eee"/></g>
  <g data-frame="55"><rect width="10" height="10" fill="#f00"/></g>
</svg>)svg";

const char* kPlaque = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="-50 -50 100 100">
  <circle r="40" fill="#123456"/>
</svg>)svg";

// Members are destroyed in reverse order, so the registry goes before the library and runtime it
// was given, and the library before its clock; keep the declarations in this order.
struct ArtFixture : ::testing::Test {
    testing_support::TempDir dir;
    Clock clock;
    Runtime rt;
    std::unique_ptr<ArtLibrary> art;
    std::unique_ptr<ClassRegistry> classes;
    void SetUp() override {
        dir.write("ui/Screen.svg", kScreen);
        dir.write("ui/Plaque.svg", kPlaque);
        dir.write("ui/Broken.svg", "<svg><g></svg>");
        dir.write("ui/Figure.svg", kFigure);
        art = std::make_unique<ArtLibrary>(dir.path(), &clock);
        classes = std::make_unique<ClassRegistry>(rt, *art);
    }
};

}  // namespace

TEST_F(ArtFixture, NamedObjectsKindsPositionsAndOrder) {
    auto screen = art->create("museum.ui::Screen");
    auto* c = screen->asContainer();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(screen->className(), "Screen");
    auto* play = c->getChildByName("playBtn");
    ASSERT_NE(dynamic_cast<Button*>(play), nullptr);
    EXPECT_DOUBLE_EQ(play->x(), 400);
    EXPECT_DOUBLE_EQ(play->y(), 300);
    // The translucent bar lies above the button: unnamed drawing keeps its place.
    EXPECT_GT(c->childIndex(c->getChildByName("lock")), c->childIndex(play));
    auto* lamp = c->getChildByName("lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->visible());
    EXPECT_DOUBLE_EQ(lamp->x(), 110);  // the unnamed group's translation is folded in
    EXPECT_DOUBLE_EQ(lamp->y(), 20);
}

TEST_F(ArtFixture, ClipFramesInNumberOrderAndTextFields) {
    auto screen = art->create("Screen");
    auto* lock = dynamic_cast<Clip*>(screen->asContainer()->getChildByName("lock"));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->totalFrames(), 2);
    EXPECT_EQ(lock->currentFrame(), 1);
    EXPECT_NEAR(lock->bounds(lock).w, 42, 2);  // frame 1 is the small square
    lock->gotoAndStop(2);
    // Frame 2 is the 80 wide square; 82 with a tolerance of 2 accepts 80 to 84, leaving room for a
    // small margin around the drawing.
    EXPECT_NEAR(lock->bounds(lock).w, 82, 2);
    auto* num = dynamic_cast<TextField*>(lock->getChildByName("num"));
    ASSERT_NE(num, nullptr);
    EXPECT_EQ(num->text(), "7");
    // Centred on x 20 whatever its text.
    EXPECT_NEAR(num->x() + num->boxWidth() / 2, 20, 0.5);
    num->setText("17");
    EXPECT_NEAR(num->x() + num->boxWidth() / 2, 20, 0.5);
}

TEST_F(ArtFixture, NamedShapesDrawThemselvesWithTheirOwnBoxes) {
    auto screen = art->create("Screen");
    auto* rect = screen->asContainer()->getChildByName("plainRect");
    ASSERT_NE(rect, nullptr);
    rt::Rect b = rect->bounds(nullptr);
    EXPECT_NEAR(b.x, 10, 0.5);
    EXPECT_NEAR(b.w, 40, 0.5);
    // A straight stroked line: its box is the line and its stroke, not from the origin.
    rt::Rect w = screen->asContainer()->getChildByName("wire")->bounds(nullptr);
    // The wire runs from x 300 to 400 with a stroke 6 wide: a box measured from the origin would
    // start near 0 and be about 400 wide, failing both checks.
    EXPECT_GT(w.x, 290);
    EXPECT_LT(w.w, 120);
    EXPECT_GE(w.h, 6);
    EXPECT_LT(w.h, 16);
}

TEST_F(ArtFixture, FrameCountWithSparseFrameGroups) {
    auto root = art->create("Figure");
    auto* clip = dynamic_cast<Clip*>(root.get());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->totalFrames(), 162);
    EXPECT_NE(clip->getChildByName("head"), nullptr);  // shown on every frame
    // Frame numbers here match data-frame; a frame with no group still has a holder, just an empty
    // one.
    EXPECT_TRUE(clip->frameHolder(54)->children().empty());
    EXPECT_FALSE(clip->frameHolder(55)->children().empty());
}

TEST_F(ArtFixture, HitAreasDataClassAndSharedRasters) {
    auto stage = std::make_shared<Stage>();
    auto screen = art->create("Screen");
    stage->addChild(screen);
    auto* lid = screen->asContainer()->getChildByName("lid");
    // Local point 90,50, as lid sits at 200,100: within the 100 by 60 hit box, beyond the 10 by 10
    // square.
    EXPECT_TRUE(stage->reaches(lid, {290, 150}));  // inside data-hit, outside the drawing
    auto* featured = screen->asContainer()->getChildByName("featured");
    ASSERT_NE(featured, nullptr);
    EXPECT_EQ(featured->className(), "Plaque");
    EXPECT_DOUBLE_EQ(featured->x(), 50);
    EXPECT_TRUE(stage->reaches(featured, {50, 60}));   // the circle around its centre
    // 45,45 from the centre is about 64 away, past the radius of 40, though still inside the 100
    // by 100 view box.
    EXPECT_FALSE(stage->reaches(featured, {50 + 45, 60 + 45}));

    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 540);
    EXPECT_TRUE(stage->renderTo(s));
    // Taken after the first render, so rasters made for the first screen are already counted and
    // the second has to reuse them.
    std::size_t made = RasterSource::rasterisedCount();
    auto second = art->create("Screen");
    stage->addChild(second);
    EXPECT_TRUE(stage->renderTo(s));
    EXPECT_FALSE(stage->renderTo(s));  // nothing changed: nothing drawn
    EXPECT_LE(RasterSource::rasterisedCount(), made + 1);  // only the new text field
    // The background colour landed where nothing else is drawn.
    cairo_surface_flush(s);
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
    // Row 10, column 900; indexing by 960 works because ARGB32 rows are 3840 bytes with no
    // padding. The mask drops alpha.
    EXPECT_EQ(px[10 * 960 + 900] & 0xffffff, 0x402020u);
    cairo_surface_destroy(s);
}

TEST_F(ArtFixture, MissingBrokenAndUnknownNamesAreClearErrors) {
    try {
        classes->create("museum.rooms.Room99");
        FAIL();
    } catch (const AssetError& e) {
        // The message must carry the full requested name, so that a bad reference can be traced.
        EXPECT_NE(std::string(e.what()).find("museum.rooms.Room99"), std::string::npos);
    }
    try {
        art->create("Broken");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Broken"), std::string::npos);
    }
}
