#include "runtime/io/Picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <optional>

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
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size() || len < 7) return std::nullopt;
            return Size{be16(u + i + 7), be16(u + i + 5)};
        }
        i += 2 + len;
    }
    return std::nullopt;
}

void fail(std::string* error, const std::string& why) {
    if (error) *error = why;
}

struct PngReader {
    std::string_view bytes;
    std::size_t at = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;  // truncated: stop decoding
    std::memcpy(data, r->bytes.data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// PNGs go through cairo's reader, which stops at the end of the data: SDL2_image's
// PNG reader ignores short reads, so a cut-off file can keep it reading forever.
std::shared_ptr<BitmapData> decodePng(std::string_view bytes, std::string* error) {
    PngReader reader{bytes};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(readPng, &reader);
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        fail(error, std::string("cannot decode the picture: ") + cairo_status_to_string(cairo_surface_status(png)));
        cairo_surface_destroy(png);
        return nullptr;
    }
    const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        cairo_surface_destroy(png);
        fail(error, "picture of an unexpected size");
        return nullptr;
    }
    auto out = std::make_shared<BitmapData>(w, h, true);
    cairo_t* cr = cairo_create(out->surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    cairo_surface_flush(out->surface());
    return out;
}

}  // namespace

std::shared_ptr<BitmapData> decodePicture(std::string_view bytes, std::string* error) {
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

    if (*kind == Kind::Png) return decodePng(bytes, error);

    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        fail(error, SDL_GetError());
        return nullptr;
    }
    SDL_Surface* decoded = IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) {
        fail(error, std::string("cannot decode the picture: ") + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!argb) {
        fail(error, std::string("cannot convert the picture: ") + SDL_GetError());
        return nullptr;
    }
    if (argb->w <= 0 || argb->h <= 0 || argb->w > kMaxPictureSide || argb->h > kMaxPictureSide) {
        SDL_FreeSurface(argb);
        fail(error, "picture of an unexpected size");
        return nullptr;
    }

    auto out = std::make_shared<BitmapData>(argb->w, argb->h, true);
    cairo_surface_t* s = out->surface();
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    const int dstStride = cairo_image_surface_get_stride(s);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(dst + y * dstStride);
        for (int x = 0; x < argb->w; ++x) {
            const std::uint32_t v = from[x];
            const std::uint32_t a = v >> 24;
            // cairo keeps colours premultiplied by their alpha.
            auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            to[x] = a == 255 ? v : (a << 24) | (pm((v >> 16) & 255) << 16) | (pm((v >> 8) & 255) << 8) | pm(v & 255);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    cairo_surface_mark_dirty(s);
    return out;
}

}  // namespace rt
