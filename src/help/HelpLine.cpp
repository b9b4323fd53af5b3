#include "help/HelpLine.h"

#include "board/CellHolder.h"
#include "board/Grid.h"
#include "flow/LevelManager.h"
#include "flow/Widgets.h"
#include "platform/Engine.h"
#include "platform/EngineInstance.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/automation/Dump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presets/PresetValue.h"
#include "presets/TextFormat.h"

namespace Game::Help {

namespace {
constexpr const char* MARK_NAME = "HelpMark";
// How far a mark reaches past its cell, in the cell's pixels.
constexpr float MARK_MARGIN = 18;

void RegisterDump() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::automation::Dump::Register("helpLine", []() -> nlohmann::json {
        auto* line = HelpLine::Instance();
        if (!line) return nullptr;
        nlohmann::json cells = nlohmann::json::array();
        for (const auto& c : line->MarkedCells()) cells.push_back({{"x", c.x}, {"y", c.y}});
        return {{"showing", line->Showing()}, {"text", line->Text()}, {"marked", cells}};
    });
}
} // namespace

HelpLine* HelpLine::Instance() { return platform::EngineInstance<HelpLine>::Get(); }

HelpLine* HelpLine::Build(platform::GameObject* canvas, platform::Vector2 position, platform::Vector2 size) {
    auto* root = platform::GameObject::Create("HelpLine", canvas);
    root->Transform()->Place({0.5f, 0.5f}, size, position);
    auto* line = root->AddComponent<HelpLine>();
    platform::Image* banner = Widgets::Box(root, "Banner", size, {0, 0}, Widgets::CAPTION_BG,
                                           Widgets::ValueOf(Widgets::RADIUS_CARD));
    // A tap puts it away.
    banner->GetGameObject()->AddComponent<platform::Button>()->OnClick().Subscribe([ref = platform::Ref<HelpLine>(line)] {
        if (ref) ref->Hide();
    });
    platform::Text* text = Widgets::Label(banner->GetGameObject(), "Text", "", Widgets::FONT_SMALL,
                                          {size.x - 48, size.y - 12}, {0, 0}, Widgets::INK_ON_COLOR);
    text->SetBold(true);
    banner->GetGameObject()->SetActive(false);
    line->_banner = banner->GetGameObject();
    line->_text = text;
    platform::EngineInstance<HelpLine>::Set(line);
    RegisterDump();
    return line;
}

void HelpLine::Awake() { platform::EngineInstance<HelpLine>::Set(this); }

void HelpLine::OnDestroy() {
    Mark(false);
    platform::EngineInstance<HelpLine>::Clear(this);
}

bool HelpLine::Showing() const {
    auto* banner = _banner.Get();
    return banner && banner->ActiveSelf();
}

std::string HelpLine::Text() const {
    auto* text = _text.Get();
    return Showing() && text ? text->GetText() : std::string();
}

void HelpLine::Show(const std::string& text, Grid* grid, std::vector<platform::Vector2Int> cells) {
    Mark(false);
    if (auto* label = _text.Get()) label->SetText(text);
    if (auto* banner = _banner.Get()) banner->SetActive(true);
    _secondsLeft = Tovak::Presets::PresetValue<float>(SECONDS_KEY, SECONDS).Value();
    auto* levels = LevelManager::Instance();
    _level = levels ? levels->Level() : 0;
    _grid = grid;
    _cells = std::move(cells);
    Mark(true);
}

void HelpLine::TellRewound(int taken) {
    using Tovak::Presets::PresetValue;
    if (taken <= 0) {
        Show(PresetValue<std::string>("REWIND_NOTHING_WRONG", "Nothing is wrong so far.").Value());
        return;
    }
    const std::string format =
        taken == 1 ? PresetValue<std::string>("REWIND_DONE_ONE",
                                              "Back to just before your first wrong number: the last move is taken "
                                              "back. Redo brings it back.")
                         .Value()
                   : PresetValue<std::string>("REWIND_DONE_FORMAT",
                                              "Back to just before your first wrong number: {0} moves taken back. "
                                              "Redo brings them back.")
                         .Value();
    Show(Tovak::Presets::TextFormat::Format(format, taken));
}

void HelpLine::Hide() {
    Mark(false);
    _cells.clear();
    _secondsLeft = 0;
    if (auto* banner = _banner.Get()) banner->SetActive(false);
}

void HelpLine::Update() {
    if (!Showing()) return;
    _secondsLeft -= platform::Time::DeltaTime();
    auto* levels = LevelManager::Instance();
    if (_secondsLeft <= 0 || !levels || levels->Level() != _level) Hide();
}

void HelpLine::Mark(bool on) {
    for (auto& mark : _marks)
        if (auto* object = mark.Get()) platform::Destroy(object);
    _marks.clear();
    Grid* grid = _grid.Get();
    if (!on || !grid) return;
    for (const auto& c : _cells) {
        CellHolder* holder = (*grid)[c];
        platform::RectTransform* parent = holder ? holder->Transform()->Parent() : nullptr;
        if (!parent) continue;
        // Behind every cell, a little larger: a band around the cells it names.
        const platform::Vector2 size = holder->Transform()->SizeDelta();
        platform::Image* mark = Widgets::Box(parent->GetGameObject(), MARK_NAME,
                                             {size.x + 2 * MARK_MARGIN, size.y + 2 * MARK_MARGIN}, {0, 0}, "HELP_MARK",
                                             Widgets::ValueOf(Widgets::RADIUS_BUTTON));
        mark->SetRaycastTarget(false);
        mark->Transform()->SetPosition(holder->Transform()->Position());
        mark->Transform()->SetAsFirstSibling();
        _marks.emplace_back(mark->GetGameObject());
    }
}

} // namespace Game::Help
