#pragma once
// The concrete value objects, one per stored type. Their store encodings are
// the typed PrefManager's: int, float, string and bool natively, the rest as
// JSON text.
#include <cstdint>
#include <string>

#include "platform/Types.h"
#include "state/Value.h"

namespace Tovak::ObjectEssentials::Scriptable {

#define SUMWEAVE_VALUE_CLASS(NAME, TYPE)                                  \
    class NAME final : public Value<TYPE> {                               \
    public:                                                               \
        static constexpr const char* TYPE_NAME = #NAME;                   \
        using Value<TYPE>::Value;                                         \
        const char* TypeName() const override { return TYPE_NAME; }       \
    };

SUMWEAVE_VALUE_CLASS(BoolValue, bool)
SUMWEAVE_VALUE_CLASS(DoubleValue, double)
SUMWEAVE_VALUE_CLASS(FloatValue, float)
SUMWEAVE_VALUE_CLASS(IntValue, int)
SUMWEAVE_VALUE_CLASS(LongValue, std::int64_t)
SUMWEAVE_VALUE_CLASS(StringValue, std::string)
SUMWEAVE_VALUE_CLASS(Vector2Value, platform::Vector2)
SUMWEAVE_VALUE_CLASS(Vector2IntValue, platform::Vector2Int)
SUMWEAVE_VALUE_CLASS(Vector3Value, platform::Vector3)
SUMWEAVE_VALUE_CLASS(Vector3IntValue, platform::Vector3Int)

#undef SUMWEAVE_VALUE_CLASS

} // namespace Tovak::ObjectEssentials::Scriptable
