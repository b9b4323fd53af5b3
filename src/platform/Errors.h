#pragma once
// The error kinds the game raises to callers. Misuse of the board and missing
// configuration are log lines instead; these are for arithmetic and programming
// errors that the caller must see.
#include <stdexcept>
#include <string>

namespace platform {

class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

// Carries the offending parameter's name and its actual value as text.
class ArgumentOutOfRangeError : public ArgumentError {
public:
    ArgumentOutOfRangeError(std::string paramName, std::string actualValue, const std::string& message = {})
        : ArgumentError(message.empty() ? DefaultMessage(paramName, actualValue) : message, paramName),
          _actualValue(std::move(actualValue)) {}
    const std::string& ActualValue() const { return _actualValue; }

private:
    static std::string DefaultMessage(const std::string& paramName, const std::string& actualValue) {
        return (paramName.empty() ? std::string("A value") : "'" + paramName + "'") + " is out of range: '" +
               actualValue + "'";
    }
    std::string _actualValue;
};

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // A text read as a whole number that is none.
    static FormatError NotAWholeNumber(const std::string& text) {
        return FormatError(text.empty() ? std::string("An empty text is not a whole number")
                                        : "'" + text + "' is not a whole number");
    }
};

class OverflowError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
    // A whole number that does not fit 32 bits.
    static OverflowError BeyondInt32(const std::string& text) {
        return OverflowError("'" + text + "' is outside the 32-bit range of whole numbers, -2147483648 to 2147483647");
    }
};

class DivideByZeroError : public std::domain_error {
public:
    explicit DivideByZeroError(const std::string& message = "Division by zero")
        : std::domain_error(message) {}
};

} // namespace platform
