#include "backends/sdl/SdlWindow.h"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "backends/sdl/SdlDevice.h"
#include "runtime/display/Stage.h"

namespace sdlb {

namespace {

constexpr double kFrame = 1.0 / 60.0;  // seconds per frame while something moves
constexpr double kIdleWait = 0.1;      // longest sleep while nothing is due
constexpr int kIconSize = 64;

// The application icon, rasterised from its SVG; nullptr if it cannot be read.
SDL_Surface* loadIcon(const std::string& path) {
    if (path.empty()) return nullptr;
    GError* err = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &err);
    if (!handle) {
        if (err) g_error_free(err);
        return nullptr;
    }
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kIconSize, kIconSize);
    cairo_t* cr = cairo_create(img);
    RsvgRectangle viewport{0, 0, double(kIconSize), double(kIconSize)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
    if (err) g_error_free(err);
    cairo_destroy(cr);
    cairo_surface_flush(img);
    g_object_unref(handle);

    SDL_Surface* icon = nullptr;
    if (ok && cairo_surface_status(img) == CAIRO_STATUS_SUCCESS)
        icon = SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon) {
        // cairo keeps premultiplied alpha; the window manager expects straight alpha.
        const unsigned char* src = cairo_image_surface_get_data(img);
        int srcStride = cairo_image_surface_get_stride(img);
        SDL_LockSurface(icon);
        for (int y = 0; y < kIconSize; ++y) {
            auto* in = reinterpret_cast<const Uint32*>(src + y * srcStride);
            auto* out = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(icon->pixels) + y * icon->pitch);
            for (int x = 0; x < kIconSize; ++x) {
                Uint32 p = in[x];
                Uint32 a = p >> 24;
                if (a == 0) {
                    out[x] = 0;
                    continue;
                }
                auto un = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
                out[x] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
            }
        }
        SDL_UnlockSurface(icon);
    }
    cairo_surface_destroy(img);
    return icon;
}

}  // namespace

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    cairo_surface_t* surface = nullptr;
    SdlDevice device;
    int maxTextureW = 0, maxTextureH = 0;

    // Layout in drawable pixels: the canvas rectangle inside the bars.
    int drawW = 0, drawH = 0;
    SDL_Rect canvas{0, 0, 0, 0};
    double scale = 0;  // output pixels per canvas unit

    bool layoutDirty = true;  // the window's size or display changed
    bool redraw = true;       // render the stage even if it did not change
    bool present = true;      // copy the texture to the window again
    bool active = true;       // the application has the focus
    bool keepsPicture = false;  // the renderer keeps the window's pixels between presents
    std::vector<SDL_Rect> changedRects;  // canvas pixels changed since the last present

    // The pointer that owns the stage's press: the mouse or one finger.
    enum class Owner { None, Mouse, Finger } owner = Owner::None;
    SDL_FingerID finger = 0;
    bool pressSent = false;
    WindowPlacement normal;     // the last size and place as a normal window   // a press of the owner reached the stage

    ~Impl() {
        if (texture) SDL_DestroyTexture(texture);
        if (surface) cairo_surface_destroy(surface);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        // Audio may still be open elsewhere: leave the rest of the library alone.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void setActive(bool on) {
        if (on == active) return;
        active = on;
        if (on)
            device.activate();
        else
            device.deactivate();
    }

    void dropCanvas() {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        if (surface) cairo_surface_destroy(surface);
        surface = nullptr;
    }

    // Fits the canvas into the drawable area; new surface and texture when the scale changed.
    void layout(rt::Stage& stage) {
        layoutDirty = false;
        int dw = 0, dh = 0;
        if (SDL_GetRendererOutputSize(renderer, &dw, &dh) != 0 || dw <= 0 || dh <= 0) return;
        double s = std::min(dw / rt::Stage::kWidth, dh / rt::Stage::kHeight);
        if (maxTextureW > 0) s = std::min(s, maxTextureW / rt::Stage::kWidth);
        if (maxTextureH > 0) s = std::min(s, maxTextureH / rt::Stage::kHeight);
        int tw = std::max(1, int(std::lround(rt::Stage::kWidth * s)));
        int th = std::max(1, int(std::lround(rt::Stage::kHeight * s)));
        drawW = dw;
        drawH = dh;
        canvas = {(dw - tw) / 2, (dh - th) / 2, tw, th};
        present = true;
        if (texture && s == scale) return;

        dropCanvas();
        scale = s;
        stage.setOutputScale(s);
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            dropCanvas();
            return;
        }
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, tw, th);
        if (!texture) {
            dropCanvas();
            return;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        redraw = true;
    }

    // Window point (in points, as mouse events give them) -> drawable pixel.
    void pointToPixel(double& x, double& y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            x *= double(drawW) / ww;
            y *= double(drawH) / wh;
        }
    }

    // Drawable pixel -> canvas units; true when the point lies on the canvas.
    bool pixelToCanvas(double px, double py, double& cx, double& cy) const {
        if (canvas.w <= 0 || canvas.h <= 0) {
            cx = cy = 0;
            return false;
        }
        cx = (px - canvas.x) * rt::Stage::kWidth / canvas.w;
        cy = (py - canvas.y) * rt::Stage::kHeight / canvas.h;
        bool inside = cx >= 0 && cy >= 0 && cx < rt::Stage::kWidth && cy < rt::Stage::kHeight;
        cx = std::clamp(cx, 0.0, rt::Stage::kWidth);
        cy = std::clamp(cy, 0.0, rt::Stage::kHeight);
        return inside;
    }

    void down(rt::Stage& stage, Owner who, double px, double py) {
        double cx, cy;
        bool inside = pixelToCanvas(px, py, cx, cy);
        owner = who;
        pressSent = inside;  // a press on the bars is no press
        if (inside) stage.pointerDown(cx, cy);
    }
    void move(rt::Stage& stage, double px, double py) {
        double cx, cy;
        pixelToCanvas(px, py, cx, cy);
        stage.pointerMove(cx, cy);
    }
    void up(rt::Stage& stage, double px, double py) {
        double cx, cy;
        pixelToCanvas(px, py, cx, cy);
        bool sent = pressSent;
        owner = Owner::None;
        pressSent = false;
        if (sent) stage.pointerUp(cx, cy);
    }

    // Keeps the window's size and place while it is a normal window.
    void noteNormalPlacement() {
        if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
        SDL_GetWindowPosition(window, &normal.x, &normal.y);
        SDL_GetWindowSize(window, &normal.w, &normal.h);
    }

    void toggleFullscreen() {
        bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        if (!full) noteNormalPlacement();
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        layoutDirty = true;
    }

    // Returns false when the program should end.
    bool handle(const SDL_Event& e, rt::Stage& stage) {
        switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                layoutDirty = true;
                noteNormalPlacement();
                break;
            case SDL_WINDOWEVENT_MOVED:
                noteNormalPlacement();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
                present = true;
                break;
            case SDL_WINDOWEVENT_LEAVE:
                stage.pointerLeave();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                setActive(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                setActive(true);
                break;
            default:
                break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
            redraw = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            dropCanvas();
            layoutDirty = true;
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;  // one step per key press, however long it is held
            if (e.key.keysym.sym == SDLK_F11) toggleFullscreen();
            else if (e.key.keysym.sym == SDLK_ESCAPE) stage.keyDown("Escape");
            else if (e.key.keysym.sym == SDLK_AC_BACK) stage.keyDown("AndroidBack");
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (owner == Owner::None) {
                double x = e.button.x, y = e.button.y;
                pointToPixel(x, y);
                down(stage, Owner::Mouse, x, y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (owner == Owner::Mouse) {
                double x = e.button.x, y = e.button.y;
                pointToPixel(x, y);
                up(stage, x, y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || owner == Owner::Finger) break;
            {
                double x = e.motion.x, y = e.motion.y;
                pointToPixel(x, y);
                move(stage, x, y);
            }
            break;
        case SDL_FINGERDOWN:
            if (owner == Owner::None) {
                finger = e.tfinger.fingerId;
                down(stage, Owner::Finger, e.tfinger.x * drawW, e.tfinger.y * drawH);
            }
            break;
        case SDL_FINGERMOTION:
            if (owner == Owner::Finger && e.tfinger.fingerId == finger)
                move(stage, e.tfinger.x * drawW, e.tfinger.y * drawH);
            break;
        case SDL_FINGERUP:
            if (owner == Owner::Finger && e.tfinger.fingerId == finger)
                up(stage, e.tfinger.x * drawW, e.tfinger.y * drawH);
            break;
        default:
            break;
        }
        return true;
    }

    // Renders the stage if it changed and presents; true if a frame was presented.
    bool frame(rt::Stage& stage) {
        if (layoutDirty) layout(stage);
        if (!texture) return false;
        bool partial = false;
        if (redraw || stage.needsRender()) {
            bool changed = stage.renderTo(surface, redraw);
            redraw = false;
            if (changed) {
                // Only the composed boxes go to the texture and, when the window keeps
                // its picture, to the window.
                const unsigned char* data = cairo_image_surface_get_data(surface);
                const int stride = cairo_image_surface_get_stride(surface);
                changedRects.clear();
                for (const rt::PixelRect& r : stage.lastDamage()) {
                    SDL_Rect rect{r.x, r.y, r.w, r.h};
                    SDL_UpdateTexture(texture, &rect, data + std::size_t(r.y) * stride + std::size_t(r.x) * 4, stride);
                    changedRects.push_back(rect);
                }
                partial = !present && keepsPicture && !stage.lastWasFull();
                present = true;
            }
        }
        if (!present) return false;
        present = false;
        if (partial) {
            for (const SDL_Rect& r : changedRects) {
                SDL_Rect to{canvas.x + r.x, canvas.y + r.y, r.w, r.h};
                SDL_RenderCopy(renderer, texture, &r, &to);
            }
        } else {
            SDL_SetRenderDrawColor(renderer, (rt::Stage::kClearColor >> 16) & 255, (rt::Stage::kClearColor >> 8) & 255,
                                   rt::Stage::kClearColor & 255, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, &canvas);
        }
        SDL_RenderPresent(renderer);
        return true;
    }
};

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
    // The screen saver follows the desktop's setting until the game asks to keep awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A windowed game should not turn the desktop's compositor off.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The frame is composed on the CPU; the window only shows one finished picture,
    // which needs no graphics driver (that alone can take over 100 MB). SDL_RENDER_DRIVER
    // in the environment still chooses another renderer.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window (no display?): ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that draw nowhere; that is no window,
    // unless someone asked for such a driver on purpose.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (!asked || !*asked) && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "cannot open a window: no display (is DISPLAY or WAYLAND_DISPLAY set?)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();

    int w = int(rt::Stage::kWidth), h = int(rt::Stage::kHeight);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Leave room for the title bar when the desktop is small.
        double fit = std::min({1.0, usable.w / double(w), (usable.h - 40) / double(h)});
        if (fit < 1.0 && fit > 0) {
            w = std::max(1, int(w * fit));
            h = std::max(1, int(h * fit));
        }
    }
    const int minW = int(rt::Stage::kWidth) / 4, minH = int(rt::Stage::kHeight) / 4;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    bool full = options.fullscreen;
    if (options.placement) {
        std::vector<ScreenRect> screens;
        for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
            SDL_Rect r{};
            if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) screens.push_back({r.x, r.y, r.w, r.h});
        }
        WindowPlacement p = fitToScreens(*options.placement, screens, minW, minH);
        x = p.x, y = p.y, w = p.w, h = p.h;
        full = full || p.fullscreen;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (full) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(impl->window, minW, minH);
    // Until the window is moved or resized as a normal window, it would come back as asked.
    impl->normal = {x, y, w, h, false};
    if (SDL_Rect r{}; x == int(SDL_WINDOWPOS_CENTERED) && SDL_GetDisplayUsableBounds(0, &r) == 0) {
        impl->normal.x = r.x + (r.w - w) / 2;
        impl->normal.y = r.y + (r.h - h) / 2;
    }
    impl->noteNormalPlacement();
    if (SDL_Surface* icon = loadIcon(options.iconSvg)) {
        SDL_SetWindowIcon(impl->window, icon);
        SDL_FreeSurface(icon);
    }

    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl->renderer, &info) == 0) {
        impl->maxTextureW = info.max_texture_width;
        impl->maxTextureH = info.max_texture_height;
        // The software renderer draws into the window's own surface, which keeps
        // what was shown; others may hand back any old buffer after a present.
        impl->keepsPicture = info.name && SDL_strcmp(info.name, "software") == 0;
    }
    impl->device.setWindow(impl->window);
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlWindow::~SdlWindow() = default;

