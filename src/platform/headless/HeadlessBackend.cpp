/*
 * Passes screenshot requests to the lent renderer, or fails with a message when none was set.
 */
#include "platform/headless/HeadlessBackend.h"

namespace platform {

bool HeadlessBackend::Screenshot(Engine& engine, const std::string& file, std::string& error) {
    if (!_screenshot) {
        error = "screenshots need the desktop backend";
        return false;
    }
    return _screenshot(engine, file, error);
}

} // namespace platform
