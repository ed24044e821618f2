// libFuzzer target: every input is compiled as a program. The sanitizers catch memory and
// undefined-behaviour faults; a broken outcome check (a failure passed as success, a HEX file
// left after a failure) aborts, so libFuzzer keeps the input as a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Fuzz_compile.h"

namespace {

void RemoveWorkFolder();

// One folder per fuzzing process, reused by every input it compiles, removed when it exits (the
// name is never destroyed, so the exit handler can still read it).
const std::string& WorkFolder() {
    static const std::string* const folder = [] {
        std::string pattern = "/tmp/kambrix-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        const auto* name = new std::string(pattern + "/");
        std::atexit(RemoveWorkFolder);
        return name;
    }();
    return *folder;
}

void RemoveWorkFolder() {
    std::error_code ec;
    std::filesystem::remove_all(WorkFolder(), ec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool assemble = std::getenv("KAMBRIX_FUZZ_ASSEMBLE") != nullptr;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto outcome = kxfuzz::CompileFuzzInput(WorkFolder(), input, KAMBRIX_BUILD_DIR, assemble);
    if (outcome.broken.empty()) return 0;
    for (const auto& why : outcome.broken) std::fprintf(stderr, "kambrix fuzz: %s\n", why.c_str());
    std::abort();
}
