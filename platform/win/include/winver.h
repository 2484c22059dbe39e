#pragma once
// Version records of modules: GetFileVersionInfo, VerQueryValue.
#include "windef.h"
