#pragma once
// Registers every component type a builder world template may name, so that loading the template by
// type name finds them whether or not other code has touched them yet.
namespace Modules::UiKit::Builder {

struct BuilderWorldTypes {
    static void Register();
};

}  // namespace Modules::UiKit::Builder
