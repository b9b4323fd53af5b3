// The preference file as the game opens it. Whatever the file holds, opening
// it never fails; what was read is saved by the store's own writes and read
// back to exactly the same values, and saving those again gives the same text.
// A float set from the input's first bytes is kept bit for bit or refused.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "FuzzSupport.h"
#include "platform/PreferenceStore.h"

namespace {

std::string Describe(const std::map<std::string, platform::PreferenceStore::Value>& values) {
    platform::MemoryPreferenceStore store;
    for (const auto& [key, value] : values) {
        if (auto i = std::get_if<int>(&value)) store.SetInt(key, *i);
        else if (auto f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        else store.SetString(key, std::get<std::string>(value));
    }
    return store.ToJson().dump();
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const auto dir = fuzz::Scratch() / "prefs";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    const auto file = dir / "preferences.json";
    fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

    std::map<std::string, platform::PreferenceStore::Value> read;
    {
        platform::FilePreferenceStore store(file);
        read = store.All();
    }

    // The same values set one by one into a new file, as the game sets them.
    const auto copy = dir / "copy" / "preferences.json";
    std::filesystem::create_directories(copy.parent_path());
    {
        platform::FilePreferenceStore store(copy);
        for (const auto& [key, value] : read) {
            if (auto i = std::get_if<int>(&value)) store.SetInt(key, *i);
            else if (auto f = std::get_if<float>(&value)) store.SetFloat(key, *f);
            else store.SetString(key, std::get<std::string>(value));
        }
    }
    const std::string savedText = ReadAll(copy);
    platform::FilePreferenceStore reopened(copy);
    FUZZ_CHECK(reopened.MovedAside().empty(), "the store's own file was not readable:\n" + savedText);
    FUZZ_CHECK(reopened.All() == read, "read: " + Describe(read) + "\nreread: " + Describe(reopened.All()));

    // One more write of the same values leaves the same text.
    if (!read.empty()) {
        const auto& [key, value] = *read.begin();
        if (auto i = std::get_if<int>(&value)) reopened.SetInt(key, *i);
        else if (auto f = std::get_if<float>(&value)) reopened.SetFloat(key, *f);
        else reopened.SetString(key, std::get<std::string>(value));
        FUZZ_CHECK(ReadAll(copy) == savedText, "a second save changed the text:\n" + savedText + "\n" + ReadAll(copy));
    }

    // Any float the game may set, whatever its bits: kept exactly or refused,
    // and the file stays one the next start reads whole.
    if (size >= sizeof(float)) {
        float bits;
        std::memcpy(&bits, data, sizeof bits);
        const std::string key = "fuzz float";
        reopened.SetFloat(key, bits);
        platform::FilePreferenceStore again(copy);
        FUZZ_CHECK(again.MovedAside().empty(), "a set float made the file unreadable:\n" + ReadAll(copy));
        FUZZ_CHECK(again.All() == reopened.All(), "reread: " + Describe(again.All()) + "\nset: " + Describe(reopened.All()));
        if (std::isfinite(bits)) {
            const float read = again.GetFloat(key, 1.0f);
            FUZZ_CHECK(std::memcmp(&read, &bits, sizeof bits) == 0, "a finite float did not read back bit for bit");
        }
    }
    return 0;
}
