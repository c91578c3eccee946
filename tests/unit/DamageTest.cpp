// Frames composed from damage against frames composed from scratch.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Raster.h"
#include "runtime/display/RenderContext.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

using namespace rt;

namespace {

// The whole tree drawn into a new surface, as a first frame is.
cairo_surface_t* composeFromScratch(Stage& stage, int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_scale(cr, stage.outputScale(), stage.outputScale());
    RenderContext ctx(cr, stage.outputScale());
    renderContent(stage, ctx);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

// The largest difference of one colour channel between the two surfaces, and
// whether every pixel that differs lies inside one of the boxes.
struct Comparison {
    int largest = 0;
    bool insideBoxes = true;
};
Comparison compare(cairo_surface_t* a, cairo_surface_t* b, const std::vector<PixelRect>& boxes) {
    int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    int stride = cairo_image_surface_get_stride(a);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    Comparison c;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int d = 0;
            for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(pa[y * stride + x * 4 + k] - pb[y * stride + x * 4 + k]));
            if (d == 0) continue;
            c.largest = std::max(c.largest, d);
            bool inside = false;
            for (auto& r : boxes) inside = inside || (x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h);
            c.insideBoxes = c.insideBoxes && inside;
        }
    return c;
}

std::shared_ptr<Shape> rectShape(double w, double h, std::uint32_t color, double alpha = 1, bool line = false) {
    auto s = std::make_shared<Shape>();
    s->graphics().fillRect(0, 0, w, h, color, alpha);
    if (line) s->graphics().line(0, h, w, 0, 3, 0xffffff);
    return s;
}

std::shared_ptr<ArtGraphic> disc(double r, double red) {
    auto src = std::make_shared<RasterSource>(Rect{-r - 1, -r - 1, 2 * r + 2, 2 * r + 2}, [r, red](cairo_t* cr, double) {
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, red, 0.6, 0.2, 0.8);
        cairo_fill(cr);
    });
    return std::make_shared<ArtGraphic>(src);
}

// A scene with every kind of drawing, overlapping: groups, a clip with frames,
// text, transparent and opaque bitmaps, a masked panel.
struct Scene {
    // Lines, scaling and rotation too: the smooth edges of those can come out a
    // few levels apart where a composed box cuts through them.
    explicit Scene(bool everything) : everything(everything) { build(); }
    bool everything;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::vector<std::shared_ptr<DisplayObject>> objects;      // everything that may be changed
    std::vector<std::shared_ptr<Container>> containers;       // where objects may move to
    std::shared_ptr<Clip> clip = std::make_shared<Clip>();
    std::shared_ptr<TextField> text = std::make_shared<TextField>();
    std::shared_ptr<BitmapData> pixels = std::make_shared<BitmapData>(60, 40, true, 0x8000ff00);
    std::shared_ptr<Shape> mask = rectShape(200, 150, 0);

    void build() {
        auto back = rectShape(960, 540, 0x334455, 1, everything);
        stage->addChild(back);
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_shared<Container>();
            c->setPosition(100 + 250 * i, 80 + 60 * i);
            stage->addChild(c);
            containers.push_back(c);
            objects.push_back(c);
        }
        for (int i = 0; i < 4; ++i) {
            auto s = rectShape(40 + 20 * i, 30 + 10 * i, 0x902000u + 0x2040u * i, 0.7 + 0.1 * i, everything);
            s->setPosition(20.0 * i, 15.0 * i);
            containers[i % 3]->addChild(s);
            objects.push_back(s);
            auto d = disc(12 + 6 * i, 0.2 * i);
            d->setPosition(30 + 10.0 * i, 40);
            containers[(i + 1) % 3]->addChild(d);
            objects.push_back(d);
        }
        for (int f = 1; f <= 3; ++f) {
            auto holder = std::make_shared<Container>();
            auto s = rectShape(30.0 * f, 25, 0x00a0c0u * f);
            s->setPosition(10.0 * f, 5.0 * f);
            holder->addChild(s);
            clip->addFrame(holder);
        }
        clip->setPosition(300, 300);
        containers[0]->addChild(clip);
        objects.push_back(clip);

        text->setText("Welcome to my museum");
        text->setPosition(50, 400);
        stage->addChild(text);
        objects.push_back(text);

        auto picture = std::make_shared<Bitmap>(pixels);
        picture->setPosition(600, 350);
        stage->addChild(picture);
        objects.push_back(picture);
        auto solid = std::make_shared<BitmapData>(80, 50, false, 0xff806040);
        solid->fillRect({10, 10, 30, 20}, 0xff204080);
        auto opaque = std::make_shared<Bitmap>(solid);
        opaque->setPosition(10, 10);
        containers[2]->addChild(opaque);
        objects.push_back(opaque);

