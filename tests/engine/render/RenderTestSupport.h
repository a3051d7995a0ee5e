#pragma once
#include "engine/scene/Scene.h"
#include "tests/support/ScreenWorld.h"
