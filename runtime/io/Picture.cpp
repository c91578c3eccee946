/*
 * Turns PNG or JPEG bytes into a premultiplied ARGB bitmap, shrinking on the way where a smaller
 * size is asked for. decodePicture recognises the format by its leading bytes, reads the announced
 * size from the header, and refuses oversized pictures before a decoder is set up. A DecodeState
 * on the heap then carries the input, the row buffer, the error text and the result. Both decoders
 * hand their RGBA rows, top to bottom, to a Shrinker, whose finish() gives the bitmap. Library
 * errors come back by longjmp to the decoding function, which cleans up and leaves the result
 * null.
 */
#include "runtime/io/Picture.h"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <jpeglib.h>

#include "runtime/display/Bitmap.h"

namespace rt {

namespace {

enum class Kind { Png, Jpeg };

struct Size {
    std::uint32_t w = 0, h = 0;
};

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t be16(const unsigned char* p) { return (std::uint32_t(p[0]) << 8) | p[1]; }

std::optional<Kind> sniff(std::string_view b) {
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= 8 && std::memcmp(b.data(), png, 8) == 0) return Kind::Png;
    const auto* u = reinterpret_cast<const unsigned char*>(b.data());
    if (b.size() >= 3 && u[0] == 0xFF && u[1] == 0xD8 && u[2] == 0xFF) return Kind::Jpeg;
    return std::nullopt;
}

// The size a PNG announces in its header chunk.
std::optional<Size> pngSize(std::string_view b) {
    // The signature takes 8 bytes, the chunk length 4 and the chunk type 4, so the width lies at
    // 16 and the height at 20; both end within the 24 bytes demanded here.
    if (b.size() < 24) return std::nullopt;
    const auto* u = reinterpret_cast<const unsigned char*>(b.data());
    if (std::memcmp(u + 12, "IHDR", 4) != 0) return std::nullopt;
    return Size{be32(u + 16), be32(u + 20)};
}

// The size a JPEG announces in its first start-of-frame segment.
std::optional<Size> jpegSize(std::string_view b) {
    const auto* u = reinterpret_cast<const unsigned char*>(b.data());
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (u[i] != 0xFF) return std::nullopt;
        const unsigned char marker = u[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end, or scan data before any frame
        const std::uint32_t len = be16(u + i + 2);
        if (len < 2) return std::nullopt;
        // 0xC4, 0xC8 and 0xCC lie inside the range of frame markers but do not start a frame, so
        // they are stepped over by their length like other segments.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size() || len < 7) return std::nullopt;
            return Size{be16(u + i + 7), be16(u + i + 5)};
        }
        // The length counts its own two bytes but not the marker: FF E0 00 10 gives len 16 and
        // moves i by 18 to the next marker.
        i += 2 + len;
    }
    return std::nullopt;
}

void fail(std::string* error, const std::string& why) {
    if (error) *error = why;
}


// Shrinks rows of straight RGBA pixels, as they are decoded, into a premultiplied
// ARGB bitmap of at most the asked size: each target pixel is the mean of the
// source pixels that fall on it. Only one row of sums is held, never the picture.
class Shrinker {
public:
    // Needs 0 < dw <= sw and 0 < dh <= sh. With more target than source columns some cols_ entry
    // would stay 0 and emit() would divide by it; both decoders cap the target with std::min.
    Shrinker(int sw, int sh, int dw, int dh)
        : sw_(sw), sh_(sh), dw_(dw), dh_(dh), sums_(static_cast<std::size_t>(dw) * 4), dxOf_(sw), cols_(dw) {
        for (int x = 0; x < sw; ++x) {
            // Five source columns on two target ones give 0, 0, 0, 1, 1, so cols_ becomes 3 and 2.
            dxOf_[x] = static_cast<int>(static_cast<std::int64_t>(x) * dw / sw);
            ++cols_[dxOf_[x]];
        }
        out = std::make_shared<BitmapData>(dw, dh, true);
        cairo_surface_flush(out->surface());
        data_ = cairo_image_surface_get_data(out->surface());
        stride_ = cairo_image_surface_get_stride(out->surface());
    }
    // Rows must come in rising order of sy: a change of target row writes out the sums gathered so
    // far, and a target row returned to later would be overwritten.
    void addRow(int sy, const unsigned char* rgba) {
        const int dy = static_cast<int>(static_cast<std::int64_t>(sy) * dh_ / sh_);
        if (dy != dy_) emit();
        dy_ = dy;
        for (int x = 0; x < sw_; ++x) {
            const unsigned char* p = rgba + 4 * x;
            const std::uint32_t a = p[3];
            std::uint64_t* s = &sums_[4 * static_cast<std::size_t>(dxOf_[x])];
            // Colour is weighted by alpha before summing, so fully transparent pixels add no tint
            // to the mean. A value of 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            s[0] += (p[0] * a + 127) / 255;
            s[1] += (p[1] * a + 127) / 255;
            s[2] += (p[2] * a + 127) / 255;
            s[3] += a;
        }
        ++rows_;
    }
    std::shared_ptr<BitmapData> finish() {
        emit();
        cairo_surface_mark_dirty(out->surface());
        return out;
    }
    std::shared_ptr<BitmapData> out;

private:
    void emit() {
        if (rows_ == 0) return;
        auto* to = reinterpret_cast<std::uint32_t*>(data_ + static_cast<std::size_t>(dy_) * stride_);
        for (int dx = 0; dx < dw_; ++dx) {
            // n counts the source pixels under this target pixel, and mean() rounds to nearest: a
            // sum of 5 over 2 pixels gives 3. No colour sum exceeds the alpha sum, so the result
            // stays valid premultiplied ARGB.
            const std::uint64_t n = static_cast<std::uint64_t>(cols_[dx]) * rows_;
            std::uint64_t* s = &sums_[4 * static_cast<std::size_t>(dx)];
            auto mean = [n](std::uint64_t v) { return static_cast<std::uint32_t>((v + n / 2) / n); };
            to[dx] = (mean(s[3]) << 24) | (mean(s[0]) << 16) | (mean(s[1]) << 8) | mean(s[2]);
            s[0] = s[1] = s[2] = s[3] = 0;
        }
        rows_ = 0;
    }
    int sw_, sh_, dw_, dh_;
    std::vector<std::uint64_t> sums_;
    std::vector<int> dxOf_, cols_;
    int dy_ = 0, rows_ = 0;
    unsigned char* data_ = nullptr;
    int stride_ = 0;
};

