#pragma once
// Code pages, multibyte/wide conversion, DBCS lead bytes, locale basics.
#include "windef.h"
