// Feeds arbitrary bytes to the save-file reader as saveData.dat.
// Whatever the bytes, loading must give a JSON object and never crash; and that object
// must survive being framed and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "museum/GameSave.h"
#include "runtime/Runtime.h"
#include "runtime/io/Storage.h"

namespace {

struct Setup {
    Setup() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "raroru-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        storage = new rt::Storage(dir);
        runtime.storage = storage;
    }
    std::filesystem::path dir;
    rt::Storage* storage = nullptr;  // lives for the whole run
    rt::Runtime runtime;
};

Setup& setup() {
    static Setup* s = [] {
        auto* made = new Setup;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(setup().dir, ec);
        });
        return made;
    }();
    return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup& s = setup();
    {
        std::ofstream out(s.dir / museum::GameSave::kFileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const nlohmann::json record = museum::GameSave::load(s.runtime);
    if (!record.is_object()) std::abort();

    const std::string text = record.dump();
    if (text.size() <= 0xFFFF) {
        rt::OutputStream out;
        out.writeUTF(text);
        rt::InputStream in(out.bytes());
        if (nlohmann::json::parse(in.readUTF()) != record) std::abort();
    }
    return 0;
}
