#pragma once
// The debug library's own single-instance component base: the first instance
// created becomes `Instance()`, survives scene loads and runs `OnInit()`;
// any later one destroys its object at once.
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace Tovak::DDebug {

template <typename T>
class Singleton : public platform::Component {
public:
    static T* Instance() { return _instance.Get(); }

protected:
    void Awake() override {
        if (!_instance) {
            _instance = platform::Ref<T>(static_cast<T*>(this));
            GetGameObject()->DontDestroyOnLoad();
            OnInit();
        } else if (_instance.Get() != this) {
            platform::DestroyImmediate(GetGameObject());
        }
    }
    virtual void OnInit() {}

private:
    inline static platform::Ref<T> _instance;
};

} // namespace Tovak::DDebug
