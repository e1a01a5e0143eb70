// tarn-test-module FILE ORDERS ROWS SPEED BPM: writes a small XM module for
// the end-to-end tests.
#include <cstdio>
#include <cstdlib>

#include "test_module.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: tarn-test-module FILE ORDERS ROWS SPEED BPM\n");
        return 2;
    }
    // atoi gives 0 for text that is not a number, and the lower limits below turn that away.
    const TestModule module{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                            std::atoi(argv[5])};
    if (module.orders < 1 || module.orders > 256 || module.rows < 1 || module.rows > 256 ||
        module.speed < 1 || module.speed > 31 || module.bpm < 32 || module.bpm > 255) {
        std::fprintf(stderr, "tarn-test-module: values out of range\n");
        return 2;
    }
    if (!writeTestModule(argv[1], module)) {
        // perror prints the reason from errno, so this must come straight after the failed write.
        // Exit code 1 means a failed write, 2 bad arguments.
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
