/*
 * Plays sounds through SDL_mixer, converting their samples to the device's format once and keeping
 * the result for later starts. play() takes a free mixer channel and starts the converted chunk
 * there; for a long sound not rendered yet it loops silence while a worker renders, and the worker
 * then swaps in the samples. One mutex guards what play(), the channel handles and the workers
 * share. A generation number per channel ties handles and waiting starts to their own start, so a
 * late call does not touch a newer sound.
 */
#include "backends/sdl/SdlSoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace rt {

namespace {

// Sounds longer than this that are not rendered yet are rendered on a worker thread, so
// starting the music never holds up the event thread; their channel is kept (silent)
// until the samples are ready.
constexpr double kRenderAsyncAboveMs = 3000.0;

// A start made before its samples were ready; it counts only while generation still equals that of
// channel ch.
struct Start {
    int ch = 0;
    unsigned generation = 0;
    int loops = 0;
    double offsetMs = 0;
};

// A sound converted to the device's format, and the mixer chunks cut from it.
struct Converted {
    std::shared_ptr<const Sound> sound;  // keeps the key alive
    bool ready = false;
    Uint8* buf = nullptr;  // SDL_malloc'd, owned here
    int len = 0;
    Mix_Chunk* full = nullptr;
    std::map<int, Mix_Chunk*> fromOffset;  // byte offset -> chunk sharing buf
    std::vector<Start> waiting;            // starts made while rendering
};

}  // namespace

struct SdlSoundPlayer::Impl {
    bool sdlAudio = false;
    bool open = false;
    std::string error;
    int frequency = 0;
    Uint16 format = 0;
    int outChannels = 0;
    int frameBytes = 0;

    std::mutex mutex;  // guards everything below against the render workers
    // Raised at each start and each stop of a channel: a handle made at 5 is stale once either
    // makes it 6.
    std::array<unsigned, kChannels> generation{};
    // Atomic because the audio thread reads it in gainEffect() without the mutex.
    std::array<std::atomic<float>, kChannels> gain{};
    std::map<const Sound*, Converted> chunks;
    // Mix_QuickLoad_RAW() does not copy, so this buffer has to outlive silence and keep its size.
    std::vector<Uint8> silenceBuf;
    Mix_Chunk* silence = nullptr;
    std::vector<std::thread> workers;

