/*
 * Turns each frame's keys and typed text into moves on the board or taps on buttons, going through
 * the board's click handler and the pointer input so that a key ends in the same code as a tap.
 * Update takes over a blank chosen by tapping, then handles keys, then text, then sends digits
 * whose pause has run out; LateUpdate lays the ring around the focused button. The chosen blank,
 * the typed digits and the focus carry over between frames, so the blank and the focus are checked
 * again before use. Arrows, digits, Backspace and undo act only while BoardInPlay() holds; Tab,
 * Escape, Enter on a focused button and help also answer outside play.
 */
#include "progress/KeyboardPlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/CellPool.h"
#include "board/CellTransporter.h"
#include "board/ClickInteractionHandler.h"
#include "board/Grid.h"
#include "board/MemberCell.h"
#include "board/PoolCellHolder.h"
#include "flow/ButtonWithCount.h"
#include "flow/GameController.h"
#include "flow/GamePlayPanel.h"
#include "flow/LevelCompletePanel.h"
#include "flow/LevelManager.h"
#include "flow/LoadingPanel.h"
#include "flow/PopUpPanel.h"
#include "flow/SharedUIManager.h"
#include "flow/UIManager.h"
#include "flow/Widgets.h"
#include "platform/Engine.h"
#include "platform/EngineInstance.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/automation/Dump.h"
#include "platform/automation/Targets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presets/PresetValue.h"
#include "progress/PlayTracker.h"

namespace Game::Progress {

using namespace platform;

namespace {
constexpr int RING_SORT_ORDER = 300;
constexpr float RING_WIDTH = 8;
constexpr float RING_GAP = 6;
// Buttons whose middles lie this close in height share a row for Tab.
constexpr float ROW_TOLERANCE = 40;

std::string TextOf(const char* key, const char* fallback) {
    return Tovak::Presets::PresetValue<std::string>(key, fallback).Value();
}

// Pressables tests this same point for cover and Press taps it, so the two must go on sharing it.
// Y grows downwards here.
Vector2 CentreOf(const GameObject& go) { return automation::CanvasPixelOf(go); }

// A hit test usually lands on a button's face or label, so the walk goes up through the parents. A
// null `go`, when nothing was hit, gives false.
bool IsDescendantOrSelf(const GameObject* go, const GameObject* of) {
    for (; go; go = go->Parent())
        if (go == of) return true;
    return false;
}

// The buttons a tap could press now: live, and not covered at their middle.
std::vector<GameObject*> Pressables() {
    Engine& engine = Engine::Current();
    const auto targets = Input::RaycastTargets(engine);
    std::vector<GameObject*> out;
    for (auto* button : engine.FindObjectsOfType<Button>()) {
        GameObject* go = button->GetGameObject();
        if (!go->ActiveInHierarchy() || !button->IsInteractable()) continue;
        // A button under a pop-up is hit-tested to the pop-up instead and drops out, so Tab stays
        // among the buttons of whatever lies on top.
        if (!IsDescendantOrSelf(Input::HitTest(targets, CentreOf(*go)), go)) continue;
        out.push_back(go);
    }
    std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
        const Vector2 pa = CentreOf(*a), pb = CentreOf(*b);
        if (std::fabs(pa.y - pb.y) > ROW_TOLERANCE) return pa.y < pb.y;
        return pa.x < pb.x;
    });
    return out;
}

// Empty for a cell that is not a MemberCell. SendTyped never searches with an empty string, so
// such a cell can't match there.
std::string CellNumber(const Cell* cell) {
    auto* member = dynamic_cast<const MemberCell*>(cell);
    return member ? member->Value() : std::string();
}

void RegisterDump() {
    // The dump is registered once per process, while Build may run again. The handler captures
    // nothing and asks for Instance() at each dump, so it follows the newest component.
    static bool registered = false;
    if (registered) return;
    registered = true;
    automation::Dump::Register("keyboard", []() -> nlohmann::json {
        auto* keys = KeyboardPlay::Instance();
        if (!keys) return nullptr;
        nlohmann::json out = {{"typed", keys->Typed()}, {"selected", nullptr}, {"focus", nullptr}};
        if (CellHolder* holder = keys->Selected())
            out["selected"] = {{"x", holder->Coordinate().x}, {"y", holder->Coordinate().y}};
        if (GameObject* focus = keys->Focused()) {
            const Rect r = automation::CanvasRectOf(*focus);
            out["focus"] = {{"name", focus->Name()},
                            {"rect", {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}}};
        }
        return out;
    });
}
} // namespace

