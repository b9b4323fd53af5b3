/*
 * Keeps the object tree and decides when components are woken, enabled and disabled. Parent and
 * child links live in the transforms, and the methods here translate them back to objects. Each
 * object caches whether it is active in the hierarchy, which is its own flag combined with its
 * parent's cached value; SetActive changes the flag and RefreshActive carries the result down the
 * tree. While a construction scope is open, waking is queued on the engine instead.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/RectTransform.h"

namespace platform {

GameObject::GameObject(Engine& engine, std::string name) : _engine(engine), _name(std::move(name)) {
    // Room for the transform and the few components most objects carry, in one allocation.
    _components.reserve(4);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent, bool active) {
    Engine& engine = Engine::Current();
    GameObject* go = engine.NewObject(name);
    // Both flags are set before the transform is attached, since Attach reads them to decide on
    // waking. An active object under an inactive parent starts with true and false.
    go->_activeSelf = active;
    go->_activeInHierarchy = active && (!parent || parent->ActiveInHierarchy());
    go->_transform = go->AddComponent<RectTransform>();
    if (parent) go->_transform->SetParent(parent->_transform);
    else engine.AddRoot(go);
    return go;
}

GameObject* GameObject::Parent() const {
    auto* p = _transform ? _transform->Parent() : nullptr;
    return p ? p->GetGameObject() : nullptr;
}

void GameObject::SetParent(GameObject* parent, int siblingIndex) {
    if (!IsAlive()) return;
    _transform->SetParent(parent ? parent->_transform : nullptr, false, siblingIndex);
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    if (!_transform) return out;
    out.reserve(_transform->Children().size());
    for (auto* t : _transform->Children()) out.push_back(t->GetGameObject());
    return out;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    _components.push_back(std::move(component));
    _engine.Register(c);
    if (_engine._construction > 0) {
        _engine.QueueAwake(c);
        return;
    }
    if (!_activeInHierarchy) return; // woken on first activation
    c->DispatchAwake();
    // Awake may have destroyed or disabled the component, so its state is read again.
    if (c->IsAlive() && c->IsActiveAndEnabled()) c->DispatchEnable();
}

void GameObject::SetActive(bool active) {
    if (!IsAlive() || _activeSelf == active) return;
    _activeSelf = active;
    GameObject* parent = Parent();
    RefreshActive(parent ? parent->ActiveInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = _activeSelf && parentActive;
    // Children depend on this object only through this value, so when it is unchanged the whole
    // subtree can be skipped.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    if (_engine._construction > 0 && now) {
        // Woken when the scope closes, like the rest of the tree being built.
        for (auto& c : _components)
            if (c->IsAlive() && !c->_awoken) _engine.QueueAwake(c.get());
    } else if (std::any_of(_components.begin(), _components.end(), [now](const auto& c) {
                   return c->IsAlive() && (now ? !c->_awoken || c->IsActiveAndEnabled() : c->_enabledCalled);
               })) {
        // A copy, as a callback may add components; a component destroyed by
        // an earlier one stays in memory until the frame ends.
        std::vector<Component*> components;
        components.reserve(_components.size());
        for (auto& c : _components) components.push_back(c.get());
        for (Component* c : components) {
            if (!c->IsAlive()) continue;
            if (now) {
                if (!c->_awoken) c->DispatchAwake();
                // An earlier hook may have deactivated this object again, so its current state is
                // tested too.
                if (c->IsAlive() && c->IsActiveAndEnabled() && _activeInHierarchy) c->DispatchEnable();
            } else if (c->_enabledCalled) {
                c->DispatchDisable();
            }
        }
    }
    // Passes the current field, not the local value, because a hook above may have changed it.
    // Children returns a copy, so hooks may also alter the child list during the loop.
    for (auto* child : Children())
        if (child->IsAlive()) child->RefreshActive(_activeInHierarchy);
}

void GameObject::KeepAcrossSceneLoads() {
    if (Parent()) SetParent(nullptr);
    _persistent = true;
}

// Searches depth first: a child's whole subtree comes before its next sibling. A skipped child
// hides its descendants as well.
GameObject* GameObject::FindChild(const std::string& name, bool includeInactive) const {
    for (auto* child : Children()) {
        if (!child->IsAlive() || (!includeInactive && !child->ActiveInHierarchy())) continue;
        if (child->Name() == name) return child;
        if (auto* found = child->FindChild(name, includeInactive)) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    GameObject* parent = Parent();
    return parent ? parent->Path() + "/" + _name : _name;
}

} // namespace platform
