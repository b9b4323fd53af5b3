#pragma once
// A short message to show as a toast, and what shows one.
#include <string>

#include "platform/Types.h"

namespace Game {

struct ToastInfo {
    static constexpr const char* DEFAULT_COLOR_KEY = "TOAST_DEFAULT";

    std::string text;
    platform::Color color;

    static ToastInfo Create(std::string text, platform::Color color);
    // In the colour preset "TOAST_DEFAULT" (opaque blue unless configured).
    static ToastInfo Create(std::string text);
};

class IToastProvider {
public:
    virtual ~IToastProvider() = default;
    virtual void Show(ToastInfo info) = 0;
};

} // namespace Game
