/*
 * Builds the editor's whole screen in code, from the camera and canvas down to the last label.
 * Small helpers turn top-left pixel positions into boxes, labels, buttons, fields and sliders;
 * BuildEditorScene places these, then hands them to one LevelGenerator, which has to come after
 * the objects its setters take. Click handlers reach the editor through a Ref that they test
 * first. In development a viewer panel is added at the end, with a GridViewer of its own that
 * shares just the editor's size and count fields.
 */
#include "generator/editor/EditorScene.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include "board/BoardPrefabs.h"
#include "board/Grid.h"
#include "generator/editor/DecimalText.h"
#include "generator/editor/EditorPrefabs.h"
#include "generator/editor/GridViewer.h"
#include "generator/editor/LevelGenerator.h"
#include "generator/editor/LevelPanel.h"
#include "platform/App.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presets/NumberInputFieldCreator.h"
#include "puzzle/Levels.h"

namespace Game::LevelEditor {

using namespace platform;

namespace {

constexpr Color SCREEN_COLOR{0.16f, 0.17f, 0.21f, 1};
constexpr Color PANEL_COLOR{0.22f, 0.23f, 0.28f, 1};
constexpr Color CAPTION_COLOR{0.92f, 0.92f, 0.95f, 1};
// Also the colour of the filled part of the weight sliders.
constexpr Color BUTTON_COLOR{0.32f, 0.55f, 0.86f, 1};
constexpr Color MESSAGE_COLOR{1, 0.45f, 0.4f, 1};

// A box placed by its top-left corner in the parent's pixels (y down).
GameObject* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
    auto* go = GameObject::Create(name, parent);
    // The anchor is the parent's top-left corner with y pointing up, and the position is that of
    // the box's centre. A box at 20, 494 of size 200 x 36 therefore goes to (120, -512).
    go->Transform()->Place({0, 1}, {w, h}, {x + w / 2, -(y + h / 2)});
    return go;
}

Text* Label(const std::string& name, GameObject* parent, float x, float y, float w, float h, const std::string& text,
            float size, Color color, TextAnchor anchor = TextAnchor::MiddleLeft) {
    auto* label = Box(name, parent, x, y, w, h)->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(anchor);
    return label;
}

// The name becomes the object's name, which the automation dump uses as the key for buttons below
// the editor, so it should stay unique there. The caption is what the designer sees, and falls
// back to the name when empty.
Button* MakeButton(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                   float fontSize = 30, const std::string& caption = {}) {
    auto* go = Box(name, parent, x, y, w, h);
    auto* image = go->AddComponent<Image>();
    image->SetRoundedRectangle(12);
    image->SetColor(BUTTON_COLOR);
    auto* button = go->AddComponent<Button>();
    button->SetTargetGraphic(image);
    auto* label = GameObject::Create("Text", go);
    label->Transform()->Stretch(6, 0, 6, 0);
    auto* text = label->AddComponent<Text>();
    text->SetText(caption.empty() ? name : caption);
    text->SetFontSize(fontSize);
    text->SetBold(true);
    text->SetColor(Color::White());
    text->SetAlignment(TextAnchor::MiddleCenter);
    // A caption too long for its button runs over the sides instead of breaking into a second
    // line.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    return button;
}

// Ties a button to a call on the editor. The handler keeps a Ref and tests it, so a click that
// comes after the editor is gone does nothing. The call is captured by value, which lets callers
// pass a temporary lambda.
template <typename F>
void OnClick(Button* button, Ref<LevelGenerator> editor, F call) {
    button->OnClick().Subscribe([editor, call] {
        if (editor) call(*editor.Get());
    });
}

// Keeps an input with its complaint line, so that BuildEditorScene can register the two as a pair.
struct Field {
    InputField* input;
    Text* message;
};

// A caption, the field itself (named as the designer reads it) and the line
// below it where complaints show.
Field MakeField(GameObject* parent, const std::string& name, float x, float y, const std::string& initial) {
    Label(name + " Caption", parent, x, y, 150, 60, name, 26, CAPTION_COLOR, TextAnchor::MiddleRight);
    // The caption takes 150, a gap 8 and the field 196, together 354, which fits the 360 between
    // the columns of fields.
    auto* go = Box(name, parent, x + 158, y, 196, 60);
    auto* bg = go->AddComponent<Image>();
    bg->SetRoundedRectangle(8);
    bg->SetColor(Color::White());
    auto* label = GameObject::Create("Text", go);
    label->Transform()->Stretch(10, 5, 10, 5);
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(30);
    text->SetColor({0.1f, 0.1f, 0.1f, 1});
    text->SetAlignment(TextAnchor::MiddleLeft);
    auto* input = go->AddComponent<InputField>();
    // Ten characters are just enough for 2147483647, the largest value ParseDecimal can return; a
    // sign uses up one of them.
    input->SetCharacterLimit(10);
    input->SetTextComponent(text);
    input->SetText(initial);
    // Starts 2 below the field and ends 86 below the row's top. The first row of fields, at 12,
    // thus ends at 98, clear of the second at 104.
    auto* message = Label(name + " Message", parent, x + 158, y + 62, 200, 24, "", 20, MESSAGE_COLOR);
    message->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    return {input, message};
}

// Two decimals keep the caption steady while the slider moves: "+" at 0.5 reads "+  0.50".
// snprintf cuts off a text that would not fit the buffer.
std::string WeightText(const std::string& op, float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s  %.2f", op.c_str(), value);
    return buffer;
}

// Builds the caption, the track, the fill and the handle, then joins them through the slider. The
// name identifies the objects, while op is the sign shown to the designer.
Slider* MakeWeightSlider(GameObject* parent, const std::string& name, const std::string& op, float x, float y) {
    auto* caption = Label(name + " Caption", parent, x, y, 250, 32, WeightText(op, 0.5f), 26, CAPTION_COLOR,
                          TextAnchor::MiddleCenter);
    auto* go = Box(name, parent, x + 10, y + 38, 230, 28);
    auto* track = go->AddComponent<Image>();
    track->SetRoundedRectangle(10);
    track->SetColor({0.4f, 0.42f, 0.5f, 1});
    auto* slider = go->AddComponent<Slider>();
    auto* fillArea = GameObject::Create("Fill Area", go);
    fillArea->Transform()->Stretch();
    auto* fill = GameObject::Create("Fill", fillArea);
    fill->Transform()->SetSizeDelta({0, 0});
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->SetRoundedRectangle(10);
    fillImage->SetColor(BUTTON_COLOR);
    // Presses on the filled part pass through to the track, which carries the slider.
    fillImage->SetRaycastTarget(false);
    auto* handleArea = GameObject::Create("Handle Area", go);
    handleArea->Transform()->Stretch();
    auto* handle = GameObject::Create("Handle", handleArea);
    handle->Transform()->SetSizeDelta({24, 12});
    auto* handleImage = handle->AddComponent<Image>();
    handleImage->SetRoundedRectangle(10);
    handleImage->SetColor(Color::White());
    slider->SetFillRect(fill->Transform());
    slider->SetHandleRect(handle->Transform());
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    // Set before the listener below exists, so the caption does not hear of it. That is why the
    // caption is created with the same 0.5; the two must be changed together.
    slider->SetValue(0.5f);
    // The caption is a separate object from the slider and may be gone when a value arrives, hence
    // the Ref and the test.
    Ref<Text> label(caption);
    slider->OnValueChanged().Subscribe([label, op](float value) {
        if (label) label->SetText(WeightText(op, value));
    });
    return slider;
}

// One above the highest stored number, so gaps are not reused: levels 1, 2 and 5 give 6. With no
// levels it gives 1, the lowest number the Level field accepts.
int NextFreeLevel() {
    int highest = 0;
    for (const auto& level : *Levels::Default()) highest = std::max(highest, level.level);
    return highest + 1;
}

// The generator viewer's steps as a panel over the board, for development.
void BuildViewerPanel(GameObject* canvas, GameObject* controls, Ref<LevelGenerator> editor) {
    // Sits under the canvas and not under the editor's screen, so its step buttons do not appear
    // among the editor's buttons in the dump. The toggle, placed in the controls, does.
    auto* root = Box("Generator Viewer", canvas, 0, 0, 1080, 960);
    // Among the controls, where it covers no cell of a wide board.
    auto* toggle = MakeButton(controls, "Viewer", 930, 492, 140, 40, 24);
    auto* panel = Box("Viewer Panel", root, 0, 0, 1080, 960);
    auto* bg = panel->AddComponent<Image>();
    bg->SetColor({0.08f, 0.09f, 0.12f, 0.96f});
    auto* viewer = panel->AddComponent<Algorithm::GridViewer>();
    auto* model = Label("Viewer Model", panel, 30, 230, 1020, 700, "", 30, CAPTION_COLOR, TextAnchor::UpperLeft);
    model->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    Ref<Algorithm::GridViewer> viewerRef(viewer);
    Ref<Text> modelRef(model);
    // Writes the viewer's current step counts and model as text. It captures two Refs by value
    // because copies of it live on in the click handlers after this function has returned.
    auto show = [viewerRef, modelRef] {
        if (!viewerRef || !modelRef) return;
        const auto& v = *viewerRef.Get();
        modelRef->SetText(std::to_string(v.InsertCommands().size()) + " layout steps, " +
                          std::to_string(v.EquationCommands().size()) + " filling steps\n\n" +
                          Algorithm::GridViewer::Describe(v.Model()));
    };
    // std::function lets steps with different captures share one array: the first holds the
    // editor, the others hold nothing.
    struct Step {
        const char* name;
        std::function<void(Algorithm::GridViewer&)> run;
    };
    const Step steps[] = {
        {"Viewer Generate",
         [editor](Algorithm::GridViewer& v) {
             // The editor's size and count fields, when they hold numbers.
             if (editor) {
                 // A missing field and text that is no number both come out as 0, which the tests
                 // below take as "not given".
                 auto read = [](InputField* field) {
                     auto value = field ? ParseDecimal(field->GetText()) : std::nullopt;
                     return value.value_or(0);
                 };
                 const int x = read(editor->XSizeField());
                 const int y = read(editor->YSizeField());
                 const int n = read(editor->EquationCountField());
                 // Width and height are taken together or not at all; otherwise the viewer keeps
                 // the size it had. With 7 and an empty field, for example, y is 0 and SetSize is
                 // not called.
                 if (x > 0 && y > 0 && x <= LevelGenerator::MAX_BOARD_SIDE && y <= LevelGenerator::MAX_BOARD_SIDE)
                     v.SetSize({x, y});
                 if (n > 0) v.SetCount(n);
             }
             // Runs without an editor too, on whatever size and count the viewer already holds.
             v.Generate();
         }},
        {"Viewer Next", [](Algorithm::GridViewer& v) { v.Next(); }},
        {"Viewer Previous", [](Algorithm::GridViewer& v) { v.Previous(); }},
        {"Viewer Run All", [](Algorithm::GridViewer& v) { v.RunAll(); }},
        {"Viewer Check", [](Algorithm::GridViewer& v) { v.CheckAllEquations(); }},
        {"Viewer Next Equation", [](Algorithm::GridViewer& v) { v.NextEquation(); }},
        {"Viewer Previous Equation", [](Algorithm::GridViewer& v) { v.PreviousEquation(); }},
        {"Viewer Run All Equation", [](Algorithm::GridViewer& v) { v.RunAllEquation(); }},
        {"Viewer Run Until Error", [](Algorithm::GridViewer& v) { v.RunUntilError(); }},
    };
    int i = 0;
    for (const auto& step : steps) {
        // Fills rows of three from the left: button 4 lands in column 1, row 1, at x 320 and y
        // 128. The nine buttons end at y 218, just above the model text at 230, so a tenth would
        // run into it.
        const float x = 20 + static_cast<float>(i % 3) * 300;
        const float y = 80 + static_cast<float>(i / 3) * 48;
        // Named apart from the editor's own buttons; captioned by the step alone.
        const std::string caption = std::string(step.name).substr(std::string("Viewer ").size());
        auto* button = MakeButton(panel, step.name, x, y, 290, 42, 22, caption);
        // The handler needs its own copies of the function and the name, since the steps array is
        // gone once this function returns.
        auto run = step.run;
        std::string name = step.name;
        button->OnClick().Subscribe([viewerRef, run, show, name] {
            if (!viewerRef) return;
            // A step that throws is logged by name and goes no further, so it cannot escape into
            // the code that delivers the click. The text is refreshed afterwards either way and
            // shows whatever state the step left behind.
            try {
                run(*viewerRef.Get());
            } catch (const std::exception& e) {
                Log::Warning("Generator viewer: " + name + " failed: " + e.what());
            }
            show();
        });
        ++i;
    }
    // Starts closed; the handler below opens and closes it.
    panel->SetActive(false);
    Ref<GameObject> panelRef(panel);
    toggle->OnClick().Subscribe([panelRef, show] {
        if (!panelRef) return;
        // Flips the panel's own flag. The refresh that follows means an opened panel shows the
        // model as it is now, not as it was when last closed.
        panelRef->SetActive(!panelRef->ActiveSelf());
        show();
    });
}

} // namespace

