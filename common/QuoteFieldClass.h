#pragma once
// Classes of the quote cache's numbered fields that drawing code needs: the
// fields shown as numbers (right-aligned, cleared rather than cut when they
// do not fit), the name fields (the quote board shows field 2 in their
// place) and the fields coloured by the price rule (any other field is
// compared with the last price, field 48).
#include <afx.h>

BOOL IsNumericQuoteField(int nField);
BOOL IsNameQuoteField(int nField);
BOOL IsPriceColorField(int nField);
