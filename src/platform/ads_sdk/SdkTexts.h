#pragma once
// The words the stand-in ad network shows (its consent dialog, its ads). A
// real network speaks the device's language; this one asks the game through
// a source the game installs, and shows its own English words without one.
#include <functional>
#include <string>

namespace platform::ads {

class SdkTexts {
public:
    using Source = std::function<std::string(const std::string& key, const std::string& fallback)>;
    static void SetSource(Source source);
    // The text `key`, or `fallback` without a source.
    static std::string Of(const std::string& key, const std::string& fallback);
    // `Of` with the number in place of "{0}".
    static std::string Of(const std::string& key, const std::string& fallback, long number);
};

} // namespace platform::ads
