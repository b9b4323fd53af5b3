/*
 * Checks where the media components meet the UI. Particles under a canvas are rendered into a
 * recording target, and the recorded draw calls are compared for shape, pixel box and faded
 * colour. Alpha set through AnimatedProperties, directly or by a show/hide animator, must reach
 * the object's CanvasGroup if it has one and its graphic otherwise.
 */
#include <gtest/gtest.h>

#include "platform/media/AnimatedProperties.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecordingRenderTarget.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/UiTest.h"

using namespace platform;

namespace {

class MediaDrawTest : public ui_test::UiTest {};

TEST_F(MediaDrawTest, ParticlesAreDrawnAtTheirCanvasPixelsFadedByTheirGroup) {
    struct Case {
        ParticleRenderShape shape;
        DrawKind kind;
    };
    const Case cases[] = {{ParticleRenderShape::Circle, DrawKind::Circle},
                          {ParticleRenderShape::Square, DrawKind::FillRect}};
    for (const auto& c : cases) {
        Canvas* canvas = MakeCanvas(100);
        auto* go = GameObject::Create("Effect", canvas->GetGameObject());
        go->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
        ParticleSettings s;
        // With no speed the three particles stay at the emitter, so one expected box fits each of
        // them.
        s.startSpeed = 0;
        s.startSize = 0.2f;
        s.startColor = ParticleColor::Single({1, 0, 0, 1});
        s.bursts = {{0, 3}};
        s.renderShape = c.shape;
        go->AddComponent<ParticleSystem>(s);
        Frames(1);
        RecordingRenderTarget target;
        SceneRenderer::Render(*engine, target);
        auto calls = target.CallsFor("Effect");
        ASSERT_EQ(calls.size(), 3u);
        for (auto& call : calls) {
            EXPECT_EQ(call.kind, c.kind);
            EXPECT_NEAR(call.box.center.x, 540, 1e-3);
            EXPECT_NEAR(call.box.center.y, 960, 1e-3);
            EXPECT_NEAR(call.box.size.x, 20, 1e-3);  // 0.2 units at 100 pixels a unit
            // The particle's own alpha is 1 and the group's is 0.5, which gives 1 * 0.5.
            EXPECT_FLOAT_EQ(call.color.a, 0.5f);
        }
        Destroy(canvas->GetGameObject());
        Frames(1);
    }
}

TEST_F(MediaDrawTest, AlphaTracksReachTheCanvasGroupOrElseTheGraphics) {
    Canvas* canvas = MakeCanvas();
    auto* grouped = Make<Image>("Grouped", canvas->GetGameObject(), {100, 100}, {50, 50});
    auto* group = grouped->GetGameObject()->AddComponent<CanvasGroup>();
    auto* plain = Make<Image>("Plain", canvas->GetGameObject(), {300, 100}, {50, 50});
    AnimatedProperties::Set(*grouped->GetGameObject(), "alpha", 0.25f);
    AnimatedProperties::Set(*plain->GetGameObject(), "alpha", 0.75f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    // The image keeps its own alpha: if both took the value, the fade would count twice and show
    // 0.25 * 0.25 = 0.0625.
    EXPECT_FLOAT_EQ(grouped->Alpha(), 1);
    EXPECT_FLOAT_EQ(plain->Alpha(), 0.75f);

    // A show/hide panel fades through its group with the default options.
    auto* anim = grouped->GetGameObject()->AddComponent<Animator>(AnimatorController::ShowHide());
    // Adding the animator enters its default state at once, which replaces the 0.25 set above with
    // fully shown.
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    anim->SetTrigger("Hide");
    // 30 frames are 0.5 s, by which time the default hide has reached its end.
    Frames(30);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

} // namespace
