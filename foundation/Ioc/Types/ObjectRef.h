#pragma once
// ObjectRef, the container's shared reference to an object of any type, lives with the type facts.
#include "foundation/Ioc/Types/Type.h"
