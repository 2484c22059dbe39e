#pragma once
// Time and system information: tick counts, clocks, memory, processor, OS version.
#include "windef.h"
