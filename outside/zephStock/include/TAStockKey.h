#pragma once
// CTAStockKey and the typed indicator records live with the key.
#include "zephStock.h"
