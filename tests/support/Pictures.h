#pragma once
#include <cairo.h>

#include <string>

namespace testing_support {

// A square PNG of side x side pixels in two flat colours: tiny as a file (a few
// dozen KB at 4096), large once decoded (64 MB at 4096).
inline std::string flatPng(int side) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.2, 0.3, 0.5);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.9, 0.7, 0.3);
    cairo_rectangle(cr, side / 4.0, side / 4.0, side / 2.0, side / 2.0);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(s);
    return out;
}

}  // namespace testing_support
