#include "host/core/fixed.h"