    Impl() {
        for (auto& g : gain) g.store(1.0f);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no audio: ") + SDL_GetError();
            return;
        }
        sdlAudio = true;
        if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
            error = std::string("no audio device: ") + Mix_GetError();
            return;
        }
        if (Mix_QuerySpec(&frequency, &format, &outChannels) == 0 || outChannels <= 0) {
            error = "audio device reports no format";
            Mix_CloseAudio();
            return;
        }
        // Bytes for one sample on all output channels: 16-bit stereo gives 16 / 8 * 2 = 4.
        frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * outChannels;
        Mix_AllocateChannels(kChannels);
        silenceBuf.assign(static_cast<size_t>(frameBytes) * 1024, 0);
        silence = Mix_QuickLoad_RAW(silenceBuf.data(), static_cast<Uint32>(silenceBuf.size()));
        open = silence != nullptr;
        if (!open) {
            error = std::string("cannot make a mixer chunk: ") + Mix_GetError();
            Mix_CloseAudio();
        }
    }

    ~Impl() {
        // Workers use the mutex, chunks and the mixer, so they have to end before anything is
        // freed; a render in progress holds this up.
        for (std::thread& t : workers) t.join();
        if (open) {
            Mix_HaltChannel(-1);
            for (auto& [key, c] : chunks) {
                for (auto& [off, chunk] : c.fromOffset) Mix_FreeChunk(chunk);
                if (c.full) Mix_FreeChunk(c.full);
                // The chunks only borrow buf and Mix_FreeChunk() leaves it alone, so it is freed
                // here, after them.
                SDL_free(c.buf);
            }
            Mix_FreeChunk(silence);
            Mix_CloseAudio();
        }
        if (sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Mono float PCM to the device's format; false when SDL cannot convert.
    bool convertPcm(const std::vector<float>& pcm, Converted& c) const {
        // Uses only members fixed by the constructor, so a worker can call this without the mutex.
        // On success c owns the buffer; on failure the buffer is freed and c unchanged.
        if (pcm.empty()) return false;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, Sound::kSampleRate, format, static_cast<Uint8>(outChannels),
                              frequency) < 0)
            return false;
        cvt.len = static_cast<int>(pcm.size() * sizeof(float));
        // The conversion works in place and can grow the data, so room is made for len_mult times
        // the input.
        cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(cvt.len) * std::max(1, cvt.len_mult)));
        if (!cvt.buf) return false;
        std::memcpy(cvt.buf, pcm.data(), static_cast<size_t>(cvt.len));
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            SDL_free(cvt.buf);
            return false;
        }
        int len = cvt.needed ? cvt.len_cvt : cvt.len;
        // Cuts to whole frames: with 4-byte frames 4410 bytes become 4408.
        len -= len % frameBytes;
        Mix_Chunk* full = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(len));
        if (!full) {
            SDL_free(cvt.buf);
            return false;
        }
        c.buf = cvt.buf;
        c.len = len;
        c.full = full;
        c.ready = true;
        return true;
    }

    // Returns a chunk that starts at offsetMs and shares buf. At 44100 Hz with 4-byte frames, 500
    // ms is frame 22050, byte 88200. Offsets past the end land on the last frame; zero, negative
    // or NaN gives the full chunk. c must be ready and the mutex held.
    Mix_Chunk* chunkFrom(Converted& c, double offsetMs) {
        if (!(offsetMs > 0)) return c.full;
        long frames = std::lround(offsetMs * frequency / 1000.0);
        const long maxFrames = c.len / frameBytes - 1;
        frames = std::clamp(frames, 0L, std::max(0L, maxFrames));
        const int bytes = static_cast<int>(frames) * frameBytes;
        if (bytes == 0) return c.full;
        if (auto it = c.fromOffset.find(bytes); it != c.fromOffset.end()) return it->second;
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(c.buf + bytes, static_cast<Uint32>(c.len - bytes));
        if (chunk) c.fromOffset.emplace(bytes, chunk);
        return chunk;
    }

    // Mixer effect: amplify one channel by its gain, clipping at full scale.
    static void gainEffect(int, void* stream, int len, void* udata) {
        // Runs on the audio thread and takes no mutex: its holders call mixer functions that wait
        // for this thread, so waiting here could deadlock.
        const float g = static_cast<std::atomic<float>*>(udata)->load(std::memory_order_relaxed);
        if (g == 1.0f) return;
        auto* s = static_cast<Sint16*>(stream);
        const int n = len / static_cast<int>(sizeof(Sint16));
        for (int i = 0; i < n; ++i) {
            const float v = s[i] * g;
            s[i] = static_cast<Sint16>(std::clamp(v, -32768.0f, 32767.0f));
        }
    }

    // Mix_Volume() ends at MIX_MAX_VOLUME (128), so louder values use the gain stage: 0.5 sets 64,
    // 1.5 sets 128 with a gain of 1.5. gainEffect() handles only 16-bit samples, so in other
    // formats the volume stops at 1.
    void applyVolume(int ch, double volume) {
        const double v = std::max(0.0, volume);
        if (v <= 1.0 || format != AUDIO_S16SYS) {
            gain[ch].store(1.0f);
            Mix_Volume(ch, static_cast<int>(std::lround(std::min(v, 1.0) * MIX_MAX_VOLUME)));
        } else {
            Mix_Volume(ch, MIX_MAX_VOLUME);
            gain[ch].store(static_cast<float>(v));
        }
    }

    // Starts a chunk on a channel this player holds; the gain stage goes with it (the
    // mixer drops a channel's effects whenever what it plays ends or is replaced).
    bool startOn(int ch, Mix_Chunk* chunk, int loops) {
        Mix_UnregisterAllEffects(ch);
        if (Mix_PlayChannel(ch, chunk, loops) < 0) return false;
        Mix_RegisterEffect(ch, &Impl::gainEffect, nullptr, &gain[ch]);
        return true;
    }

    // Worker: renders and converts a long sound, then starts whatever is waiting for it.
    void renderLater(const Sound* key, std::function<std::vector<float>()> render) {
        // The caller holds the mutex, so the worker cannot reach its entry before play() has added
        // the waiting start. Rendering and converting stay outside the lock so that other sounds
        // can start meanwhile.
        workers.emplace_back([this, key, render = std::move(render)] {
            const std::vector<float> pcm = render();
            Converted done;
            const bool ok = convertPcm(pcm, done);
            std::lock_guard<std::mutex> lock(mutex);
            // The entry is there: play() adds it before starting the worker, and only this worker
            // erases it.
            Converted& c = chunks.at(key);
            std::vector<Start> waiting = std::move(c.waiting);
            c.waiting.clear();
            if (!ok) {
                // These channels loop silence and would stay busy if not halted. With the entry
                // erased, a later play() tries the sound again.
                for (const Start& s : waiting)
                    if (generation[s.ch] == s.generation) Mix_HaltChannel(s.ch);
                chunks.erase(key);
                return;
            }
            c.buf = done.buf;
            c.len = done.len;
            c.full = done.full;
            c.ready = true;
            for (const Start& s : waiting) {
                if (generation[s.ch] != s.generation) continue;  // stopped meanwhile
                // Uses the offset first asked for, so a sound that was waited for starts late and
                // skips nothing.
                Mix_Chunk* chunk = chunkFrom(c, s.offsetMs);
                if (!chunk || !startOn(s.ch, chunk, s.loops)) Mix_HaltChannel(s.ch);
            }
        });
    }
};

