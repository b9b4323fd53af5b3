#pragma once
// Templates ("prefabs") are factory functions that build an object tree under
// a parent and return its root. Named ones are registered once at start-up;
// scene code may also keep an unnamed Prefab value in a field.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class GameObject;

using Prefab = std::function<GameObject*(GameObject* parent)>;

class Prefabs {
public:
    static void Register(const std::string& name, Prefab prefab);
    static const Prefab* Find(const std::string& name);
    static std::vector<std::string> Names();
};

// Builds a prefab inside a construction scope, so Awake runs once it is whole.
// Null (with an error line) for an empty prefab or an unknown name.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
GameObject* Instantiate(const std::string& prefabName, GameObject* parent = nullptr);

} // namespace platform
