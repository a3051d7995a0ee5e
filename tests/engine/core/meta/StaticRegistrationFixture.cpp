// A type registered only here and never named by TypeOf in the tests: lookups by name must still find it.
#include "engine/core/meta/TypeRegistry.h"

namespace Fixture::Loose {

struct OnlyByName {
    int value = 7;
};
ENGINE_DECLARE_TYPE(OnlyByName);

ENGINE_REGISTER_TYPE(OnlyByName) {
    r.Name("Fixture.Loose.OnlyByName").Field("value", &OnlyByName::value);
}

}  // namespace Fixture::Loose
