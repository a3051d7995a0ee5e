#include "engine/scene/Object.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine::scene {
namespace {
int nextInstanceId = 1;
}  // namespace

BlockArena& ObjectArena() {
    static BlockArena* const arena = new BlockArena();  // never destroyed (see the header)
    return *arena;
}

// The handle and its counts in one arena block, cut right after the object's own.
Object::Object() : handle_(std::allocate_shared<detail::Handle>(ArenaAllocator<detail::Handle>())) {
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