// The game-play screen, the level-complete panel and the loading panel are left out: BoardInPlay()
// needs this list empty, and CloseTop() would send Escape to whatever is in it. A panel still
// animating counts as long as Showing() is true, so the board gets no keys beneath it.
std::vector<ShowHidable*> OpenPanels() {
    Engine& engine = Engine::Current();
    std::vector<ShowHidable*> open;
    for (auto* panel : engine.FindObjectsOfType<ShowHidable>()) {
        if (dynamic_cast<GamePlayPanel*>(panel) || dynamic_cast<LevelCompletePanel*>(panel) ||
            dynamic_cast<LoadingPanel*>(panel))
            continue;
        if (panel->Showing() && panel->CurrentShowState() != ShowState::Hide) open.push_back(panel);
    }
    // The draw order is worked out only when there is something to rank. CloseTop() relies on the
    // last entry being the one drawn on top.
    if (open.size() > 1) {
        const auto order = Input::DrawOrder(engine);
        auto rank = [&order](ShowHidable* panel) {
            return std::find(order.begin(), order.end(), panel->GetGameObject()) - order.begin();
        };
        std::sort(open.begin(), open.end(), [&rank](ShowHidable* a, ShowHidable* b) { return rank(a) < rank(b); });
    }
    return open;
}

KeyboardPlay* KeyboardPlay::Instance() { return EngineInstance<KeyboardPlay>::Get(); }

KeyboardPlay* KeyboardPlay::Build(GameObject*) {
    RegisterDump();
    // The ring draws over every canvas, the pop-up's too.
    auto* root = GameObject::Create("KeyboardFocus");
    root->AddComponent<Canvas>()->SetSortOrder(RING_SORT_ORDER);
    auto* keys = root->AddComponent<KeyboardPlay>();
    EngineInstance<KeyboardPlay>::Set(keys);
    auto* ring = GameObject::Create("FocusRing", root);
    ring->Transform()->Place({0.5f, 0.5f}, {10, 10});
    // LateUpdate sizes and places the bars by index, so this order must match its `sizes` and
    // `places`.
    for (const char* side : {"Top", "Bottom", "Left", "Right"}) {
        Image* bar = Widgets::Box(ring, side, {RING_WIDTH, RING_WIDTH}, {0, 0}, Widgets::ACCENT);
        // A bar that took raycasts could cover the middle of a neighbouring button, which would
        // hide it from Pressables() and swallow its tap.
        bar->SetRaycastTarget(false);
        keys->_ringBars.emplace_back(bar);
    }
    ring->SetActive(false);
    keys->_ring = ring;
    return keys;
}

void KeyboardPlay::OnDestroy() { EngineInstance<KeyboardPlay>::Clear(this); }

// Looked up on every call rather than kept, so it always belongs to the grid now on the board.
// Null without a level manager, a grid or a handler on it; callers must check.
ClickInteractionHandler* KeyboardPlay::Clicks() const {
    auto* levels = LevelManager::Instance();
    Grid* grid = levels ? levels->GetGrid() : nullptr;
    return grid ? grid->GetComponent<ClickInteractionHandler>() : nullptr;
}

// Needs a level in the Playing state, no level-complete sequence running and no open panel. A
// missing UIManager does not block play.
bool KeyboardPlay::BoardInPlay() const {
    auto* levels = LevelManager::Instance();
    if (!levels || levels->CurrentState() != LevelManager::State::Playing) return false;
    if (auto* ui = UIManager::Instance(); ui && ui->LevelCompleteRunning()) return false;
    return OpenPanels().empty();
}

// The holders the player may fill: active, visible and not fixed by the puzzle. Filled ones are
// included, since they can be chosen and taken back. Empty without a grid.
std::vector<CellHolder*> KeyboardPlay::Blanks() const {
    std::vector<CellHolder*> out;
    auto* levels = LevelManager::Instance();
    Grid* grid = levels ? levels->GetGrid() : nullptr;
    if (!grid) return out;
    for (const auto& tile : grid->Tiles())
        if (CellHolder* holder = tile.Get(); holder && holder->Active() && !holder->FixedItem() &&
                                             holder->GetGameObject()->ActiveInHierarchy())
            out.push_back(holder);
    // Reading order on the screen.
    std::sort(out.begin(), out.end(), [](CellHolder* a, CellHolder* b) {
        const Vector2 pa = CentreOf(*a->GetGameObject()), pb = CentreOf(*b->GetGameObject());
        // Heights up to one pixel apart count as the same row, so tiny layout differences don't
        // upset the left-to-right order.
        if (std::fabs(pa.y - pb.y) > 1) return pa.y < pb.y;
        return pa.x < pb.x;
    });
    return out;
}

