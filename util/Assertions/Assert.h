#pragma once
// Checks that throw an AssertionException with the caller's message, or with a fixed text when
// the message is absent.
#include <string>
#include <typeinfo>

#include "engine/scene/Object.h"
#include "util/Assertions/AssertionException.h"

namespace Assertions {

// The caller's text, or none (then the check's fixed text is used).
class AssertMessage {
public:
    AssertMessage() = default;
    AssertMessage(const char* text) : text_(text ? text : ""), isSet_(text != nullptr) {}
    AssertMessage(std::string text) : text_(std::move(text)), isSet_(true) {}
    bool IsSet() const { return isSet_; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    bool isSet_ = false;
};

class Assert {
public:
    using Message = AssertMessage;

    static void IsTrue(bool condition, const Message& message = {});
    static void AreEquals(int expected, int actual, const Message& message = {});
    [[noreturn]] static void Throw(const Message& message = {});

    // `object` is anything that compares with nullptr (raw and smart pointers, Refs).
    template <class P>
    static void IsNull(const P& object, const Message& message = {}) {
        if (object == nullptr) return;
        FailIsNull(Describe(&*object), message);
    }
    template <class P>
    static void IsNotNull(const P& object, const Message& message = {}) {
        if (object != nullptr) return;
        Fail(message, "Assertion exception.\nExpected: 'not null'\nBut was: 'null'");
    }

private:
    // A scene object by its name and type, anything else by its type.
    template <class T>
    static std::string Describe(const T* object) {
        if constexpr (std::is_polymorphic_v<T>)
            if (auto* o = dynamic_cast<const engine::scene::Object*>(object)) return DescribeObject(*o);
        return engine::scene::TypeName(typeid(T));
    }
    static std::string DescribeObject(const engine::scene::Object& object);
    [[noreturn]] static void FailIsNull(const std::string& described, const Message& message);
    [[noreturn]] static void Fail(const Message& message, const std::string& fixedText);
};

}  // namespace Assertions
