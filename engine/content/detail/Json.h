#pragma once
// The JSON library behind content files. Included by the module's sources only.
#include <string>

#include <nlohmann/json.hpp>

namespace engine::content::detail {

// Keys keep the order they are written in, so fields are filled in authored order.
using Json = nlohmann::ordered_json;

// False with a readable message (line and column where the library gives them).
bool ParseJson(const std::string& text, Json& out, std::string& error);
// A short form of a value for messages ("[1, 2]", "\"Water\"", "an object").
std::string Describe(const Json& value);

}  // namespace engine::content::detail
