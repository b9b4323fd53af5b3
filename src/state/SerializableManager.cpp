/*
 * Keeps a map from string keys to registered objects and moves their text to and from the
 * preference store. Registering notes the object's life token if it has one and subscribes to its
 * change event, which leads back through OnUpdated to Save. Entries of destroyed scene objects can
 * linger between calls: const lookups skip them through Live(), while registering, unregistering,
 * saving or restoring by key purges them first. Overloads that take an object find its key and
 * forward to the key overload.
 */
#include "state/SerializableManager.h"

#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/PrefManager.h"
#include "state/RunScoped.h"

namespace Game {

SerializableManager& SerializableManager::Instance() { return RunScoped<SerializableManager>(); }

// Registered objects may already be gone when the process-wide registry dies,
// so the destructor touches none of them; their subscriptions see the registry's
// token expire and turn into no-ops.
SerializableManager::~SerializableManager() = default;

void SerializableManager::DropDestroyed() {
    // The destroyed object's observer list died with it: nothing to unsubscribe from.
    for (auto it = _keyVsSerializableInfo.begin(); it != _keyVsSerializableInfo.end();)
        it = it->second.Live() ? std::next(it) : _keyVsSerializableInfo.erase(it);
}

bool SerializableManager::CanRegister(const std::string& key, const ISerializable* serializable) const {
    return !key.empty() && serializable && !HasAlreadyRegistered(key) && !HasAlreadyRegistered(serializable);
}

void SerializableManager::Register(const std::string& key, ISerializable* serializable,
                                   IUpdatableEvent* updatableEvent) {
    // The purge must come first: a dead entry counts as free in the checks below but still
    // occupies its key, and emplace would leave it in place and drop the new one.
    DropDestroyed();
    if (key.empty() || HasAlreadyRegistered(key)) throw platform::ArgumentError("", "key");
    if (!serializable || HasAlreadyRegistered(serializable)) throw platform::ArgumentError("", "serializable");
    Entry entry{{serializable, updatableEvent}, {}, {}};
    // An object that is not a platform::Object gets no token, so its entry counts as live until it
    // is unregistered.
    if (auto* object = dynamic_cast<platform::Object*>(serializable)) entry.life = object->Life();
    if (updatableEvent)
        entry.subscription = updatableEvent->Updated.Subscribe(
            [this, alive = std::weak_ptr<int>(_alive)](IUpdatableEvent& source) {
                if (!alive.expired()) OnUpdated(source);
            });
    _keyVsSerializableInfo.emplace(key, entry);
}

void SerializableManager::RegisterIfNotAlready(const std::string& key, ISerializable* serializable,
                                               IUpdatableEvent* updatableEvent) {
    DropDestroyed();
    // What makes Register throw (empty key, null object, key or object already taken) is passed
    // over silently here, and the earlier registration stays.
    if (CanRegister(key, serializable)) Register(key, serializable, updatableEvent);
}

bool SerializableManager::HasAlreadyRegistered(const std::string& key) const {
    auto it = _keyVsSerializableInfo.find(key);
    return it != _keyVsSerializableInfo.end() && it->second.Live();
}

bool SerializableManager::HasAlreadyRegistered(const ISerializable* serializable) const {
    return KeyOf(serializable).has_value();
}

std::optional<std::string> SerializableManager::KeyOf(const ISerializable* serializable) const {
    if (!serializable) return std::nullopt;
    // The map is ordered by key, so finding an object means comparing addresses entry by entry.
    for (const auto& [key, entry] : _keyVsSerializableInfo)
        if (entry.info.Serializable == serializable && entry.Live()) return key;
    return std::nullopt;
}

void SerializableManager::UnRegister(const std::string& key) {
    // Once dead entries are gone, the event pointer used below no longer belongs to a destroyed
    // scene object.
    DropDestroyed();
    auto it = _keyVsSerializableInfo.find(key);
    if (it == _keyVsSerializableInfo.end()) return;
    if (it->second.info.UpdatableEvent) it->second.info.UpdatableEvent->Updated.Unsubscribe(it->second.subscription);
    _keyVsSerializableInfo.erase(it);
}

void SerializableManager::UnRegister(const ISerializable* serializable) {
    if (auto key = KeyOf(serializable)) UnRegister(*key);
}

void SerializableManager::UnRegisterAll() {
    // Keys() returns a copy, which lets UnRegister erase from the map during the loop.
    for (const auto& key : Keys()) UnRegister(key);
}

std::vector<std::string> SerializableManager::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : _keyVsSerializableInfo)
        if (entry.Live()) keys.push_back(key);
    return keys;
}

