/*
 * Keeps one process-wide table of shaders by name behind a mutex. Register fills in the defaults
 * of the same object Find hands out, so pointers obtained earlier see the new declarations.
 */
#include "engine/render/Shader.h"

#include <map>
#include <mutex>

namespace engine::render {

namespace {
struct ShaderTable {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
};
ShaderTable& Table() {
    static ShaderTable* table = new ShaderTable();  // shaders are process-wide, like property ids
    return *table;
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    ShaderTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.shaders.find(name);
    if (it != t.shaders.end()) return it->second;
    auto shader = std::make_shared<Shader>(std::string(name));
    t.shaders.emplace(std::string(name), shader);
    return shader;
}

std::shared_ptr<Shader> Shader::Register(std::string_view name, PropertyValues declaredDefaults) {
    // Find runs before the lock is taken: it locks the same mutex, which isn't recursive.
    std::shared_ptr<Shader> shader = Find(name);
    ShaderTable& t = Table();
    std::lock_guard lock(t.mutex);
    shader->defaults_ = std::move(declaredDefaults);
    return shader;
}

}  // namespace engine::render
