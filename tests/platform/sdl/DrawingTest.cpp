#include <gtest/gtest.h>

#include <functional>

#include "SdlTest.h"
#include "platform/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace sdl_test {
namespace {

// Rgb holds what is read back, 0 to 255 a channel; the Color constants below are what goes into
// the drawing, 0 to 1.
const Rgb BLACK{0, 0, 0}, RED{255, 0, 0}, GREEN{0, 255, 0}, BLUE{0, 0, 255};
constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

class DrawingTest : public SdlTest {
protected:
    DrawingTest() { canvas = MakeCanvas()->GetGameObject(); }
    Image* Fill(const std::string& name, GameObject* parent, Vector2 center, Vector2 size, Color color) {
        auto* image = Make<Image>(name, parent, center, size);
        image->SetColor(color);
        return image;
    }
    // The tolerance is the largest Distance let through. The default of 2 absorbs rounding; tests
    // that sample gradients or scaled sprites pass more.
    void ExpectAt(Vector2 p, Rgb expected, int tolerance = 2) {
        Rgb got = At(p);
        EXPECT_LE(Distance(got, expected), tolerance) << "at canvas (" << p.x << ", " << p.y << ") got " << got
                                                      << ", expected " << expected;
    }
    GameObject* canvas;
};

TEST_F(DrawingTest, AnImageCoversItsRectangleAndNothingElse) {
    Fill("Red", canvas, {300, 400}, {200, 100}, kRed);
    Draw();
    // The image spans x 200 to 400 and y 350 to 450. Apart from the centre, the points lie 10
    // pixels inside or outside an edge.
    for (Vector2 in : {Vector2{210, 360}, Vector2{390, 440}, Vector2{300, 400}}) ExpectAt(in, RED);
    for (Vector2 out : {Vector2{190, 400}, Vector2{410, 400}, Vector2{300, 340}, Vector2{300, 460}}) ExpectAt(out, BLACK);
}

TEST_F(DrawingTest, ChildrenAndLaterSiblingsDrawOnTopAndInactiveObjectsNot) {
    auto* parent = Fill("Parent", canvas, {540, 960}, {400, 400}, kBlue)->GetGameObject();
    // Positions count from the parent's top-left corner. The parent starts at {340, 760}, so {100,
    // 200} puts the child's centre at {440, 960}.
    Fill("Child", parent, {100, 200}, {100, 100}, kGreen);
    // A sibling added after Parent is drawn after Parent's whole subtree, so its red covers the
    // blue at {640, 960}.
    Fill("Later", canvas, {540 + 100, 960}, {100, 100}, kRed);
    Fill("Hidden", parent, {300, 200}, {100, 100}, Color::White())->GetGameObject()->SetActive(false);
    Fill("Off", parent, {200, 100}, {60, 60}, Color::White())->SetEnabled(false);
    Draw();
    ExpectAt({440, 960}, GREEN);
    ExpectAt({640, 960}, RED);
    ExpectAt({540 + 100, 960 - 100 - 50}, BLUE);      // the hidden child's place
    // The disabled image would cover y 830 to 890 around x 540, and the point at y 840 falls
    // inside it.
    ExpectAt({540, 960 - 200 + 100 - 20}, BLUE);      // the disabled image's place
}

TEST_F(DrawingTest, RoundedShapesLeaveTheirCornersClearAndSoftenTheEdge) {
    // `draw` leaves a red shape on black, either through the scene or straight on the target.
    // `center` and `half` give its bounding box, from which the probe points below are worked out.
    struct Case {
        const char* what;
        std::function<void()> draw;
        Vector2 center, half;
    };
    const Vector2 c{540, 960};
    std::vector<Case> cases{
        {"rounded image", [&] { Fill("Rounded", canvas, c, {400, 200}, kRed)->SetRoundedRectangle(80); Draw(); },
         c, {200, 100}},
        {"particle dot", [&] {
             picture.Begin();
             // This case does not go through Draw, so it lays its own black ground.
             picture.Target().Clear(Color::Black());
             picture.Target().FillCircle(c, 100, kRed);
             picture.Finish();
         },
         c, {100, 100}},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        k.draw();
        ExpectAt(k.center, RED);
        ExpectAt({k.center.x - k.half.x + 4, k.center.y}, RED);  // middle of the left edge
        ExpectAt({k.center.x, k.center.y + k.half.y - 4}, RED);  // middle of the bottom edge
        // Each point sits 6 pixels in from a corner of the bounding box. For the image it is 74
        // pixels both ways from the centre of the corner's arc, about 105 away and so outside the
        // radius of 80. For the circle it is 94 both ways, about 133 against a radius of 100.
        for (Vector2 corner : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}})
            ExpectAt({k.center.x + corner.x * (k.half.x - 6), k.center.y + corner.y * (k.half.y - 6)}, BLACK);
        // Pixels where the top-left curve runs flat are partly covered.
        int soft = 0;
        for (float y = 0; y < 12; y += 2)
            for (float x = 0; x < k.half.x; x += 2) {
                Rgb p = At({k.center.x - k.half.x + x, k.center.y - k.half.y + y});
                // Adds one for a pixel that is neither ground nor full red. A shape with hard
                // edges would score 0.
                soft += p.r > 20 && p.r < 235;
            }
        EXPECT_GE(soft, 5);
    }
}

