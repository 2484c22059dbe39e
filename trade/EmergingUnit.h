#pragma once
// The volume unit of an emerging-market stock, for the symbol-type texts.
#include <afx.h>

class CStockAttr;

// Empty for null attributes or a symbol type other than 12; for type 12 the
// quote data cache's unit text (CStockKey::GetEMGStockTitleUnit).
CString GetEmergingUnitText(CStockAttr* pAttr);
