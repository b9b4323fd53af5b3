/*
 * Keeps the state that Load shares across calls: finished tables by type and name, and keys still
 * loading, which stop endless recursion.
 */
#include "presets/PresetsLoader.h"

namespace Tovak::Presets {

std::map<PresetsLoader::Key, std::shared_ptr<PresetsBase>>& PresetsLoader::Loaded() {
    static std::map<Key, std::shared_ptr<PresetsBase>> loaded;
    return loaded;
}

std::set<PresetsLoader::Key>& PresetsLoader::Loading() {
    static std::set<Key> loading;
    return loading;
}

void PresetsLoader::ClearCache() {
    Loaded().clear();
    Loading().clear();
}

} // namespace Tovak::Presets
