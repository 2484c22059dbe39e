#pragma once
// The inspector bar and the typed-code table, for the panes that use both.
#include "InspectBar.h"
#include "TypedCodeTable.h"
