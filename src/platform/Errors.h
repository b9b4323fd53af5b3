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
};

class OverflowError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

class DivideByZeroError : public std::domain_error {
public:
    explicit DivideByZeroError(const std::string& message = "Attempted to divide by zero.")
        : std::domain_error(message) {}
};

} // namespace platform
