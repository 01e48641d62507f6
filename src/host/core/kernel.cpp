#include "host/core/kernel.h"
