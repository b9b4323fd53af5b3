#pragma once
// The preference store in the browser's local storage: the whole store as
// one JSON value (the save file's form) under one key, rewritten on every
// set. A value that cannot be read is kept under "<key>.corrupt" with a
// warning, and play starts from defaults. Where local storage is unavailable
// (blocked, private modes) or full, play goes on with the values in memory,
// and the player is told once that progress cannot be saved.
#include <functional>
#include <string>

#include "platform/PreferenceStore.h"

namespace platform {

class WebPreferenceStore : public PreferenceStore {
public:
    static constexpr const char* DEFAULT_KEY = "sumweave.preferences";
    // `notice` tells the player (the page's banner); the log gets a warning too.
    using Notice = std::function<void(const std::string&)>;

    explicit WebPreferenceStore(std::string key = DEFAULT_KEY, Notice notice = nullptr);
    // Whether the last write reached local storage.
    bool Saving() const { return _saving; }
    // Writes the whole store now (the page is being left).
    void Write() { Changed(); }

protected:
    void Changed() override;

private:
    void CannotSave(const std::string& why);
    std::string _key;
    Notice _notice;
    bool _saving = true;
    bool _told = false;
};

} // namespace platform
