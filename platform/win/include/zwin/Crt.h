#pragma once
// The Microsoft C runtime functions the code calls that glibc lacks (_stricmp, _snprintf, _itoa, ...).
#include "../windef.h"
