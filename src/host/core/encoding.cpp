#include "host/core/encoding.h"
