#pragma once
// The statistics of the player: a card of named values, read from the
// stored statistics each time the panel opens.
#include <string>
#include <utility>
#include <vector>

#include "flow/ShowHidable.h"
#include "platform/Object.h"

namespace platform {
class GameObject;
class Text;
} // namespace platform

namespace Game::Progress {

struct Statistics;
struct DailyRecord;

class StatisticsPanel : public ShowHidable {
public:
    static StatisticsPanel* Build(platform::GameObject* canvas);
    static StatisticsPanel* Instance();

    // The rows as shown: (name, value).
    std::vector<std::pair<std::string, std::string>> Rows() const;
    // The values of the rows, in order, for these statistics and daily puzzles on `today`.
    static std::vector<std::string> Values(const Statistics& statistics, const DailyRecord& daily, int today);
    void Refresh();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::vector<platform::Ref<platform::Text>> _names;
    std::vector<platform::Ref<platform::Text>> _values;
};

} // namespace Game::Progress
