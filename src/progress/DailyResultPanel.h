#pragma once
// The card a solved daily puzzle ends on: the day, ticked as on the
// calendar, the solving time, the moves, the hints, the daily streak, and a
// line to share that tells how it went without giving the puzzle away
// ("Copy result" puts it on the clipboard). "Back to level N" returns to
// the player's own levels.
#include <string>

#include "flow/ShowHidable.h"
#include "platform/Object.h"

namespace platform {
class GameObject;
class Text;
} // namespace platform

namespace Game::Progress {

struct DailyResult {
    int day = 0;
    float seconds = 0;
    int moves = 0;
    int hints = 0;
    int streak = 0;
};

class DailyResultPanel : public ShowHidable {
public:
    static DailyResultPanel* Build(platform::GameObject* canvas);
    static DailyResultPanel* Instance();

    // The result of the daily on the board as the play tracker saw it.
    static DailyResult Current(int level);
    // The words to share: the date, time, moves, hints and streak, nothing of the board.
    static std::string ShareText(const DailyResult& result);

    void ShowResult(const DailyResult& result);
    const DailyResult& Result() const { return _result; }
    // Puts the share text on the clipboard and says so on the card.
    bool Copy();
    std::string Status() const;

protected:
    void OnDestroy() override;

private:
    DailyResult _result;
    platform::Ref<platform::Text> _date;
    platform::Ref<platform::Text> _time;
    platform::Ref<platform::Text> _moves;
    platform::Ref<platform::Text> _hints;
    platform::Ref<platform::Text> _streak;
    platform::Ref<platform::Text> _status;
    platform::Ref<platform::Text> _backText;
};

} // namespace Game::Progress