TEST_F(DrawingTest, ShapesOffWholePixelsHaveNoHoles) {
    // Boxes placed through transforms land a hair off whole pixels.
    const float offsets[] = {0.00003f, 0.3f, 0.5f, 0.71f, 0.99f};
    for (float f : offsets) {
        SCOPED_TRACE(f);
        picture.Begin();
        picture.Target().Clear(Color::Black());
        // The offset shifts the centre and changes the size as well, so opposite edges fall on
        // different fractions of a pixel.
        picture.Target().FillRoundedRect(PixelBox{{180 + f, 500 + f}, {160 - f, 160 - f}, 0}, 28, Paint{kRed, {}});
        picture.Target().FillRect(PixelBox{{600 + f, 500 - f}, {160 + f, 160 + f}, 0}, Paint{kGreen, {}});
        picture.Finish();
        // Walks down the middle column of each shape, where a gap between the pieces it is built
        // from would show as black.
        for (float y = 424; y <= 576; y += 2) {
            ExpectAt({180, y}, RED);
            ExpectAt({600, y}, GREEN);
        }
    }
}

TEST_F(DrawingTest, TranslucentFillsBlendEvenlyWithoutSeams) {
    Fill("Back", canvas, {540, 960}, {1080, 1920}, Color::White());
    // Radius 0 gives plain corners and 60 rounded ones, so both kinds of fill are tested for
    // seams.
    for (auto [center, radius] : {std::pair{Vector2{300, 500}, 0.0f}, std::pair{Vector2{700, 500}, 60.0f}})
        Fill("Glass", canvas, center, {300, 300}, {1, 0, 0, 0.5f})->SetRoundedRectangle(radius);
    Draw();
    // Half-transparent red over white keeps red at 255 and brings green and blue to 255 * 0.5,
    // about 128. Pieces that overlap would blend twice and give about 64, and a gap would leave
    // 255, so either kind of seam breaks the tolerance of 2.
    for (float x : {300.0f, 700.0f})
        for (float d = -100; d <= 100; d += 10) {
            ExpectAt({x + d, 500 + d}, {255, 128, 128}, 2);  // along the diagonal where triangles meet
            ExpectAt({x + d, 500 - d * 0.5f}, {255, 128, 128}, 2);
        }
}

TEST_F(DrawingTest, VerticalGradientsRunFromBottomToTop) {
    // The strip runs from y 160 to 1760, and its colours are listed from the bottom up: blue at
    // 1760, green at 960, red at 160.
    Fill("Strip", canvas, {540, 960}, {200, 1600}, Color::White())
        ->SetGradientColors({kBlue, kGreen, kRed});
    Draw();
    // 10 pixels from the end is 10 / 800 of the way to green, about 3 levels off pure red, which
    // the wider tolerance allows for.
    ExpectAt({540, 170}, RED, 12);
    ExpectAt({540, 960}, GREEN, 4);
    ExpectAt({540, 1750}, BLUE, 12);
    // Halfway between the red end at 160 and the green middle at 960, so half of each.
    ExpectAt({540, 560}, {128, 128, 0}, 4);
    ExpectAt({540, 1360}, {0, 128, 128}, 4);
}

