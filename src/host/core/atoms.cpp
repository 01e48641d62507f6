#include "host/core/atoms.h"