        mask->setPosition(400, 200);
        stage->addChild(mask);
        containers[1]->setMask(mask);
        objects.push_back(mask);
    }

    // One random change of the kind a game makes between two frames.
    void change(std::mt19937& rng) {
        auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
        auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
        auto& o = objects[pick(objects.size())];
        switch (pick(12)) {
        case 0: o->setPosition(o->x() + real(-40, 40), o->y() + real(-30, 30)); break;
        case 1: if (everything) o->setScale(real(0.5, 1.8)); break;
        case 2: if (everything) o->setRotation(real(-30, 30)); break;
        case 3: o->setAlpha(pick(6) == 0 ? 0.0 : real(0.2, 1.0)); break;
        case 4: o->setVisible(pick(3) != 0); break;
        case 5: clip->gotoAndStop(int(pick(3)) + 1); break;
        case 6: text->setText(pick(2) ? "Let me show you" : "how things work around here!"); break;
        case 7: pixels->fillRect({real(0, 50), real(0, 30), 10, 10}, 0xff000000u | std::uint32_t(rng() & 0xffffff)); break;
        case 8:
            if (auto* p = o->parent(); p && p->numChildren() > 1) p->setChildIndex(o.get(), int(pick(p->numChildren())));
            break;
        case 9: {
            // Moves to another container (never into itself or its own children).
            auto& c = containers[pick(containers.size())];
            if (auto* oc = o->asContainer(); oc && oc->contains(c.get())) break;
            if (o != mask) c->addChild(o);
            break;
        }
        case 10: containers[1]->setMask(pick(2) ? mask : nullptr); break;
        case 11:
            if (auto* s = dynamic_cast<Shape*>(o.get())) s->graphics().fillRect(real(-10, 60), real(-10, 40), 25, 15, 0xc0c000, 0.6);
            break;
        }
    }
};

}  // namespace

struct DamageCase {
    double scale;
    bool everything;
};

class DamageTest : public ::testing::TestWithParam<DamageCase> {};

// Seeded random sequences of one to three changes a frame. Every pixel that a
// full recomposition changes lies in the boxes the frame composed, and the frame
// equals the full recomposition pixel for pixel (up to a few levels at the smooth
// edges of lines and of scaled or rotated drawings cut by a box).
TEST_P(DamageTest, FramesFromDamageEqualFullFrames) {
    const auto [scale, everything] = GetParam();
    Scene scene(everything);
    scene.stage->setOutputScale(scale);
    const int w = int(std::lround(960 * scale)), h = int(std::lround(540 * scale));
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    int partial = 0, changed = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 rng(seed);
        ASSERT_TRUE(scene.stage->renderTo(frame, true));
        cairo_surface_t* before = composeFromScratch(*scene.stage, w, h);
        for (int step = 0; step < 60; ++step) {
            int n = 1 + int(rng() % 3);
            for (int i = 0; i < n; ++i) scene.change(rng);
            bool drawn = scene.stage->renderTo(frame);
            cairo_surface_t* expected = composeFromScratch(*scene.stage, w, h);
            const std::vector<PixelRect> none;
            Comparison moved = compare(before, expected, drawn ? scene.stage->lastDamage() : none);
            ASSERT_TRUE(moved.insideBoxes) << "a change outside the damage, seed " << seed << ", step " << step;
            if (moved.largest > 0) ++changed;
            Comparison result = compare(frame, expected, {});
            ASSERT_LE(result.largest, everything ? 16 : 0) << "seed " << seed << ", step " << step;
            if (drawn && !scene.stage->lastWasFull()) ++partial;
            cairo_surface_destroy(before);
            before = expected;
            // The next frame starts from the exact pixels, so that edges do not add up.
            std::memcpy(cairo_image_surface_get_data(frame), cairo_image_surface_get_data(expected),
                        std::size_t(cairo_image_surface_get_stride(frame)) * h);
            cairo_surface_mark_dirty(frame);
        }
        cairo_surface_destroy(before);
    }
    cairo_surface_destroy(frame);
    // The frames really changed, and most were composed in part.
    EXPECT_GT(changed, 60);
    EXPECT_GT(partial, 100);
}

INSTANTIATE_TEST_SUITE_P(Scenes, DamageTest,
                         ::testing::Values(DamageCase{1.0, false}, DamageCase{1.5, false}, DamageCase{0.5, false},
                                           DamageCase{1.0, true}, DamageCase{1.5, true}));

TEST(Damage, AFrameComposesWhatChangedAndAnUnchangedFrameNothing) {
    Scene scene(true);
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 540);
    ASSERT_TRUE(scene.stage->renderTo(frame));
    EXPECT_TRUE(scene.stage->lastWasFull());
    EXPECT_FALSE(scene.stage->renderTo(frame));  // nothing changed: nothing composed

    // A small move composes the old and the new place, little more.
    scene.text->setX(scene.text->x() + 5);
    ASSERT_TRUE(scene.stage->renderTo(frame));
    EXPECT_FALSE(scene.stage->lastWasFull());
    long area = 0;
    for (auto& r : scene.stage->lastDamage()) area += r.area();
    Rect b = scene.text->bounds();
    EXPECT_GE(area, long((b.w + 5) * b.h));
    EXPECT_LT(area, long((b.w + 20) * (b.h + 10)));

    // A change under a hidden parent shows nowhere.
    scene.containers[0]->setVisible(false);
    ASSERT_TRUE(scene.stage->renderTo(frame));
    scene.clip->gotoAndStop(3);
    EXPECT_FALSE(scene.stage->renderTo(frame));

    // Most of the canvas changing, or a new surface: a full frame.
    scene.stage->children().front()->setX(3);
    ASSERT_TRUE(scene.stage->renderTo(frame));
    EXPECT_TRUE(scene.stage->lastWasFull());
    cairo_surface_t* other = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 540);
    scene.text->setX(10);
    ASSERT_TRUE(scene.stage->renderTo(other));
    EXPECT_TRUE(scene.stage->lastWasFull());
    cairo_surface_destroy(other);
    cairo_surface_destroy(frame);
}
