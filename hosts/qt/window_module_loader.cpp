#include "hosts/qt/window_module_loader.h"

#include "core/message_text.h"

#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace kr::qt {
namespace {

// The folder of the running executable; empty when /proc/self/exe cannot be read.
std::string ExecutableDir() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

// The dynamic loader's last error; "unknown error" when it gave none.
std::string LoaderError() {
    const char* text = ::dlerror();
    return text ? std::string(text) : std::string("unknown error");
}

std::string Named(const std::string& path) {
    return "the window module " + QuoteForMessage(path, path.size());
}

} // namespace

bool NeedsWindowModule(const CommandLine& line) {
    switch (line.mode) {
    case CommandLine::Mode::Run:
    case CommandLine::Mode::Screenshot:
        return true;
    case CommandLine::Mode::Subcommand:
        return line.arguments.Value("pdf").has_value();
    case CommandLine::Mode::Help:
    case CommandLine::Mode::Version:
    case CommandLine::Mode::Error:
        break;
    }
    return false;
}

std::vector<std::string> WindowModuleCandidates(const std::string& exeDir) {
    const std::filesystem::path dir(exeDir);
    return {(dir / kWindowModuleFile).string(),
            (dir / KR_WINDOW_MODULE_DIR / kWindowModuleFile).lexically_normal().string()};
}

Result<const WindowModule*> LoadWindowModule() {
    const std::string exeDir = ExecutableDir();
    if (exeDir.empty()) {
        return Status::Failure("cannot find the window module: /proc/self/exe cannot be read");
    }
    // The first candidate that exists; the last when none does, for the loader to name why.
    const std::vector<std::string> candidates = WindowModuleCandidates(exeDir);
    std::string path = candidates.back();
    for (const std::string& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::exists(candidate, error)) {
            path = candidate;
            break;
        }
    }
    // RTLD_LOCAL: nothing loaded after resolves anything of the module. RTLD_LAZY: the
    // libraries the module brings bind as they did when the executable needed them itself,
    // lazily unless built to bind at once as Qt's are (RTLD_NOW would bind all of them now,
    // about 5 M instructions more for a start). The module itself is linked with -z now, so
    // that a symbol of its own that cannot be found fails here, with this message.
    void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        return Status::Failure("cannot load " + Named(path) + ": " + LoaderError());
    }
    ::dlerror();
    void* symbol = ::dlsym(handle, kWindowModuleEntry);
    if (symbol == nullptr) {
        return Status::Failure(Named(path) + " has no entry point " + kWindowModuleEntry + ": " +
                               LoaderError());
    }
    WindowModuleEntry entry = nullptr;
    static_assert(sizeof(entry) == sizeof(symbol));
    std::memcpy(&entry, &symbol, sizeof(entry));
    const WindowModule* module = entry();
    if (module == nullptr || module->layout != kWindowModuleLayout ||
        std::strcmp(module->version, KR_VERSION) != 0) {
        return Status::Failure(Named(path) + " is of another build than kestrana " KR_VERSION);
    }
    return module;
}

} // namespace kr::qt
