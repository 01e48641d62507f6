#include "host/core/plug_in.h"
