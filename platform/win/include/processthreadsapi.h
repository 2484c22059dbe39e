#pragma once
// Threads, processes, priorities, thread-local storage.
#include "windef.h"
