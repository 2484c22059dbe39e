#pragma once
// Events, mutexes, semaphores, critical sections, waits, interlocked operations, Sleep.
#include "windef.h"
