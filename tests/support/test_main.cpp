// The test harness: headless SDL drivers and the floating-point set-up of the
// configuration, before any test runs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/fpu.h"

int main(int argc, char** argv) {
    setFpuPrecision();
    // Death tests re-run the test in a fresh process: SDL runs threads.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
