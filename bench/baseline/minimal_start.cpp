// The least a start of the game could cost on its libraries: SDL up (no window,
// as headless), one SVG rendered into a 960 x 540 surface, exit. bench_startup
// starts it and the game side by side.
#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: minimal_start FILE.svg\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
    GError* err = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(argv[1], &err);
    if (!handle) {
        if (err) g_error_free(err);
        return 1;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 540);
    cairo_t* cr = cairo_create(s);
    RsvgRectangle viewport{0, 0, 960, 540};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
    if (err) g_error_free(err);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    g_object_unref(handle);
    SDL_Quit();
    return ok ? 0 : 1;
}
