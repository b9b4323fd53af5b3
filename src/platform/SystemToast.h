#pragma once
// The phone's short system notification (a toast). The phone backend installs
// a handler that hands the text to the system's interface thread; until one is
// installed (desktop, headless runs, tests) a toast is written to the log.
#include <functional>
#include <string>

namespace platform {

class SystemToast {
public:
    using Handler = std::function<void(const std::string& text)>;

    static void Show(const std::string& text);
    // nullptr restores the default handler that writes to the log.
    static void SetHandler(Handler handler);
};

} // namespace platform
