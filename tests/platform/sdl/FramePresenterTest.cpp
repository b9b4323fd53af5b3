/*
 * Checks that redrawing only what changed leaves the same pixels as drawing the whole scene.
 * Present runs an engine frame, has the presenter draw into a surface that stands for the window
 * and reports whether it drew nothing, a part or the whole. Differences then renders the same
 * scene whole offscreen and counts the pixels that disagree. The window surface is never wiped
 * between steps, so an area the presenter failed to refresh stays visible to the comparison.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SdlTest.h"
#include "platform/sdl/SdlFramePresenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace sdl_test {
namespace {

// A window's worth of pixels drawn through the presenter, frame after frame,
// next to the same scene drawn whole.
class FramePresenterTest : public SdlTest {
protected:
    FramePresenterTest() {
        // This format takes 32 bits a pixel, which lets Differences read the rows as Uint32.
        window = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(window);
        target = std::make_unique<SdlRenderTarget>(renderer);
        presenter = std::make_unique<SdlFramePresenter>(renderer, *target);
        // The same size as the window surface, so that pixels compare one to one.
        whole = std::make_unique<OffscreenRenderer>(540, 960, 1);
        canvas = MakeCanvas()->GetGameObject();
    }
    ~FramePresenterTest() override {
        // Taken down against the order of creation: the presenter refers to the target, both were
        // given the renderer, and the renderer draws into the surface.
        presenter.reset();
        target.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(window);
    }

    SdlFramePresenter::Drawn Present() {
        Frames(1);
        auto drawn = presenter->Draw(*engine, Letterbox::Fit(540, 960));
        presenter->Show();
        // SDL may hold drawing commands back in a batch. Without the flush, the surface could lack
        // the latest ones when Differences reads it directly.
        SDL_RenderFlush(renderer);
        return drawn;
    }
    // Pixels where the presented picture and the whole drawing differ.
    int Differences() {
        // Call this after Present: no engine frame is run here, so both pictures show the same
        // state of the scene.
        whole->Render(*engine);
        int differ = 0;
        for (int y = 0; y < 960; ++y) {
            // Rows lie `pitch` bytes apart, which may be more than 540 * 4, so the step is made in
            // bytes before the cast.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(window->pixels) + y * window->pitch);
            for (int x = 0; x < 540; ++x) {
                Rgb got;
                SDL_GetRGB(row[x], window->format, &got.r, &got.g, &got.b);
                // Exact equality on purpose: redrawing a part may not shift a pixel by even one
                // level.
                if (!(got == whole->Pixel(x, y))) ++differ;
            }
        }
        return differ;
    }
    Image* Fill(const std::string& name, GameObject* parent, Vector2 center, Vector2 size, Color color) {
        auto* image = Make<Image>(name, parent, center, size);
        image->SetColor(color);
        return image;
    }

    SDL_Surface* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderTarget> target;
    std::unique_ptr<SdlFramePresenter> presenter;
    std::unique_ptr<OffscreenRenderer> whole;
    GameObject* canvas = nullptr;
};

TEST_F(FramePresenterTest, DrawsOnlyWhatChangedAndTheResultIsTheWholeDrawing) {
    auto* back = Fill("Back", canvas, {540, 960}, {1080, 1920}, {0.8f, 0.85f, 0.9f, 1});
    std::vector<Image*> cells;
    for (int i = 0; i < 12; ++i) {
        // Four columns and three rows, 260 apart, which leaves 60 between cells: cell 5 is in
        // column 1 and row 1, at {380, 560}.
        auto* cell = Fill("Cell" + std::to_string(i), canvas, {120.0f + (i % 4) * 260, 300.0f + (i / 4) * 260}, {200, 200},
                          {0.2f, 0.4f + 0.04f * i, 0.9f, 1});
        cell->SetRoundedRectangle(30);
        auto* label = Make<Text>("Label", cell->GetGameObject(), {100, 100}, {200, 200});
        label->SetText(std::to_string(i * 7));
        label->SetFontSize(80);
        label->SetAlignment(TextAnchor::MiddleCenter);
        cells.push_back(cell);
    }
    // Translucent, so redrawing it without first restoring what lies behind would blend twice and
    // change its colour.
    auto* outlined = Fill("Outlined", canvas, {540, 1400}, {500, 160}, {1, 1, 1, 0.7f});
    outlined->GetGameObject()->AddComponent<Outline>();
    auto* masked = MakeObject("Masked", canvas, {540, 1700}, {600, 200});
    masked->AddComponent<RectMask>();
    // Centred on the mask's left edge at x 240, so of its span from 90 to 390 only the right half
    // shows.
    auto* sliding = Fill("Sliding", masked, {0, 100}, {300, 120}, {1, 0.5f, 0, 1});

    // There is no earlier picture to build on, so the first frame must be whole.
    ASSERT_EQ(Present(), SdlFramePresenter::Drawn::Whole);
    EXPECT_EQ(Differences(), 0);

    struct Step {
        const char* what;
        std::function<void()> change;
        SdlFramePresenter::Drawn expected;
    };
    // The steps build on each other, so their order matters. Anchored positions count y upwards,
    // so {397, -561} takes cell 5 from {380, 560} only 17 right and 1 down. Moving the mask by 20
    // pixels is expected to redraw everything, as is recolouring the background, which fills the
    // canvas.
    const std::vector<Step> steps{
        {"nothing", [] {}, SdlFramePresenter::Drawn::Nothing},
        {"a cell moves a little", [&] { cells[5]->Transform()->SetAnchoredPosition({397, -561}); },
         SdlFramePresenter::Drawn::Part},
        {"a cell turns", [&] { cells[2]->Transform()->SetLocalRotation(10); }, SdlFramePresenter::Drawn::Part},
        {"a cell comes last in the drawing order", [&] { cells[1]->Transform()->SetAsLastSibling(); },
         SdlFramePresenter::Drawn::Part},
        {"a colour fades", [&] { cells[7]->SetColor({0.2f, 0.6f, 0.9f, 0.5f}); }, SdlFramePresenter::Drawn::Part},
        {"a label changes", [&] { cells[9]->GetComponentInChildren<Text>()->SetText("123"); },
         SdlFramePresenter::Drawn::Part},
        {"two far-apart changes", [&] {
             // Cell 0 near the top left and the outlined box at y 1400 change in the same frame,
             // and that must still count as a part.
             cells[0]->SetColor({1, 0, 0, 1});
             outlined->SetColor({0, 1, 0, 0.7f});
         }, SdlFramePresenter::Drawn::Part},
        {"a cell goes", [&] { cells[10]->GetGameObject()->SetActive(false); }, SdlFramePresenter::Drawn::Part},
        {"it comes back", [&] { cells[10]->GetGameObject()->SetActive(true); }, SdlFramePresenter::Drawn::Part},
        {"inside a mask, half out of it", [&] { sliding->Transform()->SetAnchoredPosition({10, -100}); },
         SdlFramePresenter::Drawn::Part},
        {"the mask moves", [&] { masked->Transform()->SetAnchoredPosition({560, -1700}); },
         SdlFramePresenter::Drawn::Whole},
        {"the background changes", [&] { back->SetColor({0.9f, 0.8f, 0.8f, 1}); }, SdlFramePresenter::Drawn::Whole},
        {"nothing again", [] {}, SdlFramePresenter::Drawn::Nothing},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(Present(), step.expected) << step.what;
        // Checked after Nothing as well, where a change the presenter overlooked would show up.
        EXPECT_EQ(Differences(), 0) << step.what;
    }
}

TEST_F(FramePresenterTest, ALostPictureIsDrawnWholeAgain) {
    Fill("Dot", canvas, {540, 960}, {100, 100}, {1, 0, 0, 1});
    Present();
    // Shows that an unchanged scene draws nothing, so the whole drawing below can only come from
    // Invalidate.
    EXPECT_EQ(Present(), SdlFramePresenter::Drawn::Nothing);
    presenter->Invalidate();
    EXPECT_EQ(Present(), SdlFramePresenter::Drawn::Whole);
    EXPECT_EQ(Differences(), 0);
}

} // namespace
} // namespace sdl_test
