// One libFuzzer target: TIDESPRINT_FUZZ_TARGET names its entry point.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "fuzz/entry_points.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A warning for every damaged input would be most of the run's time.
    engine::log::setConsole(false);
    if (!fuzz::entryPoint(TIDESPRINT_FUZZ_TARGET)) {
        std::fprintf(stderr, "no fuzz entry point named %s\n", TIDESPRINT_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::EntryPoint run = fuzz::entryPoint(TIDESPRINT_FUZZ_TARGET);
    run({reinterpret_cast<const char*>(data), size});
    return 0;
}