// `_selected` can outlast its use, for example when the level changes or the holder becomes fixed.
// It is returned only while it is among the current blanks, so callers need test for null alone.
CellHolder* KeyboardPlay::Selected() const {
    CellHolder* holder = _selected.Get();
    if (!holder) return nullptr;
    const auto blanks = Blanks();
    return std::find(blanks.begin(), blanks.end(), holder) != blanks.end() ? holder : nullptr;
}

void KeyboardPlay::Select(CellHolder* holder) {
    // Stored before the handler is looked up, so the choice stands even when there is nothing to
    // highlight it. Null clears the choice and leaves the board's highlight alone.
    _selected = holder;
    auto* clicks = Clicks();
    if (!clicks || !holder) return;
    // The board's own highlight, as a tap on the blank gives.
    if (clicks->Focus()) clicks->SwitchFocusHolder(holder);
    else clicks->TileOnClicked(holder);
}

void KeyboardPlay::SelectNextEmpty() {
    const auto blanks = Blanks();
    if (blanks.empty()) return;
    auto from = std::find(blanks.begin(), blanks.end(), Selected());
    const std::size_t start = from == blanks.end() ? 0 : static_cast<std::size_t>(from - blanks.begin());
    // Starts after the chosen blank and wraps round, testing the chosen one last. With four blanks
    // and index 2 chosen the order is 3, 0, 1, 2.
    for (std::size_t i = 1; i <= blanks.size(); ++i) {
        CellHolder* next = blanks[(start + i) % blanks.size()];
        if (!next->Item()) {
            Select(next);
            return;
        }
    }
    // A full board keeps the blank it has.
    if (CellHolder* same = Selected()) Select(same);
}

// `direction` is a unit step along one axis, with y down as in CentreOf, so Up is {0, -1}. Nothing
// wraps: with no blank that way the choice stays.
void KeyboardPlay::Move(Vector2 direction) {
    const auto blanks = Blanks();
    if (blanks.empty()) return;
    CellHolder* current = Selected();
    // With nothing chosen the direction is ignored and the first empty blank in reading order is
    // taken, or the first blank when all are filled. SendTyped uses this to find a target.
    if (!current) {
        auto empty = std::find_if(blanks.begin(), blanks.end(), [](CellHolder* h) { return !h->Item(); });
        Select(empty != blanks.end() ? *empty : blanks.front());
        return;
    }
    const Vector2 from = CentreOf(*current->GetGameObject());
    CellHolder* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (CellHolder* holder : blanks) {
        if (holder == current) continue;
        const Vector2 d = CentreOf(*holder->GetGameObject()) - from;
        const float along = d.x * direction.x + d.y * direction.y;
        // Leaves out blanks behind the current one, and those level with it to within a pixel.
        if (along <= 1) continue;
        // Sideways distance counts three times. Going right, a blank at offset (100, 0) scores 100
        // and one at (60, 60) scores 60 + 180 = 240, so the one in line wins although the other is
        // nearer.
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // The nearest blank that way, one in line before one off to the side.
        const float score = along + across * 3;
        if (score < bestScore) bestScore = score, best = holder;
    }
    if (best) Select(best);
}

// Matches the typed digits against the pool and, once the number is settled, plays its cell into
// the chosen blank. `force` settles a number that could still grow into a longer one.
void KeyboardPlay::SendTyped(bool force) {
    if (_typed.empty()) return;
    auto* levels = LevelManager::Instance();
    GameController* controller = levels ? levels->Controller() : nullptr;
    CellPool* pool = controller ? controller->Pool() : nullptr;
    auto* clicks = Clicks();
    // Without a pool or a click handler the digits are dropped, so they don't turn up in front of
    // later typing.
    if (!pool || !clicks) {
        _typed.clear();
        return;
    }
    Cell* exact = nullptr;
    bool longer = false;
    for (const auto& slot : pool->Holders()) {
        Cell* cell = slot ? slot->GetCell() : nullptr;
        if (!cell) continue;
        const std::string number = CellNumber(cell);
        // The first cell with the number wins. A second one with the same number falls to the next
        // test, where its equal length keeps it from counting as longer.
        if (number == _typed && !exact) exact = cell;
        else if (number.size() > _typed.size() && number.compare(0, _typed.size(), _typed) == 0) longer = true;
    }
    if (!exact && !longer) {
        // Nothing in the pool starts so: the typing starts over.
        _typed.clear();
        return;
    }
    // With 1 and 12 in the pool, "1" matches but waits, since a 2 may follow; Enter or the pause
    // forces it. "12" has nothing longer and goes at once.
    if (!exact || (longer && !force)) return;
    _typed.clear();
    if (!Selected()) Move({1, 0});
    CellHolder* target = Selected();
    if (!target) return;
    // The board's focus must be on the target before the pool cell is clicked, as the click itself
    // does not say which blank is meant.
    Select(target);
    clicks->InteractionDetectorOnClicked(exact);
    // SelectNextEmpty counts on from `_selected`, so it has to be the blank just served.
    _selected = target;
    SelectNextEmpty();
}

