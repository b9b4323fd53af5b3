#pragma once
// Base of every data asset class (preset tables, settings, registries): an
// object loaded by name from data/ and kept for the process. `Name()` is the
// asset name it was loaded under, used in messages about its content.
#include <string>

namespace platform {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

} // namespace platform
