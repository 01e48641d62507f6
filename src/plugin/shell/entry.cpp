#include "hostapi/handshake.h"
