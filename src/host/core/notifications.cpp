#include "host/core/notifications.h"
