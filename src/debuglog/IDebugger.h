#pragma once
// Something that takes tagged debug messages, optionally about a scene object.
#include <string>
#include <vector>

#include "platform/Object.h"

namespace Tovak::DDebug {

using DebugContext = platform::Ref<platform::Object>;
using Tags = std::vector<std::string>;

class IDebugger {
public:
    virtual ~IDebugger() = default;
    virtual void Debug(const std::string& message, const DebugContext& context, const Tags& tags) = 0;
};

} // namespace Tovak::DDebug
