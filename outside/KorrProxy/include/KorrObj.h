#pragma once
// The connection object of the data/authentication service: here one
// component with the proxy, so its calls are those of KorrProxy.h.
#include "KorrProxy.h"
