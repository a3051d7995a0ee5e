#pragma once
// Assets whose authored form is another registered record: a material is written as its shader
// name and named values, a mesh as its vertex lists, and neither can be filled field by field. The
// asset's module registers the form and how to build the asset from it; a data asset naming the
// asset type then lists the form's fields, and a form that does not build (bad indices, no shader)
// is reported and answers null.
//   content::AssetForms::Register<Material, MaterialForm>(&MaterialForm::Build);
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace engine::content {

class AssetForms {
public:
    struct Entry {
        TypeId form;
        // Builds the asset from a filled form; `name` is the asset file's name. May throw: the
        // message is the problem reported.
        std::function<ObjectPtr(const void* form, const std::string& name)> build;
    };

    template <class Asset, class Form, class F>
    static void Register(F build) {
        Add(TypeOf<Asset>(),
            Entry{TypeOf<Form>(), [build](const void* form, const std::string& name) {
                      return ObjectPtr::From(std::shared_ptr<Asset>(build(*static_cast<const Form*>(form), name)));
                  }});
    }
    static void Add(TypeId asset, Entry entry);
    // The form of an asset type; empty when it is filled as itself.
    static std::optional<Entry> Find(TypeId asset);
};

}  // namespace engine::content