namespace {

class SdlChannel final : public Channel {
public:
    SdlChannel(std::weak_ptr<SdlSoundPlayer::Impl> player, int ch, unsigned generation)
        : player_(std::move(player)), ch_(ch), generation_(generation) {}

    void setVolume(double volume) override {
        volume_ = volume;
        // A handle may outlive the player; then only volume_ changes. p is declared before lock,
        // so the mutex is released before p lets go of Impl.
        auto p = player_.lock();
        if (!p) return;
        std::lock_guard<std::mutex> lock(p->mutex);
        if (p->generation[ch_] == generation_) p->applyVolume(ch_, volume);
    }
    double volume() const override { return volume_; }
    void stop() override {
        auto p = player_.lock();
        if (!p) return;
        std::lock_guard<std::mutex> lock(p->mutex);
        if (p->generation[ch_] != generation_) return;
        ++p->generation[ch_];  // the channel is no longer this start's
        Mix_HaltChannel(ch_);
    }
    bool working() const override { return true; }

private:
    std::weak_ptr<SdlSoundPlayer::Impl> player_;
    int ch_;
    unsigned generation_;
    double volume_ = 1.0;
};

}  // namespace

SdlSoundPlayer::SdlSoundPlayer() : impl_(std::make_shared<Impl>()) {}

SdlSoundPlayer::~SdlSoundPlayer() = default;

bool SdlSoundPlayer::audioOpen() const { return impl_->open; }
const std::string& SdlSoundPlayer::error() const { return impl_->error; }
// Includes channels held with silence while their sound is being rendered.
int SdlSoundPlayer::busyChannels() const { return impl_->open ? Mix_Playing(-1) : 0; }

std::shared_ptr<Channel> SdlSoundPlayer::play(const std::shared_ptr<const Sound>& sound, double offsetMs, int loops) {
    if (!impl_->open) return std::make_shared<IdleChannel>();
    if (!sound || sound->frames() == 0) return nullptr;
    Impl& p = *impl_;

    const bool renderNow = sound->rendered() || sound->durationMs() <= kRenderAsyncAboveMs;
    if (renderNow) sound->pcm();  // on this thread, before the lock: workers never touch Sound

    std::lock_guard<std::mutex> lock(p.mutex);
    auto it = p.chunks.find(sound.get());
    if (it == p.chunks.end() && renderNow) {
        Converted c;
        c.sound = sound;
        if (!p.convertPcm(sound->pcm(), c)) return nullptr;
        it = p.chunks.emplace(sound.get(), std::move(c)).first;
    }

    const int ch = Mix_GroupAvailable(-1);
    // The upper bound keeps ch inside the per-channel arrays.
    if (ch < 0 || ch >= kChannels) return nullptr;
    // Raised before the start, so a handle left from an earlier sound on this channel no longer
    // matches.
    const unsigned generation = ++p.generation[ch];
    // Clears the volume and gain left by the channel's last sound.
    p.applyVolume(ch, 1.0);

    if (it != p.chunks.end() && it->second.ready) {
        Mix_Chunk* chunk = p.chunkFrom(it->second, offsetMs);
        if (!chunk || !p.startOn(ch, chunk, loops)) return nullptr;
    } else {
        // Hold the channel with silence until the worker has the samples.
        if (!p.startOn(ch, p.silence, -1)) return nullptr;
        // A sound already being rendered has an entry, so a second start only joins its waiting
        // list and no second worker runs.
        if (it == p.chunks.end()) {
            Converted c;
            c.sound = sound;
            it = p.chunks.emplace(sound.get(), std::move(c)).first;
            p.renderLater(sound.get(), sound->render);
        }
        it->second.waiting.push_back({ch, generation, loops, offsetMs});
    }
    return std::make_shared<SdlChannel>(impl_, ch, generation);
}

}  // namespace rt
