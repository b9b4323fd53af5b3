#pragma once
// Shared by the fuzz targets: a private scratch folder for inputs the code
// under test reads from files, the log kept off stderr (millions of inputs
// would drown the fuzzer's own lines), and a check that stops the process the
// way a sanitizer does, so the fuzzer and the replay runner both report it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace fuzz {

// A folder of this process's own, removed at exit.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        // Memory-backed when there is such a folder: some inputs are written out on every run.
        const char* tmp = std::getenv("TMPDIR");
        std::filesystem::path base = (!tmp || !*tmp) && std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "sumweave-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::filesystem::path made = pattern;
        static struct Remover {
            std::filesystem::path path;
            ~Remover() {
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
        } remover{made};
        return made;
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline void QuietLog() {
    static bool done = [] {
        // With no sink the log writes to stderr whatever the echo says.
        platform::Log::AddSink([](const platform::LogLine&) {});
        platform::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)done;
}

// The source tree's data/ folder, which targets copy from (set by the build).
inline std::filesystem::path SourceData() {
    if (const char* dir = std::getenv("SUMWEAVE_SOURCE_DIR"); dir && *dir) return std::filesystem::path(dir) / "data";
    return std::filesystem::path(SUMWEAVE_SOURCE_DIR) / "data";
}

[[noreturn]] inline void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzz

#define FUZZ_CHECK(condition, detail)                        \
    do {                                                     \
        if (!(condition)) ::fuzz::Fail(#condition, (detail)); \
    } while (0)
