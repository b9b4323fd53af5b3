#pragma once
// A scratch copy of the shipped data assets (JSON only) that a target points
// the asset layer at, so an input can take the place of one asset file while
// the others it names (child tables, registry entries) are the real ones.
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/Assets.h"

namespace fuzz {

class DataFolder {
public:
    DataFolder() : _dir(Scratch() / "data") {
        const auto source = SourceData();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            const auto target = _dir / std::filesystem::relative(entry.path(), source);
            std::filesystem::create_directories(target.parent_path());
            std::filesystem::copy_file(entry.path(), target, std::filesystem::copy_options::overwrite_existing);
        }
        platform::Assets::SetDataDir(_dir);
    }

    // Puts `text` in place of asset `name` until Restore.
    void Replace(const std::string& name, std::string_view text) {
        _replaced = name;
        WriteFile(Path(name), text);
    }
    // Brings the replaced asset back as shipped (or removes it when it was not shipped).
    void Restore() {
        if (_replaced.empty()) return;
        const auto shipped = SourceData() / (_replaced + ".json");
        std::error_code ec;
        if (std::filesystem::exists(shipped))
            std::filesystem::copy_file(shipped, Path(_replaced), std::filesystem::copy_options::overwrite_existing, ec);
        else
            std::filesystem::remove(Path(_replaced), ec);
        _replaced.clear();
    }
    std::filesystem::path Path(const std::string& name) const { return _dir / (name + ".json"); }

private:
    std::filesystem::path _dir;
    std::string _replaced;
};

} // namespace fuzz
