/*
 * Turns a failed check into a thrown AssertionException. The checks pass the caller's message and
 * a fixed text to Fail, which picks one of them and throws, so code after a check runs only when
 * the check held.
 */
#include "util/Assertions/Assert.h"

#include "engine/core/text/Format.h"
#include "engine/scene/Component.h"

namespace Assertions {

void Assert::IsTrue(bool condition, const Message& message) {
    if (!condition) Fail(message, "Assertion exception.\nExpected: 'true'\nBut was: 'false'");
}

void Assert::AreEquals(int expected, int actual, const Message& message) {
    if (expected != actual)
        Fail(message, engine::Format("Assertion exception.\nExpected: '{0}'\nBut was: '{1}'", expected, actual));
}

void Assert::Throw(const Message& message) {
    Fail(message, "Assertion exception was thrown explicitly.");
}

std::string Assert::DescribeObject(const engine::scene::Object& object) {
    // typeid on the reference gives the runtime type, so a derived object passed as its base is
    // described by its own type.
    const std::string type = engine::scene::TypeName(typeid(object));
    if (auto* node = dynamic_cast<const engine::scene::SceneObject*>(&object)) return node->Name() + " (" + type + ")";
    if (auto* component = dynamic_cast<const engine::scene::Component*>(&object))
        return component->Name() + " (" + type + ")";
    return type;
}

void Assert::FailIsNull(const std::string& described, const Message& message) {
    Fail(message, engine::Format("Assertion exception.\nExpected: 'null'\nBut was: '{0}'", described));
}

void Assert::Fail(const Message& message, const std::string& fixedText) {
    // A message set to an empty string still wins and gives an empty text; a null char pointer or
    // no message brings the fixed text.
    throw AssertionException(message.IsSet() ? message.Text() : fixedText);
}

}  // namespace Assertions
