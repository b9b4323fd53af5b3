#pragma once
// Names the kind of error an operation raised, so case tables can state the
// expected kind next to the input.
#include <exception>
#include <functional>
#include <ostream>
#include <string>

#include "platform/Errors.h"

enum class ErrorKind { None, Argument, OutOfRange, Format, Overflow, DivideByZero, InvalidOperation, Other };

inline std::ostream& operator<<(std::ostream& out, ErrorKind kind) {
    static const char* names[] = {"None", "Argument", "OutOfRange", "Format", "Overflow", "DivideByZero",
                                  "InvalidOperation", "Other"};
    return out << names[static_cast<int>(kind)];
}

// Runs `action` and tells which error kind escaped it; `message` receives its text.
inline ErrorKind KindOf(const std::function<void()>& action, std::string* message = nullptr) {
    try {
        action();
        return ErrorKind::None;
    } catch (const platform::ArgumentOutOfRangeError& e) {
        if (message) *message = e.what();
        return ErrorKind::OutOfRange;
    } catch (const platform::ArgumentError& e) {
        if (message) *message = e.what();
        return ErrorKind::Argument;
    } catch (const platform::FormatError& e) {
        if (message) *message = e.what();
        return ErrorKind::Format;
    } catch (const platform::OverflowError& e) {
        if (message) *message = e.what();
        return ErrorKind::Overflow;
    } catch (const platform::DivideByZeroError& e) {
        if (message) *message = e.what();
        return ErrorKind::DivideByZero;
    } catch (const platform::InvalidOperationError& e) {
        if (message) *message = e.what();
        return ErrorKind::InvalidOperation;
    } catch (const std::exception& e) {
        if (message) *message = e.what();
        return ErrorKind::Other;
    }
}
