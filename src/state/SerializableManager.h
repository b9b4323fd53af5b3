#pragma once
// Keeps objects that write their state as text under string keys and stores
// that text in the preference store under "Serializable_" + key. An object
// that announces its changes (IUpdatableEvent) is saved the moment it does.
// Registrations last for the process; the stored texts are what persist.
// Objects are held by plain pointer: unregister one before destroying it. A
// scene object (component) that is destroyed while registered is dropped
// from the registry on its next use instead.
// The game registers no object with it today: it belongs to the stored-state layer
// for the game's data to use, and tests/state holds it to its contract.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Object.h"
#include "state/Serializable.h"

namespace Game {

class SerializableManager {
public:
    static constexpr const char* KEY_PREFIX = "Serializable_";

    struct SerializableInfo {
        ISerializable* Serializable = nullptr;
        IUpdatableEvent* UpdatableEvent = nullptr;
    };

    // The process-wide registry (one per running engine).
    static SerializableManager& Instance();

    SerializableManager() = default;
    SerializableManager(const SerializableManager&) = delete;
    SerializableManager& operator=(const SerializableManager&) = delete;
    ~SerializableManager();

    // Throws platform::ArgumentError for an empty key, no object, a taken key
    // or an object already registered under some key.
    void Register(const std::string& key, ISerializable* serializable, IUpdatableEvent* updatableEvent = nullptr);
    void RegisterIfNotAlready(const std::string& key, ISerializable* serializable,
                              IUpdatableEvent* updatableEvent = nullptr);
    bool HasAlreadyRegistered(const std::string& key) const;
    bool HasAlreadyRegistered(const ISerializable* serializable) const;

    void UnRegister(const std::string& key);
    void UnRegister(const ISerializable* serializable);
    void UnRegisterAll();

    // An empty key means every registered object.
    void Save(const std::string& key);
    void Save(const ISerializable* serializable);
    void Restore(const std::string& key);
    void Restore(const ISerializable* serializable);

    std::string GetSaveData(const std::string& key) const;
    // Nothing when the object is not registered.
    std::optional<std::string> GetSaveData(const ISerializable* serializable) const;
    bool HasSaveData(const std::string& key) const;
    bool HasSaveData(const ISerializable* serializable) const;

    void ClearData(const std::string& key);
    void ClearData(const ISerializable* serializable);
    void ClearAllData();

    static std::string GetFullKey(const std::string& key);

    // Registers every candidate that is both ISerializable and IIdentifiable
    // under its Id, with itself as the change notice when it offers one.
    // Candidates of other kinds are passed over.
    template <typename Range>
    void AutoAddSerializable(const Range& candidates) {
        for (auto* candidate : candidates) AutoAddOne(candidate);
    }
    template <typename T>
    void AutoAddOne(T* candidate) {
        auto* serializable = dynamic_cast<ISerializable*>(candidate);
        auto* identifiable = dynamic_cast<IIdentifiable*>(candidate);
        if (!serializable || !identifiable) return;
        RegisterIfNotAlready(identifiable->Id(), serializable, dynamic_cast<IUpdatableEvent*>(candidate));
    }

    // Registers the components of the loaded scene the same way.
    void AutoAddSerializableInScene();

    std::vector<std::string> Keys() const;

private:
    struct Entry {
        SerializableInfo info;
        platform::Subscription subscription;
        // Set for scene objects, whose destruction the registry must notice.
        std::shared_ptr<platform::LifeToken> life;
        bool Live() const { return !life || life->alive; }
    };
    void DropDestroyed();
    bool CanRegister(const std::string& key, const ISerializable* serializable) const;
    std::optional<std::string> KeyOf(const ISerializable* serializable) const;
    std::vector<std::string> MatchedKeys(const std::string& key) const;
    void OnUpdated(IUpdatableEvent& source);

    std::map<std::string, Entry> _keyVsSerializableInfo;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace Game
