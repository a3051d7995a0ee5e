#include "meta/Unlock/RewardPanelSettings.h"
