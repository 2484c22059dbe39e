#pragma once
// Resources of modules: FindResource, LoadResource, LoadString, resource handles.
#include "windef.h"
