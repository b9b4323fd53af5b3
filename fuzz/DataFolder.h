#pragma once
// A scratch copy of the shipped data assets (JSON only) that a target points
// the asset layer at, so an input can take the place of one asset file while
// the others it names (child tables, registry entries) are the real ones.
// The copy is made once per process and never written to afterwards.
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

    // Puts `text` in place of asset `name` until Restore. The input goes to a
    // file of its own that the asset name is pointed at, so bringing the
    // shipped asset back costs no copy.
    void Replace(const std::string& name, std::string_view text) {
        Restore();
        _replaced = name;
        WriteFile(_input, text);
        platform::Assets::SetOverride(name, _input);
    }
    // Brings the replaced asset back as shipped (or as missing when it was not shipped).
    void Restore() {
        if (_replaced.empty()) return;
        platform::Assets::SetOverride(_replaced, Path(_replaced));
        _replaced.clear();
    }
    std::filesystem::path Path(const std::string& name) const { return _dir / (name + ".json"); }

private:
    std::filesystem::path _dir;
    std::filesystem::path _input = Scratch() / "input.json";
    std::string _replaced;
};

} // namespace fuzz
