#pragma once
// A short notice shown outside the game's own screens, as a phone shows a
// toast over an app. None of our backends has such a place, so by default the
// text goes to the log; a handler can take it instead (the tests install one).
#include <functional>
#include <string>

namespace platform {

class Notification {
public:
    using Handler = std::function<void(const std::string& text)>;

    static void Show(const std::string& text);
    // nullptr restores the default handler that writes to the log.
    static void SetHandler(Handler handler);
};

} // namespace platform
