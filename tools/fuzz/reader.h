#pragma once

#include "support/hostile_input.h"

/// The one reader of the process, made with the offscreen QApplication that it needs on the first call.
HostileInput& Reader();
