#include "builder/Settings/CustomBuilderAbTestData.h"
