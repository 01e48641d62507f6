#include "host/core/error.h"