// What a decoder keeps on the heap, so that a jump out of the C library on a
// decoding error leaves nothing behind on the stack that needs its destructor.
struct DecodeState {
    std::string_view bytes;
    std::size_t at = 0;
    std::string error;
    std::vector<unsigned char> row;
    std::vector<unsigned char> image;  // interlaced PNGs only, small ones
    std::unique_ptr<Shrinker> shrink;
    std::shared_ptr<BitmapData> result;
};

struct PngJump {
    DecodeState* state;
    std::jmp_buf jump;
};

void pngError(png_structp png, png_const_charp msg) {
    auto* j = static_cast<PngJump*>(png_get_error_ptr(png));
    j->state->error = msg ? msg : "damaged picture";
    // libpng does not expect its error handler to return, so the text is stored first and control
    // goes back to the setjmp in decodePngInto.
    std::longjmp(j->jump, 1);
}
void pngWarning(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep data, png_size_t length) {
    auto* st = static_cast<DecodeState*>(png_get_io_ptr(png));
    if (st->bytes.size() - st->at < length) png_error(png, "the picture ends early");
    std::memcpy(data, st->bytes.data() + st->at, length);
    st->at += length;
}

// Each side is capped on its own, so proportions may change: 1000 x 100 with caps of 200 and 200
// becomes 200 x 100. A cap of 0 or less means no limit.
int targetSide(int side, int cap) { return cap > 0 ? std::min(side, cap) : side; }

void decodePngInto(DecodeState& st, int maxW, int maxH) {
    auto jump = std::make_unique<PngJump>();
    jump->state = &st;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, jump.get(), pngError, pngWarning);
    if (!png) {
        st.error = "out of memory";
        return;
    }
    png_infop info = png_create_info_struct(png);
    // Errors raised further down arrive here a second time through longjmp. png and info are not
    // changed between this point and such an error, so both can still be used for the clean-up.
    if (!info || setjmp(jump->jump)) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        st.shrink.reset();
        return;
    }
    png_set_read_fn(png, &st, pngRead);
    png_read_info(png, info);
    const int w = static_cast<int>(png_get_image_width(png, info));
    const int h = static_cast<int>(png_get_image_height(png, info));
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) png_error(png, "picture of an unexpected size");
    // These steps bring palette, grey, low-depth and 16-bit pictures to 8-bit RGBA, with alpha
    // 0xFF where the file has none. They have to be requested before png_read_update_info, which
    // recomputes the row size checked below.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) png_error(png, "unexpected pixel layout");
    const int dw = targetSide(w, maxW), dh = targetSide(h, maxH);
    if (interlaced && (dw != w || dh != h)) png_error(png, "interlaced picture larger than it is drawn");
    st.shrink = std::make_unique<Shrinker>(w, h, dw, dh);
    if (interlaced) {
        // A pass fills in only some of the pixels, so rows are complete only after the last one
        // and the whole picture has to be held: 4096 x 4096 takes 64 MiB.
        st.image.assign(static_cast<std::size_t>(w) * h * 4, 0);
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < h; ++y) png_read_row(png, st.image.data() + static_cast<std::size_t>(y) * w * 4, nullptr);
        for (int y = 0; y < h; ++y) st.shrink->addRow(y, st.image.data() + static_cast<std::size_t>(y) * w * 4);
    } else {
        st.row.assign(static_cast<std::size_t>(w) * 4, 0);
        for (int y = 0; y < h; ++y) {
            png_read_row(png, st.row.data(), nullptr);
            st.shrink->addRow(y, st.row.data());
        }
    }
    st.result = st.shrink->finish();
    st.shrink.reset();
    png_destroy_read_struct(&png, &info, nullptr);
}

