// Loading a draw file from any bytes: the bytes are written to a file and loaded as the
// program loads its draws at start. Whatever they hold, the load either fails with a message
// naming the file, or gives a history that keeps every rule of the store (numbers 1..38, five
// distinct a draw, at least 200 and at most kMaxHistoryLength draws) — a number outside
// 1..38 never reaches the program. A failed load leaves the file's bytes as they were.
#include "core/draw_validation.h"
#include "storage/draw_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

std::string Folder() {
    const char* shm = "/dev/shm";
    const std::string base = ::access(shm, W_OK) == 0 ? shm : "/tmp";
    return base + "/kr-fuzz-draw-file-" + std::to_string(::getpid());
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = Folder() + ".sqlite3";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::remove((path + "-journal").c_str());
    const kr::storage::DrawFile file(path);
    const kr::Result<std::optional<kr::DrawHistory>> loaded = file.Load();
    if (!loaded.Ok()) {
        if (loaded.Message().rfind(path, 0) != 0) {
            std::fprintf(stderr, "a failure that does not name the file: %s\n",
                         loaded.Message().c_str());
            std::abort();
        }
        if (Bytes(path) != bytes) {
            std::fprintf(stderr, "a failed load changed the file\n");
            std::abort();
        }
        return 0;
    }
    if (!loaded.Value()) {
        std::abort(); // the file exists, so "no file yet" is wrong
    }
    const kr::DrawHistory& history = *loaded.Value();
    if (!kr::ValidateHistory(history).Ok() || history.size() < 200 ||
        history.size() > kr::kMaxHistoryLength) {
        std::fprintf(stderr, "a loaded history breaks the store's rules\n");
        std::abort();
    }
    return 0;
}
