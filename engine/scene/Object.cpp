#include "engine/scene/Object.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine::scene {
namespace {
int nextInstanceId = 1;
}

Object::Object() : handle_(std::make_shared<detail::Handle>()) {
    handle_->object = this;
    handle_->instanceId = nextInstanceId++;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    Invalidate();
}

void Object::Invalidate() {
    handle_->object = nullptr;
    anchor_.Kill();
}

void Object::ResetInstanceIds() {
    nextInstanceId = 1;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

}  // namespace engine::scene
