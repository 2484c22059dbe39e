#pragma once
// MultiByteToWideChar and WideCharToMultiByte.
#include "windef.h"
