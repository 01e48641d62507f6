#include "host/core/files.h"
