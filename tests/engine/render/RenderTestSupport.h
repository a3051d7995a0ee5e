#pragma once
#include "engine/render/testing/ScreenWorld.h"
#include "engine/scene/Scene.h"
