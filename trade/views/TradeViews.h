#pragma once
// The run-time classes of the trade views, so that the program links them
// and the trade layouts can name them; the count.
int RegisterTradeViews();
