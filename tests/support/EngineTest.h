#pragma once
// A fresh engine, an in-memory preference store, a seeded random source and a
// log capture for every test, with the shipped data folder as the asset root.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        platform::Prefs::Install(std::make_unique<platform::MemoryPreferenceStore>());
        platform::Assets::SetDataDir(std::string(SUMWEAVE_SOURCE_DIR) + "/data");
        platform::Assets::ClearCache();
        platform::Random::Seed(12345);
        engine = std::make_unique<platform::Engine>();
    }
    ~EngineTest() override {
        engine.reset();
        platform::Assets::ClearCache();
        platform::Prefs::Install(nullptr);
    }
    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine->Step(dt);
    }

    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
};

} // namespace testing_support
