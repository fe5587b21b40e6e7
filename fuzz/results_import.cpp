// The import of a results file from any bytes: the CSV reader, every line's checks and the
// plan against the shipped and an empty history, with and without corrections. Whatever the
// bytes, nothing crashes and the plan keeps its invariants (CheckImportOfBytes).
#include "core/results_import.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const kr::Status checked = kr::CheckImportOfBytes(bytes); !checked) {
        std::fprintf(stderr, "%s\n", checked.Message().c_str());
        std::abort();
    }
    return 0;
}