void KeyboardPlay::TakeBack() {
    CellHolder* holder = Selected();
    auto* levels = LevelManager::Instance();
    Grid* grid = levels ? levels->GetGrid() : nullptr;
    auto* transporter = grid ? grid->GetComponent<CellTransporter>() : nullptr;
    Cell* cell = holder ? holder->Item() : nullptr;
    // An empty blank has nothing to give back, and a cell still in flight is left to land first.
    if (!cell || !transporter || transporter->IsMoving(cell)) return;
    // The holder lets go of its cell before the flight back starts. The same blank is then chosen
    // again, so the next number typed goes there.
    holder->SetItem(nullptr);
    cell->SetHighlight(false);
    transporter->StartRoutine(transporter->Return(cell));
    Select(holder);
}

// The buttons are gathered anew at each step because they come and go with panels. If the focused
// one is no longer among them, Tab starts at the first and Shift+Tab at the last; otherwise the
// size is added before the remainder to keep it from going negative: of 5 buttons, step -1 from 0
// gives (0 - 1 + 5) % 5 = 4.
void KeyboardPlay::MoveFocus(int step) {
    const auto candidates = Pressables();
    if (candidates.empty()) {
        _focus.Reset();
        return;
    }
    auto at = std::find(candidates.begin(), candidates.end(), _focus.Get());
    int index;
    if (at == candidates.end()) index = step > 0 ? 0 : static_cast<int>(candidates.size()) - 1;
    else
        index = (static_cast<int>(at - candidates.begin()) + step + static_cast<int>(candidates.size())) %
                static_cast<int>(candidates.size());
    _focus = candidates[static_cast<std::size_t>(index)];
}

void KeyboardPlay::Press(GameObject* target) {
    if (!target) return;
    // A tap on its middle, so the button does exactly what a finger would make it do.
    Input& input = Engine::Current().GetInput();
    const Vector2 at = CentreOf(*target);
    input.QueuePointerDown(at);
    input.QueuePointerUp(at);
}

// True means Escape has been used up, even when the top panel is in mid-animation and nothing is
// done. HandleKey opens the options only on false, so an impatient second Escape doesn't bring
// them up behind a closing panel.
bool KeyboardPlay::CloseTop() {
    const auto open = OpenPanels();
    if (open.empty()) return false;
    ShowHidable* top = open.back();
    // A panel still coming in may be sent back at once; one already leaving is left to go.
    if (top->CurrentShowState() == ShowState::HideAnimation) return true;
    if (dynamic_cast<PopUpPanel*>(top)) {
        // Its buttons answer once it is fully up.
        if (top->CurrentShowState() != ShowState::Show) return true;
        // A pop-up answers with its first button: "No" to a question, "Ok" to a message.
        for (auto* button : top->GetGameObject()->GetComponentsInChildren<Button>())
            if (button->GetGameObject()->ActiveInHierarchy()) {
                Press(button->GetGameObject());
                break;
            }
        return true;
    }
    top->Exit();
    return true;
}

void KeyboardPlay::ShowHelp() {
    // With a panel or pop-up open the help stays away, so it can't take the place of a question
    // waiting for its answer.
    if (!OpenPanels().empty()) return;
    try {
        SharedUIManager::GetPopUpPanel().ShowAsInfo(TextOf(HELP_TITLE_KEY, HELP_TITLE),
                                                    TextOf(HELP_MESSAGE_KEY, HELP_MESSAGE), {});
    } catch (const std::exception&) {
        // No shared pop-up in this scene: nothing to show the keys on.
    }
}