TEST_F(DrawingTest, RotationTurnsTheShapeCounterClockwise) {
    auto* bar = Fill("Bar", canvas, {540, 960}, {400, 40}, kRed);
    // A quarter turn makes the 400 by 40 bar span y 760 to 1160 but only x 520 to 560. 150 pixels
    // above the centre is then inside, and 150 to the right is outside.
    bar->Transform()->SetLocalRotation(90);
    // Its half length is 100. The point 60 right and 60 up is about 85 from the centre along the
    // turned bar, so still on it; a clockwise turn would swap the two results checked below.
    auto* corner = Fill("Corner", canvas, {300, 300}, {200, 40}, kGreen);
    corner->Transform()->SetLocalRotation(45);
    Draw();
    ExpectAt({540, 960 - 150}, RED);
    ExpectAt({540 + 150, 960}, BLACK);
    // Turned 45 degrees counter-clockwise, the bar's right end rises.
    ExpectAt({300 + 60, 300 - 60}, GREEN);
    ExpectAt({300 + 60, 300 + 60}, BLACK);
}

TEST_F(DrawingTest, MasksClipTheirChildren) {
    auto* mask = MakeObject("Mask", canvas, {540, 960}, {200, 200});
    mask->AddComponent<RectMask>();
    // The mask covers x 440 to 640 and y 860 to 1060, while this image reaches from 240 to 840 and
    // from 660 to 1260. Without the clip both black points below would be red.
    Fill("Big", mask, {100, 100}, {600, 600}, kRed);
    Fill("Outside", canvas, {100, 100}, {100, 100}, kGreen);
    Draw();
    ExpectAt({540 + 90, 960}, RED);
    ExpectAt({540 + 150, 960}, BLACK);
    ExpectAt({540, 960 - 150}, BLACK);
    ExpectAt({100, 100}, GREEN);  // the clip ends with the mask's subtree
}

TEST_F(DrawingTest, OutlinesAreABandOutsideTheImage) {
    auto* image = Fill("Boxed", canvas, {540, 960}, {200, 200}, kRed);
    auto* outline = image->GetGameObject()->AddComponent<Outline>();
    outline->SetEffectColor(kGreen);
    // The image ends 100 pixels from its centre, so the band takes 100 to 112: 106 is in the
    // middle of it and 124 is past it.
    outline->SetEffectDistance({12, 12});
    Draw();
    ExpectAt({540 + 90, 960}, RED);
    ExpectAt({540 + 106, 960}, GREEN);
    ExpectAt({540 + 124, 960}, BLACK);
    ExpectAt({540 + 106, 960 + 106}, GREEN);  // a sharp image has sharp outline corners
}

TEST_F(DrawingTest, SpritesStretchCutAndNineSlice) {
    const Color r = kRed, b = kBlue, g = kGreen;
    // Two pixels side by side, red on the left and blue on the right.
    WriteSprite("Halves", {{r, b}});
    // A 30 by 30 green sprite with a 10 by 10 red square in the middle, matching the border of 10
    // on each side in the JSON file.
    std::vector<std::vector<Color>> framed(30, std::vector<Color>(30, g));
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) framed[y][x] = r;
    WriteSprite("Framed", framed);
    // The temporary stream closes at the end of the statement, so the file is complete before Draw
    // needs the sprite.
    std::ofstream(data / "Sprites" / "Framed.json") << R"({"border": [10, 10, 10, 10]})";

    auto* stretched = Make<Image>("Stretched", canvas, {540, 200}, {400, 100});
    stretched->SetSprite("Halves");
    auto* cut = Make<Image>("Cut", canvas, {540, 500}, {400, 100});
    cut->SetSprite("Halves");
    cut->SetType(ImageType::Filled);
    // Half of the width is shown, x 340 to 540, which leaves the point at 640 black.
    cut->SetFillAmount(0.5f);
    // Spans x 240 to 840 and y 850 to 1150. Plain stretching would make the green frame a third of
    // that, 200 pixels on the left and 100 at the top; sliced, it stays at 40, so 80 pixels in is
    // red.
    auto* sliced = Make<Image>("Sliced", canvas, {540, 1000}, {600, 300});
    sliced->SetSprite("Framed");
    sliced->SetType(ImageType::Sliced);
    sliced->SetPixelsPerUnitMultiplier(0.25f);  // 10 sprite pixels of border become 40 canvas pixels
    Draw();
    ExpectAt({540 - 180, 200}, RED, 8);
    ExpectAt({540 + 180, 200}, BLUE, 8);
    ExpectAt({540 - 180, 500}, RED, 8);
    ExpectAt({540 + 100, 500}, BLACK);
    ExpectAt({240 + 20, 1000}, GREEN, 8);   // in the left border
    ExpectAt({240 + 80, 1000}, RED, 8);     // already the centre, unlike a stretched sprite
    ExpectAt({540, 850 + 20}, GREEN, 8);    // in the top border
    ExpectAt({540, 850 + 80}, RED, 8);
}

