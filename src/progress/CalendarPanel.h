#pragma once
// The calendar of daily puzzles: one month at a time, the days the player
// solved marked, today and the LATE_DAYS days before it playable (a tap
// starts that day's puzzle), later and older days locked, and the daily
// streak. It follows the clock while open, so a day that changes shows.
#include <string>
#include <vector>

#include "flow/ShowHidable.h"
#include "platform/Object.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
} // namespace platform

namespace Game::Progress {

class CalendarPanel : public ShowHidable {
public:
    enum class DayState { Solved, Open, Locked };

    static CalendarPanel* Build(platform::GameObject* canvas);
    static CalendarPanel* Instance();

    // The month shown: whole days of its first day.
    int MonthStart() const { return _monthStart; }
    void ShowMonthOf(int day);
    void StepMonth(int months);
    void Refresh();
    // Starts the daily puzzle of `day` when it is playable.
    static bool Play(int day);

    static DayState StateOf(int day, int today);
    // The streak line as shown.
    std::string StreakText() const;
    // "Next puzzle in 5 h 12 min" for `minutes` to the next day.
    static std::string NextPuzzleText(int minutes);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Tile {
        platform::Ref<platform::GameObject> object;
        platform::Ref<platform::Image> face;
        platform::Ref<platform::Text> label;
        platform::Ref<platform::Button> button;
        platform::Ref<platform::GameObject> mark;
        int day = 0;
    };
    std::vector<Tile> _tiles;
    platform::Ref<platform::Text> _month;
    platform::Ref<platform::Text> _streak;
    std::vector<platform::Ref<platform::Text>> _weekdays;
    platform::Ref<platform::Button> _playToday;
    platform::Ref<platform::Text> _playTodayText;
    platform::Ref<platform::Text> _next;
    int _monthStart = 0;
    int _today = 0;
};

} // namespace Game::Progress
