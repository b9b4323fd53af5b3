/*
 * Looks texts up through one source shared by the whole process, falling back to the caller's
 * words while no source is installed.
 */
#include "platform/ads_sdk/SdkTexts.h"

namespace platform::ads {

namespace {
SdkTexts::Source& CurrentSource() {
    static SdkTexts::Source source;
    return source;
}
} // namespace

void SdkTexts::SetSource(Source source) { CurrentSource() = std::move(source); }

std::string SdkTexts::Of(const std::string& key, const std::string& fallback) {
    const Source& source = CurrentSource();
    return source ? source(key, fallback) : fallback;
}

std::string SdkTexts::Of(const std::string& key, const std::string& fallback, long number) {
    std::string text = Of(key, fallback);
    const std::string value = std::to_string(number);
    // Each search resumes after the inserted digits, so every "{0}" is replaced: 5 turns "Ad ends
    // in {0} s." into "Ad ends in 5 s."
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

} // namespace platform::ads
