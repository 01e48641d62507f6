#include "host/core/text_objects.h"
