#pragma once
// What code sees of a preset table. `IPresetsBase` is the type-erased view that
// works for any value type (values travel as std::any holding the table's
// type; a wrong type is a std::bad_any_cast); `IPresets<T>` is the typed view
// that value handles and preset components read through.
#include <any>
#include <string>

#include "platform/Event.h"
#include "presets/EmptyValue.h"

namespace Tovak::Presets {

class IPresetsBase {
public:
    virtual ~IPresetsBase() = default;
    // Raised after the table's merged values were rebuilt (validation, a child's update).
    virtual platform::Event<>& Updated() = 0;
    // `def` must hold a value of the table's type; so does the result.
    virtual std::any GetValue(const std::string& key, const std::any& def) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
};

template <typename T>
class IPresets : public virtual IPresetsBase {
public:
    using ValueType = T;
    // The value for `key`, or T's empty value when there is none.
    virtual T operator[](const std::string& key) const = 0;
    // The value for `key`, or `def` when there is none.
    virtual T Get(const std::string& key, const T& def) const = 0;
};

} // namespace Tovak::Presets
