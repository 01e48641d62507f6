#include "host/core/tables.h"
