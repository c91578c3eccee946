// Decoding pictures from outside the program: JPEG and PNG give bitmaps of their
// size; anything else, damaged data and oversized pictures fail cleanly.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/io/Picture.h"

namespace {

// A file that cannot be opened gives an empty string, not an error, so a test has to check for
// that itself.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string installedJpeg() { return readFile(RARORU_TEST_DIR "/../assets/moreGames/211x154_Lighthouse.jpg"); }

// Cairo may hand over the PNG in several pieces, so the bytes are appended; closure must point to
// a std::string that lives until the write returns.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A 40 x 30 PNG: opaque red on the left half, half-transparent blue on the right.
std::string twoColourPng() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 1, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, 20, 30);
    cairo_fill(cr);
    // The new surface starts fully transparent, so blue at 0.5 leaves an alpha of about 128 (0.5 x
    // 255 = 127.5). The surface stores the colour premultiplied, while the PNG file holds it as
    // full blue.
    cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
    cairo_rectangle(cr, 20, 0, 20, 30);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(s, appendTo, &out);
    cairo_surface_destroy(s);
    return out;
}

// Overwrites bytes in place, most significant first, without growing the string, so at + bytes
// must not pass its end. For example, 100000 in four bytes becomes 00 01 86 A0, and 60000 in two
// becomes EA 60.
void putBe(std::string& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * (bytes - 1 - i))) & 0xff);
}

// Whatever the bytes, decoding returns (a bitmap within the size limit, or null with a reason).
void decodesSafely(const std::string& bytes) {
    std::string why;
    auto bmp = rt::decodePicture(bytes, &why);
    if (bmp) {
        EXPECT_LE(bmp->width(), rt::kMaxPictureSide);
        EXPECT_LE(bmp->height(), rt::kMaxPictureSide);
    } else {
        EXPECT_NE(why, "");
    }
}

}  // namespace

TEST(PictureTest, DecodesJpegAndPngAtTheirSizeWithTheirColours) {
    const std::string jpeg = installedJpeg();
    ASSERT_FALSE(jpeg.empty());
    auto photo = rt::decodePicture(jpeg);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->width(), 211);
    EXPECT_EQ(photo->height(), 154);
    EXPECT_EQ(photo->getPixel32(105, 77) >> 24, 0xffu);  // a photo is opaque

    auto png = rt::decodePicture(twoColourPng());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), 40);
    EXPECT_EQ(png->height(), 30);
    EXPECT_EQ(png->getPixel32(5, 5), 0xffff0000u);
    const std::uint32_t blue = png->getPixel32(30, 5);
    EXPECT_NEAR(double(blue >> 24), 128, 1);
    EXPECT_EQ((blue >> 8) & 0xffff, 0u);
    EXPECT_NEAR(double(blue & 0xff), 255, 2);
}

