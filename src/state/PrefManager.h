#pragma once
// The game's own door to the preference store. Everything it remembers between
// runs goes through here; bools are kept as the integers 1 and 0 and read as
// true only when the stored integer is exactly 1, which is the save format that
// earlier runs wrote.
#include <string>

namespace Game {

class PrefManager {
public:
    static int GetInt(const std::string& key, int defVal = 0);
    static void SetInt(const std::string& key, int val);
    static std::string GetString(const std::string& key, const std::string& def = {});
    static void SetString(const std::string& key, const std::string& val);
    static bool GetBool(const std::string& key, bool def = false);
    static void SetBool(const std::string& key, bool val);
    static bool HasKey(const std::string& key);
    static void RemoveKey(const std::string& key);
    static void Clear();
};

} // namespace Game
