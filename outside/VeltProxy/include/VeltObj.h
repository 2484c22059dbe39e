#pragma once
// The proxy's object side shares the proxy's calls.
#include "VeltProxy.h"