TEST_F(DrawingTest, AMissingSpriteIsReportedOnceAndDrawnAsAPlainShape) {
    // Two images with the same missing sprite, drawn in two frames, must still leave a single
    // error.
    for (float y : {400.0f, 800.0f}) {
        auto* image = Make<Image>("Missing", canvas, {540, y}, {200, 200});
        image->SetSprite("NoSuchSprite");
        image->SetColor(kGreen);
    }
    Draw();
    Draw();
    ExpectAt({540, 400}, GREEN);
    ExpectAt({540, 800}, GREEN);
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchSprite.png"), std::string::npos) << errors[0];
}

// Where the lit pixels of a drawing lie, in canvas pixels.
struct Lit {
    // Counts samples on a grid of every second pixel both ways, so roughly a quarter of the pixels
    // really lit.
    int count = 0;
    // Runs from the first to the last lit sample, and keeps its default while count is 0.
    Rect bounds;
};

class TextDrawingTest : public DrawingTest {
protected:
    Lit LitIn(Rect area) {
        Lit lit;
        // Starts beyond any canvas coordinate, so the first lit sample sets all four limits.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (float y = area.yMin(); y < area.yMax(); y += 2)
            for (float x = area.xMin(); x < area.xMax(); x += 2) {
                // Red alone decides, so this suits white text on black. Faint glyph edges below
                // half brightness do not count.
                if (At({x, y}).r < 128) continue;
                ++lit.count;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        if (lit.count) lit.bounds = {x0, y0, x1 - x0, y1 - y0};
        return lit;
    }
    Text* Label(const std::string& text, TextAnchor alignment, float size = 80) {
        auto* label = Make<Text>("Label", canvas, {540, 960}, {800, 400});
        label->SetText(text);
        label->SetFontSize(size);
        label->SetAlignment(alignment);
        return label;
    }
    // The rectangle that Label gives its text: 540 - 400 = 140 and 960 - 200 = 760. The two have
    // to change together.
    const Rect box{140, 760, 800, 400};
};

TEST_F(TextDrawingTest, TextIsDrawnInsideItsLabelWhereItsAlignmentPutsIt) {
    const TextAnchor alignments[] = {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight,
                                     TextAnchor::UpperRight, TextAnchor::LowerLeft};
    for (TextAnchor alignment : alignments) {
        SCOPED_TRACE(static_cast<int>(alignment));
        auto* label = Label("Sumweave", alignment);
        Draw();
        Lit inside = LitIn(box);
        EXPECT_GT(inside.count, 300);
        // The strips above and below the label, across the whole canvas, must stay dark.
        EXPECT_EQ(LitIn({0, 0, 1080, box.yMin()}).count + LitIn({0, box.yMax(), 1080, 1920 - box.yMax()}).count, 0);
        // The lit pixels hug the edge or the middle the alignment names; glyphs
        // keep a little room to the line's edges, more below than above.
        const Rect& lit = inside.bounds;
        // Part 0 is left or upper and 1 is the middle; the default branch takes right or lower.
        switch (HorizontalPart(alignment)) {
            case 0: EXPECT_NEAR(lit.xMin(), box.xMin(), 12); break;
            case 1: EXPECT_NEAR(lit.x + lit.width / 2, 540, 12); break;
            default: EXPECT_NEAR(lit.xMax(), box.xMax(), 12);
        }
        switch (VerticalPart(alignment)) {
            case 0: EXPECT_NEAR(lit.yMin(), box.yMin(), 30); break;
            case 1: EXPECT_NEAR(lit.y + lit.height / 2, 960, 20); break;
            default: EXPECT_NEAR(lit.yMax(), box.yMax(), 30);
        }
        // The label has to go at once, or the next round would draw over it and count its pixels
        // too.
        DestroyImmediate(label->GetGameObject());
    }
}

TEST_F(TextDrawingTest, LongTextWrapsAtTheLabelWidthAndTruncatesBelowIt) {
    auto* label = Label("one two three four five six seven eight nine ten eleven twelve", TextAnchor::UpperLeft);
    label->Transform()->SetSize({800, 200});
    Draw();
    Lit lit = LitIn({0, 0, 1080, 1920});
    EXPECT_LE(lit.bounds.xMax(), 940 + 2);
    EXPECT_GE(lit.bounds.xMin(), 140 - 2);
    // With the height cut to 200 around y 960, the label ends at 1060.
    EXPECT_LE(lit.bounds.yMax(), 1060 + 2);  // only the lines that fit the 200 pixels
    EXPECT_GT(lit.bounds.height, 120);       // more than one line
}

TEST_F(TextDrawingTest, UnchangedTextIsNotRasterisedAgain) {
    auto* label = Label("Cached", TextAnchor::MiddleCenter);
    Draw();
    // The counter keeps growing over the target's life, so the later checks compare with this
    // value rather than with a fixed number.
    auto first = picture.Target().TextRasterised();
    EXPECT_GT(first, 0u);
    for (int i = 0; i < 3; ++i) {
        label->SetColor({1, 1, 1, 0.5f + 0.1f * i}); // colour and alpha come from the same texture
        Draw();
    }
    EXPECT_EQ(picture.Target().TextRasterised(), first);
    label->SetText("Changed");
    Draw();
    EXPECT_EQ(picture.Target().TextRasterised(), first + 1);
}

TEST_F(DrawingTest, ScreenshotsArePngsOfTheWholeCanvas) {
    Fill("Red", canvas, {100, 100}, {200, 200}, kRed);
    auto file = data / "shots" / "frame.png";
    OffscreenRenderer full;
    std::string error;
    ASSERT_TRUE(full.Screenshot(*engine, file.string(), error)) << error;
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    // The PNG loader chooses its own pixel format, so the surface is converted to 32 bits a pixel
    // before being read as Uint32. Pitch is in bytes, and pitch / 4 makes it pixels: 150 * pitch /
    // 4 + 150 is the pixel {150, 150}, inside the red square that ends at 200.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB888, 0);
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<Uint32*>(rgb->pixels)[150 * rgb->pitch / 4 + 150], rgb->format, &r, &g, &b);
    EXPECT_EQ((Rgb{r, g, b}), RED);
    SDL_GetRGB(static_cast<Uint32*>(rgb->pixels)[250 * rgb->pitch / 4 + 250], rgb->format, &r, &g, &b);
    EXPECT_EQ((Rgb{r, g, b}), BLACK);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(png);

