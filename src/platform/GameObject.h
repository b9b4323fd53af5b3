#pragma once
// An object of a scene: a name, an active flag, a RectTransform (always its
// first component, which also holds the parent/child links) and the
// components it owns. Game objects are owned by the Engine; code keeps
// Ref<GameObject> handles, never owning pointers.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {

class Component;
class RectTransform;
class Engine;

class GameObject : public Object {
public:
    // Creates an object in the current engine's scene under `parent` (none: a root).
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr, bool active = true);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    RectTransform* Transform() const { return _transform; }
    GameObject* Parent() const;
    void SetParent(GameObject* parent, int siblingIndex = -1);
    std::vector<GameObject*> Children() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : Children())
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->Parent())
            if (auto* t = go->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Kept alive across scene loads (moved to the root first, as roots are what survive).
    void KeepAcrossSceneLoads();
    bool SurvivesSceneLoad() const { return _persistent; }

    // The object below this one with that name (depth first), or null.
    GameObject* FindChild(const std::string& name, bool includeInactive = true) const;
    // The path of names from the root, "Canvas/Board/Holder", for messages and dumps.
    std::string Path() const;

private:
    friend class Engine;
    friend class RectTransform;
    friend class Component;
    GameObject(Engine& engine, std::string name);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* child : Children()) child->CollectInChildren<T>(out, includeInactive);
    }

    Engine& _engine;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _persistent = false;
    bool _destroying = false;
    RectTransform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace platform

namespace platform {
template <typename T>
T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }
} // namespace platform
