#pragma once
// The maker's column-set library.
#include "ZephTitle.h"
#include "ZephTitleMgr.h"
