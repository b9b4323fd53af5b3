/*
 * Hand-built SDL events go through the SDL translator into the engine's input, and the tests read
 * back what a frame makes of them: pointer, keys, text and an input field being edited. The
 * fixture passes a batch on in order, then runs one frame so that the queued input takes effect.
 * One translator serves a whole test, so a key pressed in one batch is still down in the next
 * until something lets it go. Positions start as window points or fractions and end as canvas
 * pixels, by way of a letterbox fitted to the output size.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SdlTest.h"
#include "platform/sdl/SdlInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace sdl_test {
namespace {

SDL_Event Mouse(Uint32 type, float x, float y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the position must go into the member that matches the type. The
    // casts drop fractions because these members hold whole numbers.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(x);
        e.motion.y = static_cast<Sint32>(y);
        e.motion.which = which;
    } else {
        e.button.x = static_cast<Sint32>(x);
        e.button.y = static_cast<Sint32>(y);
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// Touch positions are fractions of the window, not points: x 0.5 on a window 1000 points wide is
// point 500.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event TextEvent(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlInputTest : public SdlTest {
protected:
    // Feeds events as a window `window` points across with `output` pixels
    // would see them, then runs a frame.
    bool Feed(std::initializer_list<SDL_Event> events, Vector2Int window = {540, 960}, Vector2Int output = {540, 960}) {
        bool open = true;
        // The translator call stands before && so that it runs for every event; with `open` first,
        // the events after a closing one would be skipped.
        for (const auto& e : events)
            open = translator.Feed(e, Letterbox::Fit(output.x, output.y), window, engine->GetInput()) && open;
        Frames(1);
        return open;
    }
    const Input& In() { return engine->GetInput(); }
    SdlInput translator;
};

TEST_F(SdlInputTest, MouseAndTheFirstFingerAreThePointerInCanvasPixels) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        Vector2Int window, output;
        bool held;
        Vector2 position;
    };
    // A 540 x 960 output shows the canvas at half size, so point (270, 480) becomes (540, 960).
    // With side bars, 0.5 of 1000 points is 500, less a bar of 230 is 270, doubled is 540. On the
    // high-DPI window 135 points are 270 pixels, then 540 on the canvas.
    const Case cases[] = {
        {"left button", {Mouse(SDL_MOUSEBUTTONDOWN, 270, 480)}, {540, 960}, {540, 960}, true, {540, 960}},
        {"drag with the button held", {Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), Mouse(SDL_MOUSEMOTION, 100, 50)},
         {540, 960}, {540, 960}, true, {200, 100}},
        {"release", {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Mouse(SDL_MOUSEBUTTONUP, 20, 30)}, {540, 960}, {540, 960},
         false, {40, 60}},
        {"right button is not the pointer", {Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_RIGHT)}, {540, 960},
         {540, 960}, false, {0, 0}},
        {"mouse made up from a touch counts once, as the touch",
         {Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}, {540, 960}, {540, 960}, false,
         {0, 0}},
        {"finger on a window with side bars", {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)}, {1000, 960}, {1000, 960}, true,
         {540, 480}},
        {"a second finger is ignored",
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),
          Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), Finger(SDL_FINGERUP, 2, 0.2f, 0.2f)},
         {540, 960}, {540, 960}, true, {540, 960}},
        {"the first finger lifts", {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.25f, 0.5f)},
         {540, 960}, {540, 960}, false, {270, 960}},
        {"high-DPI window", {Mouse(SDL_MOUSEBUTTONDOWN, 135, 240)}, {270, 480}, {540, 960}, true, {540, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Input and translator both start afresh, or a button or finger still down at the end of
        // one case would reach the next.
        engine->GetInput().Reset();
        translator = SdlInput();
        bool open = true;
        for (const auto& e : c.events)
            open = translator.Feed(e, Letterbox::Fit(c.output.x, c.output.y), c.window, engine->GetInput()) && open;
        Frames(1);
        EXPECT_TRUE(open);
        EXPECT_EQ(In().PointerHeld(), c.held);
        EXPECT_NEAR(In().PointerPosition().x, c.position.x, 2.01f);
        EXPECT_NEAR(In().PointerPosition().y, c.position.y, 2.01f);
    }
}

TEST_F(SdlInputTest, KeysTextAndControl) {
    // Control+A arrives as SelectAll, pressed for the frame but not held, and the keypad's Enter
    // as plain Enter. F5 adds nothing to the list of keys, and the text keeps its UTF-8 bytes.
    Feed({KeyEvent(SDL_KEYDOWN, SDLK_LCTRL), KeyEvent(SDL_KEYDOWN, SDLK_a, KMOD_LCTRL), TextEvent("4\xC3\xA9"),
          KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE), KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER), KeyEvent(SDL_KEYDOWN, SDLK_F5)});
    EXPECT_TRUE(In().KeyHeld(Key::LeftControl));
    EXPECT_TRUE(In().KeyPressedThisFrame(Key::SelectAll));
    EXPECT_FALSE(In().KeyHeld(Key::SelectAll));
    EXPECT_EQ(In().TextThisFrame(), "4\xC3\xA9");
    EXPECT_EQ(In().KeysThisFrame(), (std::vector<Key>{Key::LeftControl, Key::SelectAll, Key::Backspace, Key::Enter}));

    Feed({KeyEvent(SDL_KEYUP, SDLK_BACKSPACE)});
    EXPECT_TRUE(In().KeyHeld(Key::LeftControl));
    // Control let go while another window has the keyboard.
    Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    // No key-up was sent for Control; losing the focus alone releases it.
    EXPECT_FALSE(In().KeyHeld(Key::LeftControl));
}

TEST_F(SdlInputTest, ClosingTheWindowOrQuittingEndsTheGame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Feed({quit}));
    EXPECT_FALSE(Feed({WindowEvent(SDL_WINDOWEVENT_CLOSE)}));
    // The same translator has just seen a quit and a close, so this also shows that neither answer
    // sticks.
    EXPECT_TRUE(Feed({WindowEvent(SDL_WINDOWEVENT_RESIZED)}));
}

TEST_F(SdlInputTest, AFieldIsFocusedByAClickAndEditedFromTheKeyboard) {
    auto* go = MakeObject("Field", MakeCanvas()->GetGameObject(), {540, 960}, {400, 80});
    go->AddComponent<Image>();
    auto* field = go->AddComponent<InputField>();
    auto* label = GameObject::Create("Text", go)->AddComponent<Text>();
    label->Transform()->Stretch();
    field->SetTextComponent(label);
    field->SetText("5");

    Feed({Mouse(SDL_MOUSEBUTTONDOWN, 270, 480)});
    Feed({Mouse(SDL_MOUSEBUTTONUP, 270, 480)});
    ASSERT_TRUE(field->IsFocused());
    // The click selected the old "5", so "1" replaces it and "2" is added after it.
    Feed({TextEvent("1"), TextEvent("2")});
    EXPECT_EQ(field->GetText(), "12");
    Feed({KeyEvent(SDL_KEYDOWN, SDLK_a, KMOD_LCTRL), TextEvent("7")});
    EXPECT_EQ(field->GetText(), "7");
    Feed({KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE), KeyEvent(SDL_KEYDOWN, SDLK_RETURN)});
    EXPECT_EQ(field->GetText(), "");
    EXPECT_FALSE(field->IsFocused());
}

} // namespace
} // namespace sdl_test
