#pragma once
// Tweens at a fixed 0.1 s frame: one frame has already run when a test starts,
// so a routine's first step sees that frame time. Every report and finish is
// recorded with the frame it happened in.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "support/EngineTest.h"

namespace tween_test {

constexpr float FRAME = 0.1f;

class Host : public platform::Component {};

struct Report {
    std::int64_t frame;
    float value;
};

class TweenTest : public testing_support::EngineTest {
protected:
    TweenTest() { engine->Step(FRAME); }

    std::int64_t Frame() const { return engine->FrameCount(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(FRAME);
    }
    // Steps until the finish callback ran (or the frame budget is spent).
    void StepUntilFinished(int maxFrames = 1000) {
        for (int i = 0; i < maxFrames && finishes == 0; ++i) Step();
    }

    std::function<void(float)> Record() {
        return [this](float value) {
            if (finishes > 0) reportsAfterFinish++;
            reports.push_back({Frame(), value});
        };
    }
    std::function<void()> Finish() {
        return [this] {
            ++finishes;
            finishFrame = Frame();
        };
    }

    std::vector<float> Values() const {
        std::vector<float> out;
        for (auto& r : reports) out.push_back(r.value);
        return out;
    }

    // Reports one per frame from `firstFrame` on, the finish in the frame of the last.
    void ExpectOnePerFrameFrom(std::int64_t firstFrame) const {
        for (std::size_t i = 0; i < reports.size(); ++i)
            EXPECT_EQ(reports[i].frame, firstFrame + static_cast<std::int64_t>(i)) << "report " << i;
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(reportsAfterFinish, 0);
        if (!reports.empty()) {
            EXPECT_EQ(finishFrame, reports.back().frame);
        }
    }

    static void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << "value " << i;
    }

    Host* host = platform::GameObject::Create("Host")->AddComponent<Host>();
    std::vector<Report> reports;
    int finishes = 0;
    int reportsAfterFinish = 0;
    std::int64_t finishFrame = -1;
};

} // namespace tween_test
