/*
 * Turns the records of unfinished levels into JSON and back and keeps them all as one list under a
 * single preference key. Save and Remove read the whole list, change it in memory and write it
 * back whole; nothing is cached between calls. List order carries meaning: Save puts its record in
 * front, so the one cut at the limit is the one saved longest ago. Reading can also write: text
 * that fails to parse is removed from the store, even when the call was only Load or Levels.
 */
#include "progress/ResumeStore.h"

#include <algorithm>
#include <limits>

#include "platform/Log.h"
#include "progress/StoredRecord.h"
#include "state/PrefManager.h"

namespace Game::Progress {

namespace {
nlohmann::json ToJson(const ResumeRecord& record) {
    nlohmann::json history = nlohmann::json::array();
    for (const auto& board : record.history) history.push_back(board.ToJson());
    nlohmann::json out = {{"level", record.level},     {"fingerprint", record.fingerprint}, {"history", history},
                          {"seconds", record.seconds}, {"moves", record.moves},             {"hinted", record.hinted}};
    // Left out when there is nothing to redo; FromJson reads the missing member as an empty list.
    if (!record.redo.empty()) {
        nlohmann::json redo = nlohmann::json::array();
        for (const auto& board : record.redo) redo.push_back(board.ToJson());
        out["redo"] = std::move(redo);
    }
    return out;
}

// A missing level, fingerprint or history throws, and ReadAll then gives up the whole list, not
// just this record. Seconds, moves and the hint flag fall back to defaults when absent.
ResumeRecord FromJson(const nlohmann::json& json) {
    ResumeRecord record;
    record.level = StoredInt(json.at("level"), "level");
    record.fingerprint = json.at("fingerprint").get<std::string>();
    for (const auto& board : json.at("history")) record.history.push_back(BoardSnapshot::FromJson(board));
    // Records stored before redo existed have none.
    if (json.contains("redo"))
        for (const auto& board : json.at("redo")) record.redo.push_back(BoardSnapshot::FromJson(board));
    // Read wide: a float conversion from beyond the float range is undefined.
    const double seconds = json.value("seconds", 0.0);
    // The clamp runs before the cast: -5 becomes 0, and 1e300 becomes the largest float.
    record.seconds = static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(std::numeric_limits<float>::max())));
    record.moves = json.contains("moves") ? StoredInt(json.at("moves"), "moves") : 0;
    record.hinted = json.value("hinted", false);
    return record;
}
} // namespace

const BoardSnapshot& ResumeRecord::Board() const {
    // Static, so the reference returned for an empty history stays valid after the call. Otherwise
    // the reference points into history and lasts only until that vector changes.
    static const BoardSnapshot empty;
    return history.empty() ? empty : history.back();
}

std::vector<ResumeRecord> ResumeStore::ReadAll() {
    const std::string text = PrefManager::GetString(KEY, "");
    std::vector<ResumeRecord> records;
    if (text.empty()) return records;
    try {
        const nlohmann::json stored = nlohmann::json::parse(text);
        for (const auto& entry : stored.at("boards")) records.push_back(FromJson(entry));
    } catch (const std::exception& e) {
        // Written by this game only, so this is damage: the boards are given up, play goes on.
        platform::Log::Warning(std::string("The stored boards of unfinished levels (\"") + KEY +
                               "\") cannot be read and are dropped: " + e.what());
        PrefManager::RemoveKey(KEY);
        // Entries before the damaged one are already in the vector; clearing it makes the result
        // agree with the removed key.
        records.clear();
    }
    return records;
}

void ResumeStore::WriteAll(const std::vector<ResumeRecord>& records) {
    // An empty list is stored as no key at all, which ReadAll reads back as no records.
    if (records.empty()) {
        if (PrefManager::HasKey(KEY)) PrefManager::RemoveKey(KEY);
        return;
    }
    nlohmann::json boards = nlohmann::json::array();
    for (const auto& record : records) boards.push_back(ToJson(record));
    PrefManager::SetString(KEY, nlohmann::json{{"boards", boards}}.dump());
}

std::optional<ResumeRecord> ResumeStore::Load(int level) {
    for (auto& record : ReadAll())
        if (record.level == level) return record;
    return std::nullopt;
}

void ResumeStore::Save(const ResumeRecord& record) {
    std::vector<ResumeRecord> records = ReadAll();
    // Taking out the level's old record before the insert below keeps one record per level, so the
    // first match in Load is the only one.
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&](const ResumeRecord& r) { return r.level == record.level; }),
                  records.end());
    ResumeRecord kept = record;
    // Cuts from the middle: the start at index 0 and the latest MAX_HISTORY boards stay. With 305
    // boards, indices 1 to 4 go and 301 remain.
    if (kept.history.size() > static_cast<std::size_t>(MAX_HISTORY) + 1)
        kept.history.erase(kept.history.begin() + 1, kept.history.end() - MAX_HISTORY);
    // The next board to redo is the last one; the farthest go first.
    if (kept.redo.size() > static_cast<std::size_t>(MAX_HISTORY))
        kept.redo.erase(kept.redo.begin(), kept.redo.end() - MAX_HISTORY);
    records.insert(records.begin(), std::move(kept));
    if (records.size() > static_cast<std::size_t>(MAX_RECORDS)) records.resize(MAX_RECORDS);
    WriteAll(records);
}

void ResumeStore::Remove(int level) {
    std::vector<ResumeRecord> records = ReadAll();
    const auto before = records.size();
    records.erase(std::remove_if(records.begin(), records.end(), [&](const ResumeRecord& r) { return r.level == level; }),
                  records.end());
    if (records.size() != before) WriteAll(records);
}

std::vector<int> ResumeStore::Levels() {
    std::vector<int> levels;
    for (const auto& record : ReadAll()) levels.push_back(record.level);
    return levels;
}

} // namespace Game::Progress
