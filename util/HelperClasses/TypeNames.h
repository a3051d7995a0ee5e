#pragma once
// The simple (namespace-free) name of a C++ type, which names auto-created singletons, their
// messages and the resource path of settings assets.
#include <string>
#include <typeinfo>

namespace Modules::General::HelperClasses {

// "Modules::Sound::SoundManager" -> "SoundManager"; template arguments are kept as they are.
std::string SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& SimpleTypeName() {
    static const std::string name = SimpleTypeName(typeid(T));
    return name;
}

}  // namespace Modules::General::HelperClasses