TEST(PictureTest, RefusesOtherFormatsAndOversizedPictures) {
    std::string png = twoColourPng();
    std::string hugePng = png;
    // A PNG opens with 8 signature bytes, a 4-byte chunk length and the 4-byte type IHDR, which
    // puts the width at 16 and the height at 20. The chunk's checksum is left as it was, so the
    // size has to be refused before any checksum error is reported.
    putBe(hugePng, 16, 100000, 4);  // IHDR width
    putBe(hugePng, 20, 100000, 4);  // IHDR height

    std::string jpeg = installedJpeg();
    std::string hugeJpeg = jpeg;
    // The search starts after the two-byte start marker. After FF C0 come two bytes of length and
    // one of precision, so the height is at i + 5 and the width at i + 7; i + 9 < size keeps both
    // writes inside the string.
    for (std::size_t i = 2; i + 9 < hugeJpeg.size(); ++i) {  // the baseline frame header
        if (static_cast<unsigned char>(hugeJpeg[i]) == 0xFF && static_cast<unsigned char>(hugeJpeg[i + 1]) == 0xC0) {
            putBe(hugeJpeg, i + 5, 60000, 2);
            putBe(hugeJpeg, i + 7, 60000, 2);
            break;
        }
    }
    const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
                       "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;  // part of the reason given
    };
    const Case cases[] = {
        {"nothing", "", "not a JPEG or PNG"},
        {"text", "<svg xmlns='http://www.w3.org/2000/svg'/>", "not a JPEG or PNG"},
        {"a GIF", std::string(gif, sizeof gif - 1), "not a JPEG or PNG"},
        {"a PNG signature alone", png.substr(0, 8), "header"},
        {"a PNG of 100000 x 100000", hugePng, "too large"},
        {"a JPEG of 60000 x 60000", hugeJpeg, "too large"},
        {"a JPEG start alone", jpeg.substr(0, 4), "header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_EQ(rt::decodePicture(c.bytes, &why), nullptr);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(PictureTest, RandomTruncatedAndDamagedBytesNeverCrash) {
    std::mt19937 rng(20240611);
    auto randomBytes = [&](std::size_t n) {
        std::string s(n, '\0');
        for (auto& ch : s) ch = static_cast<char>(rng() & 0xff);
        return s;
    };
    const std::string jpeg = installedJpeg();
    const std::string png = twoColourPng();
    ASSERT_NE(rt::decodePicture(jpeg), nullptr);

    for (int i = 0; i < 500; ++i) {
        std::string noise = randomBytes(rng() % 600);
        EXPECT_EQ(rt::decodePicture(noise), nullptr);
        // Three bytes of the JPEG keep its signature; sixteen of the PNG keep signature, chunk
        // length and type, so the noise lands in the width, height and later fields.
        decodesSafely(jpeg.substr(0, 3) + noise);  // right signatures, garbage after
        decodesSafely(png.substr(0, 16) + noise);
    }
    for (const std::string* good : {&jpeg, &png}) {
        // The step grows with the file to cap the work at 150 prefixes: a 3000-byte picture is cut
        // every 21 bytes, which makes 143 prefixes, the empty one included.
        for (std::size_t len = 0; len < good->size(); len += 1 + good->size() / 150) decodesSafely(good->substr(0, len));
        for (int i = 0; i < 300; ++i) {
            std::string damaged = *good;
            // The limit is drawn afresh on each pass, between 1 and 8, so there is at least one
            // hit and at most eight. The mask is 1 to 255, so a hit always changes the byte it
            // lands on.
            for (int k = 0; k < 1 + int(rng() % 8); ++k) damaged[rng() % damaged.size()] ^= static_cast<char>(1 + rng() % 255);
            decodesSafely(damaged);
        }
    }
}

TEST(PictureTest, LargePicturesShrinkWhileDecodingToAtMostTheAskedSize) {
    // A 4096 x 4096 PNG, red on the left half and blue on the right, and the installed JPEG.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4096, 4096);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 2048, 4096);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 2048, 0, 2048, 4096);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string big;
    cairo_surface_write_to_png_stream(s, appendTo, &big);
    cairo_surface_destroy(s);

    struct Case {
        const char* what;
        std::string bytes;
        // A cap of 0 leaves that side alone. The sides shrink independently, so the shape is not
        // kept: 4096 x 4096 with caps 0 and 100 gives 4096 x 100.
        int maxW, maxH, wantW, wantH;
    };
    const std::vector<Case> cases = {
        {"huge PNG", big, 211, 154, 211, 154},
        {"huge PNG, one side capped", big, 0, 100, 4096, 100},
        {"small PNG, cap above its size", twoColourPng(), 211, 154, 40, 30},
        {"JPEG halved", installedJpeg(), 105, 77, 105, 77},
        {"JPEG at its size", installedJpeg(), 211, 154, 211, 154},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        auto bmp = rt::decodePicture(c.bytes, &why, c.maxW, c.maxH);
        ASSERT_TRUE(bmp) << why;
        EXPECT_EQ(bmp->width(), c.wantW);
        EXPECT_EQ(bmp->height(), c.wantH);
    }
    // The means of what falls on each pixel: red left, blue right, a blend where they meet.
    auto bmp = rt::decodePicture(big, nullptr, 211, 154);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->getPixel32(10, 77), 0xFFFF0000u);
    EXPECT_EQ(bmp->getPixel32(200, 77), 0xFF0000FFu);
    // An output column covers 4096 / 211, about 19.4 source columns. Column 105 takes in roughly
    // 2038 to 2058, which straddles the colour change at 2048.
    const std::uint32_t edge = bmp->getPixel32(105, 77);
    EXPECT_GT((edge >> 16) & 0xFF, 0u);
    EXPECT_GT(edge & 0xFF, 0u);
    // Half-transparent blue keeps its colour when shrunk (premultiplied means).
    auto small = rt::decodePicture(twoColourPng(), nullptr, 2, 1);
    ASSERT_TRUE(small);
    // Going from 40 x 30 to 2 x 1 averages a 20 x 30 block of one colour into each pixel, so
    // neither half may bleed into the other.
    EXPECT_EQ(small->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_NEAR(static_cast<int>(small->getPixel32(1, 0) >> 24), 128, 1);
    EXPECT_EQ(small->getPixel32(1, 0) & 0xFFFFFF, 0x0000FFu);  // read back unpremultiplied
}
