#pragma once
// The order-routing connection object: here one component with the proxy,
// so its calls are those of OrloProxy.h.
#include "OrloProxy.h"
