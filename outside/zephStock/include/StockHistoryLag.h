// A quote cache that has not yet folded today's trades into its adjusted
// week and month bars (the state a cache is in until its period bars catch up): the
// current period's bar then ends on the day before. Off by default.
#pragma once

void ZephSetPeriodBarsLagToday(bool bLag);
