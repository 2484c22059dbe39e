#pragma once
// CTickTSOddWnd (kind 45): the odd-lot trades of a stock (tick list 58)
// under a title line with its name: time, price, shares and shares so far,
// the volumes with thousands separators. A symbol without an odd-lot
// session shows the notice of a kind this pane cannot show. Hidden, it
// releases its list.
#include "TickTSWnd.h"

class CTickTSOddWnd : public CTickTSWnd {
  DECLARE_DYNCREATE(CTickTSOddWnd)

 public:
  static constexpr int kOddList = 58;
  static constexpr int kKind = 45;

  int GetListID() override { return kOddList; }
  int GetColumnCount() override { return 4; }
  int GetColumnField(int nColumn) override;
  UINT GetColumnTitle(int nColumn) override;
  CString FormatVolume(int nVolume) override;
  // "1234567" as "1,234,567" (a fraction keeps its decimals: "1,234.5").
  static CString AddThousands(const CString& strNumber);
  static BOOL HasOddLotSession(CStockKey* pKey);


 protected:
  int DrawTitleLine(CDC* pDC, const CRect& rc, CStockKey* pKey) override;
  BOOL DrawListNotice(CDC* pDC, const CRect& rc, CStockKey* pKey) override;
};
