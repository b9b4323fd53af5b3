#pragma once
// The tutorial script, a data asset ("Tutorial", data/Tutorial.json):
//   {"_puzzleInfo": {<a stored puzzle>},
//    "_steps": [{"_title": "...", "_message": "...", "_actions": [<Action>, ...]}]}
// The puzzle is used as stored (not trimmed). A missing or malformed script
// is reported once, naming the file and the JSON path, and gives no asset.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/DataAsset.h"
#include "tutorial/Action.h"
#include "tutorial/ITutorialInfo.h"

namespace Game::Tutorial {

class TutorialInfo : public platform::DataAsset, public ITutorialInfo {
public:
    static constexpr const char* ASSET_NAME = "Tutorial";

    struct TutorialStep : ITutorialStep {
        const std::string& Title() const override { return _title; }
        const std::string& Message() const override { return _message; }
        std::vector<const IAction*> Actions() const override;

        std::string _title;
        std::string _message;
        std::vector<Action> _actions;
    };

    // The shipped script (cached for the run), or null after its error line.
    static std::shared_ptr<TutorialInfo> Default();

    const PuzzleInfo& GetPuzzleInfo() const override { return _puzzleInfo; }
    std::vector<const ITutorialStep*> Steps() const override;

    PuzzleInfo _puzzleInfo;
    std::vector<TutorialStep> _steps;
};

void to_json(nlohmann::json& j, const TutorialInfo::TutorialStep& step);
// Title, message and actions may be left out (empty).
void from_json(const nlohmann::json& j, TutorialInfo::TutorialStep& step);
void to_json(nlohmann::json& j, const TutorialInfo& info);
// The puzzle is required; the steps may be left out (none).
void from_json(const nlohmann::json& j, TutorialInfo& info);

} // namespace Game::Tutorial
