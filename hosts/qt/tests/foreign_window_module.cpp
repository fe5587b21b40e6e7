// Window modules that the executable must refuse, for tst_window_module: built with
// KR_FOREIGN_LAYOUT, a table of another build (its layout one more than this build's); built
// with KR_FOREIGN_UNRESOLVED, a module that needs a function no library defines (linked to
// bind at load, as the real module is).
#include "hosts/qt/window_module.h"

#if defined(KR_FOREIGN_UNRESOLVED)
extern "C" int kr_function_no_library_defines();
#endif

namespace {

int NoRun(const kr::qt::CommandLine&, int&, char**) {
#if defined(KR_FOREIGN_UNRESOLVED)
    return kr_function_no_library_defines();
#else
    return 0;
#endif
}

constexpr kr::qt::WindowModule kForeign{kr::qt::kWindowModuleLayout + 1, "0.0.0", NoRun, NoRun,
                                        nullptr};

} // namespace

extern "C" __attribute__((visibility("default"))) const kr::qt::WindowModule*
kestrana_window_module() {
    return &kForeign;
}
