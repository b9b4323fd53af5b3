#pragma once
// Base of everything that lives in a scene (game objects and components), and
// the weak handle `Ref<T>` through which objects refer to each other. A Ref
// reads as empty as soon as its object is destroyed, even while the memory is
// still held until the end of the frame, so "a cell that still exists" is
// simply `if (cell)`.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/Errors.h"

namespace platform {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _life->alive = false; }

    bool IsAlive() const { return _life->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return _life; }

protected:
    void MarkDead() { _life->alive = false; }

private:
    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object) {
        if (object) _life = object->Life();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _life(other._life), _ptr(other._ptr) {}

    T* Get() const { return _life && _life->alive ? _ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p) throw InvalidOperationError("An object of type '" + std::string(typeid(T).name()) +
                                            "' was used after it was destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void Reset() {
        _life.reset();
        _ptr = nullptr;
    }
    // Two refs are equal when they refer to the same live object, or are both empty.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    template <typename U>
    Ref<U> As() const {
        Ref<U> result;
        if (auto* p = dynamic_cast<U*>(Get())) result = Ref<U>(p);
        return result;
    }

private:
    template <typename U>
    friend class Ref;
    std::shared_ptr<LifeToken> _life;
    T* _ptr = nullptr;
};

} // namespace platform