// Stacks three bands that fill the 1920 pixels of height exactly: the board from 0 to 960, the
// controls to 1625 and the level list to 1920. Making one taller means moving those below it.
void BuildEditorScene() {
    auto* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // One world unit a canvas pixel: half the 1920-pixel height.
    camera->SetOrthographicSize(Camera::SCREEN_HEIGHT / 2);
    camera->SetBackgroundColor(SCREEN_COLOR);

    auto* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    // Goes with the camera size above: both take one world unit as one pixel, so changing either
    // alone would scale the screen.
    canvas->SetPixelsPerUnit(1);
    auto* background = GameObject::Create("Background", canvasObject);
    background->Transform()->Stretch();
    background->AddComponent<Image>()->SetColor(SCREEN_COLOR);

    auto* screen = GameObject::Create("Level Editor", canvasObject);
    screen->Transform()->Stretch();

    // The board first: the screen finds the first board below it.
    auto* boardObject = Box("Board", screen, 0, 0, 1080, 960);
    auto* backdrop = boardObject->AddComponent<Image>();
    backdrop->SetColor(LevelGenerator::BOARD_BACKDROP_COLOR);
    // The backdrop is there to be seen and must not catch presses.
    backdrop->SetRaycastTarget(false);
    auto* boardContent = GameObject::Create("Content", boardObject);
    boardContent->Transform()->Stretch();
    auto* grid = boardObject->AddComponent<Game::Grid>();
    grid->SetContent(boardContent->Transform());
    grid->SetCellHolderPrefab(BoardPrefabs::CellHolder());

    auto* controls = Box("Controls", screen, 0, 960, 1080, 665);
    controls->AddComponent<Image>()->SetColor(PANEL_COLOR);

    // The six fields get a box of their own, and the NumberInputFieldCreator added to it below
    // finds them already in place. Columns are 360 apart.
    auto* fields = Box("Fields", controls, 0, 0, 1080, 190);
    Field xSize = MakeField(fields, "X Size", 0, 12, "7");
    Field ySize = MakeField(fields, "Y Size", 360, 12, "7");
    Field equationCount = MakeField(fields, "Equation Count", 720, 12, "6");
    Field boxCount = MakeField(fields, "Box Count", 0, 104, "6");
    Field maxValue = MakeField(fields, "Max Value", 360, 104, "50");
    // Opens on a number above those of the stored levels, so the field does not start out naming
    // an existing one.
    Field level = MakeField(fields, "Level", 720, 104, std::to_string(NextFreeLevel()));
    fields->AddComponent<Game::NumberInputFieldCreator>()->SetDownIcon("EditorArrowDown");

    // The sliders stand 265 apart and all open at 0.5, which gives the four operators equal
    // weights at the start.
    Slider* plus = MakeWeightSlider(controls, "Plus Weight", "+", 15, 195);
    Slider* minus = MakeWeightSlider(controls, "Minus Weight", "-", 280, 195);
    Slider* multiply = MakeWeightSlider(controls, "Multiply Weight", "x", 545, 195);
    Slider* divide = MakeWeightSlider(controls, "Divide Weight", "/", 810, 195);

    // The names given here are both the captions and the keys in the dump, so rewording a button
    // changes what automation has to look for.
    Button* generatePuzzle = MakeButton(controls, "Generate Puzzle", 10, 278, 257, 66, 24);
    Button* generateEquation = MakeButton(controls, "Generate Equation", 277, 278, 257, 66, 24);
    Button* pickBoxes = MakeButton(controls, "Pick Boxes", 544, 278, 257, 66, 24);
    Button* check = MakeButton(controls, "Check", 811, 278, 257, 66, 24);
    Button* save = MakeButton(controls, "Save", 10, 352, 348, 62);
    Button* load = MakeButton(controls, "Load", 366, 352, 348, 62);
    Button* play = MakeButton(controls, "Play", 722, 352, 348, 62);
    Button* previous = MakeButton(controls, "Previous Level", 10, 422, 348, 62);
    Button* next = MakeButton(controls, "Next Level", 366, 422, 348, 62);
    Button* stop = MakeButton(controls, "Stop", 722, 422, 348, 62);

    Label("Equations Caption", controls, 20, 494, 200, 36, "Equations", 26, CAPTION_COLOR);
    Text* equationCountText = Label("Equation Counter", controls, 200, 494, 200, 36, "0", 28, Color::White());
    Label("Blanks Caption", controls, 560, 494, 200, 36, "Blanks", 26, CAPTION_COLOR);
    Text* boxCountText = Label("Box Counter", controls, 700, 494, 200, 36, "0/0", 28, Color::White());

    auto* running = Box("Running", controls, 10, 534, 1060, 40);
    auto* runningBg = running->AddComponent<Image>();
    runningBg->SetRoundedRectangle(8);
    runningBg->SetColor({0.95f, 0.7f, 0.2f, 1});
    runningBg->SetRaycastTarget(false);
    // Slides along the bottom of the bar while the job works.
    auto* marker = Box("Running Marker", running, 0, 34, 120, 6);
    // The marker is built at the bar's left end with its centre at 60, which is where
    // EditorJobs::MarkerCentre puts it on tick 0.
    auto* markerImage = marker->AddComponent<Image>();
    markerImage->SetRoundedRectangle(3);
    markerImage->SetColor({0.35f, 0.2f, 0.05f, 1});
    markerImage->SetRaycastTarget(false);
    Text* runningText = Label("Running Text", running, 12, 0, 1036, 40, "", 24, {0.1f, 0.1f, 0.1f, 1});
    // Hides the bar together with the marker and the text, which are its children.
    running->SetActive(false);
    Text* status = Label("Status", controls, 14, 578, 1052, 84, "", 22, CAPTION_COLOR, TextAnchor::UpperLeft);

    // Added to the screen object, above both the board and the controls, which is what lets the
    // dump find the buttons by searching below the editor.
    auto* editor = screen->AddComponent<LevelGenerator>();
    editor->SetGrid(grid);
    // The editor's own cell with the extra dot, not the game's plain one.
    editor->SetCellPrefab(EditorPrefabs::BoardCell());
    // The four parameters take the same kind of pointer, so a wrong order would compile and
    // quietly swap the operators' weights.
    editor->SetProbabilitySliders(plus, minus, multiply, divide);
    editor->SetXSizeField(xSize.input);
    editor->SetYSizeField(ySize.input);
    editor->SetEquationCountField(equationCount.input);
    editor->SetBoxCountField(boxCount.input);
    editor->SetMaxValueField(maxValue.input);
    editor->SetLevelField(level.input);
    // Pairs each input with its own line. A new field has to be listed here as well as passed to
    // its setter.
    for (const Field& f : {xSize, ySize, equationCount, boxCount, maxValue, level})
        editor->SetFieldMessage(f.input, f.message);
    editor->SetEquationCountText(equationCountText);
    editor->SetBoxCountText(boxCountText);
    // Load, Save and Play are handed over without an OnClick below, so their handlers are not to
    // be found in this function. Pick Boxes and Check are the reverse: they are wired below but
    // not handed over.
    editor->SetLoadButton(load);
    editor->SetSaveButton(save);
    editor->SetPlayButton(play);
    editor->SetNextLevelButton(next);
    editor->SetPreviousButton(previous);
    editor->SetGeneratePuzzleButton(generatePuzzle);
    editor->SetGenerateEquationButton(generateEquation);
    editor->SetStopButton(stop);
    editor->SetRunningEffect(running);
    editor->SetRunningText(runningText);
    editor->SetRunningMarker(marker->Transform());
    editor->SetStatusText(status);
    Ref<LevelGenerator> editorRef(editor);
    OnClick(generatePuzzle, editorRef, [](LevelGenerator& g) { g.OnClickGeneratePuzzle(); });
    OnClick(generateEquation, editorRef, [](LevelGenerator& g) { g.OnClickGenerateEquation(); });
    OnClick(pickBoxes, editorRef, [](LevelGenerator& g) { g.PickBoxes(); });
    OnClick(check, editorRef, [](LevelGenerator& g) { g.CheckAllEquations(); });
    OnClick(next, editorRef, [](LevelGenerator& g) { g.NextLevel(); });
    OnClick(previous, editorRef, [](LevelGenerator& g) { g.PreviousLevel(); });
    OnClick(stop, editorRef, [](LevelGenerator& g) { g.StopEnumerator(); });

    // The level list along the bottom, scrolled sideways.
    auto* list = Box("Level List", canvasObject, 0, 1625, 1080, 295);
    // The list hangs from the canvas beside the editor's screen, so the miniature boards in its
    // tiles are not among the boards below that screen.
    list->AddComponent<Image>()->SetColor({0.12f, 0.13f, 0.16f, 1});
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->SetVertical(false);
    auto* content = GameObject::Create("Content", list);
    // Pinned by its top-left corner, so that it grows to the right as tiles are added and the
    // first tile keeps its place.
    content->Transform()->Place({0, 1}, {1080, 295}, {0, 0}, {0, 1});
    auto* layout = content->AddComponent<LayoutGroup>(LayoutAxis::Horizontal);
    layout->SetSpacing(12);
    // 10 above and 10 below a tile of 275 make up the list's height of 295 exactly.
    layout->SetPadding({10, 10, 10, 10});
    layout->SetChildAlignment(TextAnchor::MiddleLeft);
    // The content takes its width from its tiles: ten of them need 10 x 240, 9 gaps of 12 and 20
    // of padding, 2528 in all, which is then scrolled within 1080.
    layout->SetFitContent(true);
    scroll->SetContent(content->Transform());
    auto* panel = list->AddComponent<LevelPanel>();
    panel->SetScroll(scroll);
    panel->SetLevelTilePrefab(EditorPrefabs::LevelTile());

    // Comes last because it needs the controls and the editor, and because a later child of the
    // canvas lies over the board.
    if (App::IsDevelopment()) BuildViewerPanel(canvasObject, controls, editorRef);
}

} // namespace Game::LevelEditor
