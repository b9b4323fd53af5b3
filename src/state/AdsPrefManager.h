#pragma once
// The ads library's door to the preference store. It keeps the same encodings
// as the game's own (bools as 1/0, true only for exactly 1), so both read each
// other's keys the same way.
#include <string>

namespace Tovak::Ads {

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

} // namespace Tovak::Ads
