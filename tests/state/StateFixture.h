#pragma once
// Shared set-up for the stored-state tests: a fresh in-memory preference
// store, no loaded value assets, and the shipped data folder; plus a temporary
// folder for tests that need a preference file on disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Assets.h"
#include "platform/PreferenceStore.h"
#include "state/ValueAssets.h"
#include "state/Values.h"

namespace sumweave::test {

inline std::filesystem::path SourceDir() {
#ifdef SUMWEAVE_SOURCE_DIR
    return SUMWEAVE_SOURCE_DIR;
#else
    const char* dir = std::getenv("SUMWEAVE_SOURCE_DIR");
    return dir ? dir : ".";
#endif
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sumweave-state-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRun();
        platform::Prefs::Install(std::make_unique<platform::MemoryPreferenceStore>());
        platform::Assets::SetDataDir(SourceDir() / "data");
        platform::Assets::ClearCache();
    }
    void TearDown() override {
        ResetRun();
        platform::Prefs::Install(nullptr);
        platform::Assets::SetDataDir("data");
        platform::Assets::ClearCache();
    }
    // What ending the process does to loaded assets.
    static void ResetRun() {
        Tovak::ObjectEssentials::Scriptable::ValueAssets::UnloadAll();
        Tovak::ObjectEssentials::Scriptable::Values::ResetDefault();
    }
    platform::PreferenceStore& Store() { return platform::Prefs::Store(); }
};

} // namespace sumweave::test
