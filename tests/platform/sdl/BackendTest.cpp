/*
 * Runs the desktop backend against a real engine without showing a window, and compares it with
 * the headless one where both take screenshots. A test opens the backend, then attaches it, feeds
 * it SDL events or installs it as the engine's render hook, and steps frames to see the effect.
 * Further tables check which OpenGL names count as software drawing and what each renderer choice
 * does when there is no graphics card.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "SdlTest.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/media/AudioDevice.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/ui/Image.h"

namespace sdl_test {
namespace {

// A window on SDL's dummy video driver: nothing is shown, but events,
// drawing and the frame go the desktop backend's way.
class SdlBackendTest : public SdlTest {
protected:
    // The last argument 0 keeps a driver already set in the environment, so a developer can run
    // these tests on a real one. The variables are set here because SDL reads them when video and
    // audio start, which must come after.
    SdlBackendTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

TEST_F(SdlBackendTest, OpensAWindowAndInstallsRealTextAndSound) {
    SdlBackend backend(540, 960);
    std::string error;
    ASSERT_TRUE(backend.Open(error)) << error;
    backend.Attach(*engine);
    // A dynamic_cast of a pointer gives null for another type, so these two lines tell whether
    // Attach replaced the current measurer and audio device with the SDL ones.
    EXPECT_NE(dynamic_cast<const SdlTextMeasurer*>(&TextMeasurers::Current()), nullptr);
    EXPECT_NE(dynamic_cast<SdlAudioDevice*>(&AudioDevice::Current()), nullptr);
    EXPECT_EQ(backend.WindowSize(), (Vector2Int{540, 960}));
    // The picture is 1080 by 1920, as the screenshots below show, so a window of 540 by 960 gives
    // 540 / 1080 = 0.5 with no bars.
    EXPECT_FLOAT_EQ(backend.CurrentLetterbox().scale, 0.5f);
}

TEST_F(SdlBackendTest, EventsReachTheEngineAndQuitEndsTheLoop) {
    SdlBackend backend(540, 960);
    std::string error;
    ASSERT_TRUE(backend.Open(error)) << error;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // Window pixels: divided by the scale 0.5, (135, 240) becomes (270, 480), the position
    // expected below.
    press.button.x = 135;
    press.button.y = 240;
    // SDL copies the event into its queue, so a local variable is enough.
    SDL_PushEvent(&press);
    // True means carry on. The press is read from the engine after one more frame has run.
    EXPECT_TRUE(backend.PollEvents(*engine));
    Frames(1);
    EXPECT_TRUE(engine->GetInput().PointerHeld());
    EXPECT_EQ(engine->GetInput().PointerPosition(), (Vector2{270, 480}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(backend.PollEvents(*engine));
}

TEST_F(SdlBackendTest, FramesArePresentedAndScreenshotsTakenInAWindowAndHeadless) {
    Make<Image>("Red", MakeCanvas()->GetGameObject(), {540, 960}, {200, 200})->SetColor({1, 0, 0, 1});
    SdlBackend window(540, 960);
    std::string error;
    ASSERT_TRUE(window.Open(error)) << error;
    // The hook refers to the local window, while the engine belongs to the fixture and outlives
    // it. It is therefore removed at the end of the test, before the window is destroyed.
    engine->SetRenderHook([&] { window.Present(*engine); });
    Frames(2);
    float delta = window.NextFrameDelta();
    EXPECT_GE(delta, 0.0f);
    // Bounds the time step: however long the frames above took, no more than a tenth of a second
    // is handed on.
    EXPECT_LE(delta, 0.1f);

    HeadlessBackend headless;
    // Must come before the loop, where the headless backend is asked for a screenshot too.
    SdlBackend::LendOffscreenScreenshots(headless);
    for (Backend* backend : std::initializer_list<Backend*>{&window, &headless}) {
        SCOPED_TRACE(backend->Name());
        auto file = data / (std::string(backend->Name()) + ".png");
        ASSERT_TRUE(backend->Screenshot(*engine, file.string(), error)) << error;
        SDL_Surface* png = IMG_Load(file.c_str());
        ASSERT_NE(png, nullptr);
        // Both files have the full picture size, twice the window's 540 by 960, so a screenshot
        // does not depend on the window's size.
        EXPECT_EQ(png->w, 1080);
        EXPECT_EQ(png->h, 1920);
        SDL_FreeSurface(png);
    }
    engine->SetRenderHook(nullptr);
}

TEST_F(SdlBackendTest, APictureChangesOnlyWhenTheSceneDoes) {
    Make<Image>("Red", MakeCanvas()->GetGameObject(), {540, 960}, {200, 200})->SetColor({1, 0, 0, 1});
    SdlBackend window(540, 960);
    std::string error;
    ASSERT_TRUE(window.Open(error)) << error;
    engine->SetRenderHook([&] { window.Present(*engine); });
    // The first frame counts as a change, as nothing was presented before it.
    Frames(1);
    EXPECT_TRUE(window.PictureChanged());
    // Three frames with an untouched scene: drawing again must not by itself count as a change.
    Frames(3);
    EXPECT_FALSE(window.PictureChanged());
    // A new colour, with position and size left alone, has to be noticed, and for one frame only:
    // the frame after it is quiet again.
    engine->Find("Red")->GetComponent<Image>()->SetColor({0, 0, 1, 1});
    Frames(1);
    EXPECT_TRUE(window.PictureChanged());
    Frames(1);
    EXPECT_FALSE(window.PictureChanged());
    engine->SetRenderHook(nullptr);
}

// Whose OpenGL draws in software, by the renderer strings Mesa and others give.
struct RasteriserCase {
    const char* glRenderer;
    bool software;
};

class RasteriserTest : public ::testing::TestWithParam<RasteriserCase> {};

TEST_P(RasteriserTest, SoftwareRasterisersAreKnownByName) {
    EXPECT_EQ(SdlBackend::IsSoftwareRasteriser(GetParam().glRenderer), GetParam().software) << GetParam().glRenderer;
}

// "LLVMPIPE" shows that case does not matter. The AMD name contains "LLVM 15.0.6" and is still
// hardware, so matching on LLVM alone would be wrong. An empty name counts as not software. Tests
// are named by index because the strings hold spaces and brackets, which test names may not.
INSTANTIATE_TEST_SUITE_P(Names, RasteriserTest,
                         ::testing::Values(RasteriserCase{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                                           RasteriserCase{"Gallium 0.4 on softpipe", true},
                                           RasteriserCase{"Mesa X11 swrast", true},
                                           RasteriserCase{"GDI Generic Software Rasterizer", true},
                                           RasteriserCase{"Apple Software Renderer", true},
                                           RasteriserCase{"LLVMPIPE", true},
                                           RasteriserCase{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                                           RasteriserCase{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
                                           RasteriserCase{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
                                           RasteriserCase{"", false}),
                         [](const auto& info) { return "Name" + std::to_string(info.index); });

// On SDL's dummy driver there is no graphics card at all.
struct RendererCase {
    const char* name;
    SdlBackend::Renderer choice;
    // Whether Open must succeed under the dummy driver.
    bool opens;
};

// Takes the dummy drivers from SdlBackendTest and adds the table of choices.
class RendererChoiceTest : public SdlBackendTest, public ::testing::WithParamInterface<RendererCase> {};

TEST_P(RendererChoiceTest, WithoutAGraphicsCardDrawsInSoftwareUnlessHardwareIsDemanded) {
    SdlBackend window(540, 960, GetParam().choice);
    std::string error;
    // Auto and Software must open; Hardware must fail and explain itself instead of quietly
    // drawing in software.
    ASSERT_EQ(window.Open(error), GetParam().opens) << error;
    if (!GetParam().opens) {
        EXPECT_NE(error.find("no hardware renderer"), std::string::npos) << error;
        // There is no window to look at after a refused Open, so the renderer checks below are
        // skipped.
        return;
    }
    SDL_RendererInfo info{};
    // Asks SDL itself about the window's renderer, 0 meaning success, so the check does not rest
    // on the backend's own log line alone.
    ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(window.Window()), &info), 0);
    EXPECT_NE(info.flags & SDL_RENDERER_SOFTWARE, 0u);
    EXPECT_TRUE(log.Contains("renderer software (the window's framebuffer"));
}

INSTANTIATE_TEST_SUITE_P(Choices, RendererChoiceTest,
                         ::testing::Values(RendererCase{"Auto", SdlBackend::Renderer::Auto, true},
                                           RendererCase{"Software", SdlBackend::Renderer::Software, true},
                                           RendererCase{"Hardware", SdlBackend::Renderer::Hardware, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sdl_test
