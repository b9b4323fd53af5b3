#pragma once
// The concrete number cell: every visible cell of a puzzle, given or movable,
// number, operator or "=". It shows a text value and is coloured by a named
// look whose background, text and border colours are presets ("BOX_",
// "BOX_TEXT_", "BOX_BORDER_" + the look name). Looks are cached per run and
// shared by all cells; a cell follows changes of its look's colours, and
// colour changes can be animated (about a sixth of a second).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "board/Cell.h"
#include "board/CellInfo.h"
#include "platform/Routine.h"
#include "platform/Types.h"
#include "presets/PresetValue.h"

namespace platform {
class Image;
class Outline;
class Text;
} // namespace platform

namespace Game {

class MemberCell : public Cell {
public:
    using ColorHandle = std::shared_ptr<Tovak::Presets::PresetValue<platform::Color>>;
    using ColorSetter = std::function<void(platform::Color)>;

    // A cell look. An info without a border handle is "no look" (applying it
    // only unsubscribes from the current one).
    struct AestheticsInfo {
        static constexpr const char* DEFAULT_FIXED = "DEFAULT_FIXED";
        static constexpr const char* SATISFY_FIXED = "SATISFY_FIXED";
        static constexpr const char* DEFAULT_FREE = "DEFAULT_FREE";
        static constexpr const char* RIGHT_FREE = "RIGHT_FREE";
        static constexpr const char* WRONG_FREE = "WRONG_FREE";

        ColorHandle bgColor;
        ColorHandle textColor;
        ColorHandle borderColor;

        // Equal when all three handles are the same handles.
        bool operator==(const AestheticsInfo& other) const {
            return bgColor == other.bgColor && textColor == other.textColor && borderColor == other.borderColor;
        }
        std::size_t Hash() const;
    };

    // Colour transitions run at this many units a second.
    static constexpr float COLOR_ANIMATION_SPEED = 6;

    const std::string& Value() const { return _value; }
    void SetValue(std::string value);
    // What the cell shows for `value`: the signs as set in print (− × ÷ for
    // the stored "-", "x" and "/"); numbers and "+" and "=" as they are.
    static std::string DisplayText(const std::string& value);
    void Init(const CellInfo& info) { SetValue(info.value); }

    platform::Color BgColor() const;
    void SetBgColor(platform::Color color);
    platform::Color TextColor() const;
    void SetTextColor(platform::Color color);
    // Writing enables the border only when alpha > 0.0001.
    platform::Color OutlineColor() const;
    void SetOutlineColor(platform::Color color);

    void SetAesthetics(const std::string& aesthetic, bool animate);
    void SetAesthetics(const AestheticsInfo& info, bool animate);
    const AestheticsInfo& CurrentAestheticsInfo() const { return _currentAestheticsInfo; }
    // The name of the look in force ("DEFAULT_FREE", ...), empty when it was set by info only.
    const std::string& AestheticName() const { return _aestheticName; }

    // The cached look for the name; created on first request.
    static AestheticsInfo GetAestheticsInfoFor(const std::string& aesthetic);
    // Drops the run's shared looks, so the next cells read the colour table anew.
    static void ForgetLooks();

    // Moves one colour from `current` to `target` through `setter`, animated
    // or at once; a running transition of the same component is stopped first.
    void SetColor(const void* component, platform::Color target, platform::Color current, ColorSetter setter,
                  bool animate);
    // Whether a colour transition of the component is running.
    bool IsAnimating(const void* component) const;

    // Scene wiring.
    platform::Text* TextElement() const { return _text.Get(); }
    void SetTextElement(platform::Text* text);
    platform::Image* Background() const { return _bg.Get(); }
    void SetBackground(platform::Image* bg);
    platform::Outline* OutlineEffect() const { return _outline.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnSizeChanged(float size) override;

private:
    void Unsubscribe();
    void Subscribe(bool animate);

    platform::Ref<platform::Text> _text;
    platform::Ref<platform::Image> _bg;
    platform::Ref<platform::Outline> _outline;
    std::string _value;
    struct Animation {
        std::uint64_t token = 0;
        platform::RoutineHandle handle;
    };
    std::unordered_map<const void*, Animation> _animations;
    std::uint64_t _animationToken = 0;
    AestheticsInfo _currentAestheticsInfo;
    std::string _aestheticName;
};

} // namespace Game

template <>
struct std::hash<Game::MemberCell::AestheticsInfo> {
    std::size_t operator()(const Game::MemberCell::AestheticsInfo& info) const noexcept { return info.Hash(); }
};
