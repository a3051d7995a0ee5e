#pragma once
#include "tests/support/ScreenWorld.h"
#include "engine/scene/Scene.h"