// The first switch holds the keys that also work over panels; the second is reached only with the
// board in play.
void KeyboardPlay::HandleKey(Key key) {
    switch (key) {
    case Key::Tab: MoveFocus(1); return;
    case Key::BackTab: MoveFocus(-1); return;
    case Key::Escape:
        _focus.Reset();
        if (!CloseTop()) {
            if (auto* levels = LevelManager::Instance(); levels && BoardInPlay())
                if (auto* panel = Engine::Current().FindObjectOfType<GamePlayPanel>()) panel->OnClickMore();
        }
        return;
    case Key::Help: ShowHelp(); return;
    case Key::Enter:
    case Key::Space:
        // A focused button takes Enter before any typed digits do. One that has been hidden since
        // is passed over, and the digits are sent.
        if (GameObject* focus = _focus.Get(); focus && focus->ActiveInHierarchy()) {
            Press(focus);
            return;
        }
        if (BoardInPlay()) SendTyped(true);
        return;
    default: break;
    }
    if (!BoardInPlay()) return;
    switch (key) {
    // Arrows drop the ring, so the next Enter sends the typed digits instead of pressing a button.
    case Key::Left: _focus.Reset(); Move({-1, 0}); break;
    case Key::Right: _focus.Reset(); Move({1, 0}); break;
    case Key::Up: _focus.Reset(); Move({0, -1}); break;
    case Key::Down: _focus.Reset(); Move({0, 1}); break;
    case Key::Backspace:
    case Key::Delete: TakeBack(); break;
    case Key::Undo:
        if (auto* tracker = PlayTracker::Instance()) tracker->Undo();
        break;
    default: break;
    }
}

// Reading byte by byte is enough: the bytes of a multi-byte UTF-8 character all lie outside ASCII
// and so never pass for a digit or "?".
void KeyboardPlay::HandleText(const std::string& utf8) {
    for (char c : utf8) {
        if (c == '?') {
            ShowHelp();
            continue;
        }
        if (c < '0' || c > '9' || !BoardInPlay()) continue;
        _typed += c;
        // Renewed with each digit, so the pause runs from the last one typed.
        _typedAt = Engine::Current().TimeSinceStart();
        SendTyped(false);
    }
}

void KeyboardPlay::Update() {
    Input& input = Engine::Current().GetInput();
    // A tap on a blank chooses it for the keys too.
    if (auto* clicks = Clicks(); clicks && clicks->Focus())
        if (CellHolder* tapped = clicks->HighlightedHolder(); tapped && tapped != _selected.Get()) _selected = tapped;
    // Keys come after the tapped blank is taken over, so an arrow in the same frame starts from
    // that blank.
    for (Key key : input.KeysThisFrame()) HandleKey(key);
    if (!input.TextThisFrame().empty()) HandleText(input.TextThisFrame());
    // A lone "1" typed at 10.0 s while 12 is also in the pool goes in the first frame at or after
    // 10.8 s.
    if (!_typed.empty() && Engine::Current().TimeSinceStart() - _typedAt >= TYPING_PAUSE) SendTyped(true);
}

void KeyboardPlay::LateUpdate() {
    GameObject* ring = _ring.Get();
    if (!ring) return;
    GameObject* focus = _focus.Get();
    // A button that has been hidden loses the focus for good; the ring does not come back when it
    // is shown again.
    if (focus && !focus->ActiveInHierarchy()) _focus.Reset(), focus = nullptr;
    ring->SetActive(focus != nullptr);
    if (!focus) return;
    const Rect r = automation::CanvasRectOf(*focus);
    // Gap and bar are added on both sides: a 200 by 100 button gets a 228 by 128 ring.
    const float w = r.width + 2 * (RING_GAP + RING_WIDTH), h = r.height + 2 * (RING_GAP + RING_WIDTH);
    // Canvas pixels (y down from the top-left) to the ring canvas's centre-based units.
    const Vector2 centre{r.x + r.width / 2 - Canvas::WIDTH / 2, Canvas::HEIGHT / 2 - (r.y + r.height / 2)};
    ring->Transform()->SetAnchoredPosition(centre);
    const Vector2 sizes[] = {{w, RING_WIDTH}, {w, RING_WIDTH}, {RING_WIDTH, h}, {RING_WIDTH, h}};
    // Bars are placed by their middles, half a bar in from the ring's edge, with y up. For a
    // height of 128 the top bar sits at 60 and reaches down to 56, which is the gap of 6 above a
    // button edge at 50.
    const Vector2 places[] = {{0, (h - RING_WIDTH) / 2}, {0, -(h - RING_WIDTH) / 2}, {-(w - RING_WIDTH) / 2, 0},
                              {(w - RING_WIDTH) / 2, 0}};
    for (std::size_t i = 0; i < _ringBars.size() && i < 4; ++i)
        if (auto* bar = _ringBars[i].Get()) {
            bar->Transform()->SetSizeDelta(sizes[i]);
            bar->Transform()->SetAnchoredPosition(places[i]);
        }
}

} // namespace Game::Progress
