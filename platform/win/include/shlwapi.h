#pragma once
// The shell's path helpers (PathFileExists, PathAppend, PathRemoveFileSpec, ...).
#include "windef.h"
