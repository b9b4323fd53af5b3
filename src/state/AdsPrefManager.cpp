/*
 * Forwards preference calls to the shared store, which is fetched through Prefs::Store() on each
 * call instead of being kept here. Booleans have no store call of their own and go through the
 * integer pair.
 */
#include "state/AdsPrefManager.h"

#include "platform/PreferenceStore.h"

namespace Tovak::Ads {

using platform::Prefs;

int PrefManager::GetInt(const std::string& key, int defVal) { return Prefs::Store().GetInt(key, defVal); }
void PrefManager::SetInt(const std::string& key, int val) { Prefs::Store().SetInt(key, val); }
std::string PrefManager::GetString(const std::string& key, const std::string& def) {
    return Prefs::Store().GetString(key, def);
}
void PrefManager::SetString(const std::string& key, const std::string& val) { Prefs::Store().SetString(key, val); }
// The default travels as 1 or 0 too; a stored 2 reads as false.
bool PrefManager::GetBool(const std::string& key, bool def) { return GetInt(key, def ? 1 : 0) == 1; }
void PrefManager::SetBool(const std::string& key, bool val) { SetInt(key, val ? 1 : 0); }
bool PrefManager::HasKey(const std::string& key) { return Prefs::Store().HasKey(key); }
void PrefManager::RemoveKey(const std::string& key) { Prefs::Store().DeleteKey(key); }
void PrefManager::Clear() { Prefs::Store().DeleteAll(); }

} // namespace Tovak::Ads