rt::Device& SdlWindow::device() { return impl_->device; }

WindowPlacement SdlWindow::placement() const {
    WindowPlacement p = impl_->normal;
    p.fullscreen = (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
    return p;
}

int SdlWindow::run(rt::Stage& stage, const std::function<void(double)>& tick,
                   const std::function<double()>& nextDue) {
    Impl& w = *impl_;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    auto clock = [&] { return double(SDL_GetPerformanceCounter() - start) / freq; };

    w.layoutDirty = true;
    w.redraw = true;
    for (;;) {
        const double frameStart = clock();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (!w.handle(e, stage)) return 0;

        if (tick) tick(clock());
        const bool rendered = w.frame(stage);

        const double due = nextDue ? nextDue() : -1;
        const double now = clock();
        if (rendered) {
            // With vsync the present already waited for the display; otherwise keep to ~60 fps.
            // Input arriving meanwhile waits in the queue for the next frame.
            double rest = frameStart + kFrame - now;
            if (rest > 0.001) SDL_Delay(Uint32(rest * 1000));
        } else {
            double wait = (due >= 0 && due < kFrame) ? std::max(due, frameStart + kFrame - now)
                                                     : (due < 0 ? kIdleWait : std::min(due, kIdleWait));
            int ms = int(std::ceil(wait * 1000));
            if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
        }
    }
}

}  // namespace sdlb