// An unknown key gives an empty list, so Save and Restore do nothing for it rather than fail.
std::vector<std::string> SerializableManager::MatchedKeys(const std::string& key) const {
    if (key.empty()) return Keys();
    if (HasAlreadyRegistered(key)) return {key};
    return {};
}

void SerializableManager::Save(const std::string& key) {
    DropDestroyed();
    for (const auto& matched : MatchedKeys(key)) {
        // The key list is a snapshot and ToSave is foreign code that may change the registry,
        // hence a new lookup for each key.
        auto it = _keyVsSerializableInfo.find(matched);
        if (it != _keyVsSerializableInfo.end() && it->second.Live())
            PrefManager::SetString(GetFullKey(matched), it->second.info.Serializable->ToSave());
    }
}

void SerializableManager::Save(const ISerializable* serializable) {
    if (auto key = KeyOf(serializable)) Save(*key);
}

void SerializableManager::Restore(const std::string& key) {
    DropDestroyed();
    for (const auto& matched : MatchedKeys(key)) {
        auto full = GetFullKey(matched);
        // An object with nothing stored keeps its present state instead of being handed an empty
        // text.
        if (!PrefManager::HasKey(full)) continue;
        // Restore may unregister objects; look the entry up afresh.
        auto it = _keyVsSerializableInfo.find(matched);
        if (it != _keyVsSerializableInfo.end() && it->second.Live())
            it->second.info.Serializable->Restore(PrefManager::GetString(full));
    }
}

void SerializableManager::Restore(const ISerializable* serializable) {
    if (auto key = KeyOf(serializable)) Restore(*key);
}

std::string SerializableManager::GetSaveData(const std::string& key) const {
    // Missing data and a stored empty text both come back as ""; HasSaveData tells them apart.
    return PrefManager::GetString(GetFullKey(key), "");
}

std::optional<std::string> SerializableManager::GetSaveData(const ISerializable* serializable) const {
    if (auto key = KeyOf(serializable)) return GetSaveData(*key);
    return std::nullopt;
}

bool SerializableManager::HasSaveData(const std::string& key) const { return PrefManager::HasKey(GetFullKey(key)); }

bool SerializableManager::HasSaveData(const ISerializable* serializable) const {
    auto key = KeyOf(serializable);
    return key && HasSaveData(*key);
}

// Needs no registration, only the key. A registered object keeps its state in memory, and its next
// save writes the text again.
void SerializableManager::ClearData(const std::string& key) {
    auto full = GetFullKey(key);
    platform::Log::Info(full);
    PrefManager::SetString(full, "");
    PrefManager::RemoveKey(full);
}

void SerializableManager::ClearData(const ISerializable* serializable) {
    if (auto key = KeyOf(serializable)) ClearData(*key);
}

void SerializableManager::ClearAllData() {
    // Reaches only keys registered now; texts stored under other keys remain.
    for (const auto& key : Keys()) ClearData(key);
}

std::string SerializableManager::GetFullKey(const std::string& key) { return KEY_PREFIX + key; }

void SerializableManager::AutoAddSerializableInScene() {
    auto* engine = platform::Engine::TryCurrent();
    if (!engine) return;
    // When two components share an Id, the first one visited takes the key and the later one is
    // passed over.
    for (auto* object : engine->AllObjects())
        for (const auto& component : object->Components())
            if (component->IsAlive()) AutoAddOne(component.get());
}

void SerializableManager::OnUpdated(IUpdatableEvent& source) {
    for (const auto& [key, entry] : _keyVsSerializableInfo) {
        if (entry.info.UpdatableEvent == &source) {
            // The key is copied because Save purges dead entries and may erase the one it came
            // from; returning right after avoids stepping on through a changed map.
            std::string found = key;
            Save(found);
            return;
        }
    }
}

} // namespace Game
