#pragma once
// The exception kinds the game raises for programming errors. Each carries its fixed message;
// callers and tests match on the kind and the text.
#include <map>
#include <stdexcept>
#include <string>

namespace engine {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
    // Free-form key/value facts attached by the thrower (logged with the error).
    std::map<std::string, std::string>& Data() { return data_; }
    const std::map<std::string, std::string>& Data() const { return data_; }
    // The short kind name, e.g. "InvalidOperationException".
    virtual const char* KindName() const { return "Exception"; }

private:
    std::map<std::string, std::string> data_;
};

#define ENGINE_DECLARE_EXCEPTION(Name, Base)                    \
    class Name : public Base {                                  \
    public:                                                     \
        using Base::Base;                                       \
        const char* KindName() const override { return #Name; } \
    };

ENGINE_DECLARE_EXCEPTION(InvalidOperationException, Exception)
ENGINE_DECLARE_EXCEPTION(InvalidCastException, Exception)
ENGINE_DECLARE_EXCEPTION(NotSupportedException, Exception)
ENGINE_DECLARE_EXCEPTION(NotImplementedException, Exception)
ENGINE_DECLARE_EXCEPTION(KeyNotFoundException, Exception)
ENGINE_DECLARE_EXCEPTION(FormatException, Exception)
ENGINE_DECLARE_EXCEPTION(ObjectDisposedException, InvalidOperationException)
// Raised when code touches a scene object that has already been destroyed.
ENGINE_DECLARE_EXCEPTION(MissingReferenceException, Exception)
ENGINE_DECLARE_EXCEPTION(TimeoutException, Exception)
ENGINE_DECLARE_EXCEPTION(OperationCanceledException, Exception)

// An argument error; ParamName() names the offending parameter when known.
class ArgumentException : public Exception {
public:
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : Exception(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
          bareMessage_(message),
          paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }
    // The message without the parameter suffix.
    const std::string& BareMessage() const { return bareMessage_; }
    const char* KindName() const override { return "ArgumentException"; }

private:
    std::string bareMessage_;
    std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName, const std::string& message = "Value cannot be null.")
        : ArgumentException(message, std::move(paramName)) {}
    const char* KindName() const override { return "ArgumentNullException"; }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(
        std::string paramName, const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentException(message, std::move(paramName)) {}
    const char* KindName() const override { return "ArgumentOutOfRangeException"; }
};

#undef ENGINE_DECLARE_EXCEPTION

}  // namespace engine
