// Graphics tests check for leaks with the suppressions in lsan.supp. Mesa unloads its drivers
// before the leak check runs, which leaves their allocations with no module name for a
// suppression to match: loading the drivers once more, never to be unloaded, keeps them named.
// The project's own allocations stay checked.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepGlDrivers {
    KeepGlDrivers() {
        // Every Mesa driver file is one and the same library under several names.
        for (const char* library :
             {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
              "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so"}) {
            ::dlopen(library, RTLD_LAZY | RTLD_NODELETE);
        }
    }
} keepGlDrivers;

}  // namespace