    // A plain file stands where the path needs a folder, so the write must fail and the message
    // must name the target.
    std::ofstream(data / "plain-file") << "x";
    EXPECT_FALSE(full.Screenshot(*engine, (data / "plain-file" / "x.png").string(), error));
    EXPECT_NE(error.find("x.png"), std::string::npos) << error;
}

} // namespace
} // namespace sdl_test

namespace sdl_test {
namespace {

// A window of another shape than the canvas shows the background's own colour
// beside it, not black bars; a translucent background is shown opaque there.
TEST_F(DrawingTest, TheRoomAroundTheCanvasTakesTheBackgroundsColour) {
    const struct {
        const char* name;
        Color background;
        Rgb expected;
    } cases[] = {{"opaque", {0.2f, 0.4f, 0.6f, 1}, {51, 102, 153}}, {"half", {0.2f, 0.4f, 0.6f, 0.5f}, {26, 51, 77}}};
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    MakeCanvas();
    OffscreenRenderer wide(800, 960);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera->SetBackgroundColor(c.background);
        wide.Render(*engine);
        for (const Rgb bar : {wide.Pixel(4, 480), wide.Pixel(795, 480)}) EXPECT_LE(Distance(bar, c.expected), 2) << bar;
    }
}

} // namespace
} // namespace sdl_test
