#pragma once
// The volume unit of an emerging-market stock, for the symbol-type texts.
#include <afx.h>

class CStockAttr;

// Empty for null attributes or a symbol type other than 12; for type 12 the
// quote data cache's unit text (CStockKey::GetEMGStockTitleUnit).
CString GetEmergingUnitText(CStockAttr* pAttr);

// The printf format ("%.Nf") of a volume field (51, 52) of an emerging-market
// stock shown in lots: three decimals (a lot is 1,000 shares), none for
// sub-type 602. Empty for other symbol types or fields.
void GetEmergingValueFormat(CString& strFormat, int nSymbolType, int nSubType, int nField, double dValue);
