#pragma once
// The package's empty holder class; nothing creates it.

namespace Modules::General::HelperClasses {

class Utilities {};

}  // namespace Modules::General::HelperClasses
