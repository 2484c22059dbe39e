#pragma once
// CTickRSInfoWnd (kind 6): the named price levels of the symbol (data block
// 2, named by information table 2) with the current price among them,
// highest first; the centre button (7608) keeps the current price's row in
// the middle until the list is scrolled.
#include <FlatScrollbar.h>
#include <ZephIconButton.h>
#include <ZephToolTip.h>

#include "TickChildWnd.h"

struct CTickRSEntry {
  int m_nPrice = 0;
  CString m_strLabel;
};

class CTickRSInfoWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickRSInfoWnd)

 public:
  static constexpr int kKind = 6;
  static constexpr int kCapacity = 30;
  static constexpr UINT kScrollBarID = 7607, kCentreButton = 7608;

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnFontChange() override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override {
    if (bShown) OnSymbolChange();
  }
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;

  void ClearEntries();
  int LoadEntries();
  BOOL UpdateCurrentEntry();
  int FindEntry(const CString& strLabel) const;
  int GetCurrentPrice(CStockKey* pKey, CString& strLabel);
  void CalcColumnWidths();
  // Reasons: 1 centre button, 2 symbol or data, 3 font, 4 entries, 5 size, 6 reload.
  BOOL UpdateScroll(int nReason);
  // The higher price first, then the greater label.
  static bool CompareRSEntries(const CTickRSEntry& a, const CTickRSEntry& b);
  // The name a row shows: the current price's own label, else the label's name in table 2 (empty without one).
  CString GetRowName(const CTickRSEntry& e);

  int GetLastIndex() const { return m_nLast; }
  const CTickRSEntry& GetEntry(int i) const { return m_entries[i]; }
  BOOL IsCentring() const { return m_bCentre; }
  void OnCentreCommand();
  CFlatScrollbar& GetScrollBar() { return m_wndScrollBar; }

 protected:
  void DrawContent(CDC* pDC, const CRect& rc) override;
  virtual CRect GetListRect(CDC* pDC, BOOL bHeader);
  virtual CRect GetButtonRect();
  int GetRowHeight(CDC* pDC);
  CString PriceText(CStockKey* pKey, int nPrice);
  void PlaceControls();
  void SortEntries();
  void DrawList(CDC* pDC, const CRect& rcPaint);
  void RepaintRows();
  int GetHeaderHeight(CDC* pDC) { return GetCharHeight(pDC, 0, FALSE, TRUE); }
  BOOL IsRecordForSymbol(int nKind, const void* pRecord);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnCentre() { OnCentreCommand(); }
  DECLARE_MESSAGE_MAP()

  CFlatScrollbar m_wndScrollBar;
  CZephToolTip m_tip;
  BOOL m_bCentre = TRUE;
  CZephIconButton m_btnCentre;
  CTickRSEntry m_entries[kCapacity];
  int m_nLast = -1;
  int m_nPriceW = 0, m_nLabelX = 0;
  CString m_strAsked;  // "symbol/date" block 2 was asked for
};