struct JpegJump {
    // Must stay the first member: jpegError casts the library's pointer to pub back to the whole
    // JpegJump.
    jpeg_error_mgr pub;
    DecodeState* state;
    std::jmp_buf jump;
};

void jpegError(j_common_ptr cinfo) {
    auto* j = reinterpret_cast<JpegJump*>(cinfo->err);
    char msg[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, msg);
    j->state->error = msg;
    std::longjmp(j->jump, 1);
}
void jpegMessage(j_common_ptr) {}

void decodeJpegInto(DecodeState& st, int maxW, int maxH) {
    auto cinfo = std::make_unique<jpeg_decompress_struct>();
    auto err = std::make_unique<JpegJump>();
    cinfo->err = jpeg_std_error(&err->pub);
    err->pub.error_exit = jpegError;
    err->pub.output_message = jpegMessage;
    err->state = &st;
    // Comes before jpeg_create_decompress because that call can fail too. make_unique zeroed the
    // struct, so destroying it then finds no memory manager and does nothing.
    if (setjmp(err->jump)) {
        jpeg_destroy_decompress(cinfo.get());
        st.shrink.reset();
        return;
    }
    jpeg_create_decompress(cinfo.get());
    jpeg_mem_src(cinfo.get(), reinterpret_cast<const unsigned char*>(st.bytes.data()),
                 static_cast<unsigned long>(st.bytes.size()));
    jpeg_read_header(cinfo.get(), TRUE);
    const int w = static_cast<int>(cinfo->image_width), h = static_cast<int>(cinfo->image_height);
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        st.error = "picture of an unexpected size";
        jpeg_destroy_decompress(cinfo.get());
        return;
    }
    if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK) {
        st.error = "CMYK pictures are not supported";
        jpeg_destroy_decompress(cinfo.get());
        return;
    }
    // The decoder itself shrinks by 2, 4 or 8 as far as the result stays at least as
    // large as asked; the rest is done row by row.
    const int wantW = targetSide(w, maxW), wantH = targetSide(h, maxH);
    unsigned denom = 1;
    // For 1000 x 800 with both caps at 200, 8 gives 125 columns, too few; 4 gives 250 x 200 and is
    // taken, leaving the Shrinker to go from 250 to 200 columns. Sizes round up as the library's
    // do.
    for (unsigned d : {8u, 4u, 2u}) {
        if ((w + d - 1) / d >= static_cast<unsigned>(wantW) && (h + d - 1) / d >= static_cast<unsigned>(wantH)) {
            denom = d;
            break;
        }
    }
    cinfo->scale_num = 1;
    cinfo->scale_denom = denom;
    cinfo->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(cinfo.get());
    const int ow = static_cast<int>(cinfo->output_width), oh = static_cast<int>(cinfo->output_height);
    st.shrink = std::make_unique<Shrinker>(ow, oh, std::min(ow, wantW), std::min(oh, wantH));
    st.row.assign(static_cast<std::size_t>(ow) * 4, 0);
    while (cinfo->output_scanline < cinfo->output_height) {
        const int y = static_cast<int>(cinfo->output_scanline);
        unsigned char* rows[1] = {st.row.data()};
        jpeg_read_scanlines(cinfo.get(), rows, 1);
        st.shrink->addRow(y, st.row.data());
    }
    // Can still raise an error, so the result is set only afterwards.
    jpeg_finish_decompress(cinfo.get());
    st.result = st.shrink->finish();
    st.shrink.reset();
    jpeg_destroy_decompress(cinfo.get());
}

}  // namespace

std::shared_ptr<BitmapData> decodePicture(std::string_view bytes, std::string* error, int maxWidth, int maxHeight) {
    const std::optional<Kind> kind = sniff(bytes);
    if (!kind) {
        fail(error, "not a JPEG or PNG picture");
        return nullptr;
    }
    const std::optional<Size> size = *kind == Kind::Png ? pngSize(bytes) : jpegSize(bytes);
    if (!size || size->w == 0 || size->h == 0) {
        fail(error, "damaged picture header");
        return nullptr;
    }
    if (size->w > kMaxPictureSide || size->h > kMaxPictureSide) {
        fail(error, "picture too large (" + std::to_string(size->w) + " x " + std::to_string(size->h) + ")");
        return nullptr;
    }
    auto st = std::make_unique<DecodeState>();
    st->bytes = bytes;
    if (*kind == Kind::Png) decodePngInto(*st, maxWidth, maxHeight);
    else decodeJpegInto(*st, maxWidth, maxHeight);
    // A null result is the one sign of failure; the error text may be empty, as when
    // png_create_info_struct gives null.
    if (!st->result) {
        fail(error, "cannot decode the picture: " + (st->error.empty() ? std::string("damaged data") : st->error));
        return nullptr;
    }
    return st->result;
}

}  // namespace rt
