#pragma once
// Module document 6, the FX rate table: a square grid of cross rates between
// a base currency and the currencies of a configured list (the module map
// entry named by the page's query: symbol and direction tag per currency),
// live from the currencies' quotes, freshly changed cells highlighted for a
// few seconds, flat scroll bars, font sizes and printing.
#include <afxwin.h>

#include <functional>
#include <memory>
#include <vector>

#include "ChildView.h"
#include "FXRateMatrix.h"
#include "FlatScrollbar.h"
#include "FontSet.h"
#include "HookMembers.h"

class CStockKey;
class CFXTableWnd;

// What the table needs of the program.
struct FXTableHooks {
  // Adds (TRUE) or removes the table from the frame manager's once-a-second listeners.
  std::function<void(CFXTableWnd* pTable, BOOL bAdd)> fnFrameListener;
};
ZEPH_HOOKS(FXTableHooks, fnFrameListener)
FXTableHooks& GetFXTableHooks();

class CFXTableWnd : public CWnd {
  DECLARE_DYNCREATE(CFXTableWnd)

 public:
  enum { kIdVScroll = 9575, kIdHScroll = 9576, kIdCorner = 9578, kIdsTitle = 40561, kIdsBase = 40562 };
  static constexpr int kBar = 16, kMargin = 8;

  CFXTableWnd() = default;
  ~CFXTableWnd() override;

  // The frame manager's once-a-second call: highlights whose time is up end.
  void OnTick();
  // FALSE lets the keys go; TRUE takes them again and carries out a reset
  // that came while the table was hidden.
  void EnableDataNotify(BOOL bEnable);

  // The currency list: symbol ids and their direction tags, from the module
  // map entry whose code is the page's query (none without a page or code).
  virtual void ReadCurrencies(CStringArray& ids, CStringArray& tags);
  void LoadCurrencies();
  void RebuildMatrix();

  int GetCount() const { return m_nCount; }
  const CFXRateMatrix* GetMatrix() const { return m_pMatrix.get(); }
  CStockKey* GetKey(int k) const { return k >= 1 && k <= static_cast<int>(m_keys.size()) ? m_keys[k - 1].get() : nullptr; }
  int GetRowHeight();
  int GetColumnWidth() const { return m_nColWidth; }
  CRect GetTableRect() const { return m_rcTable; }
  int GetVOffset() const { return m_nVOffset; }
  int GetHOffset() const { return m_nHOffset; }
  BOOL IsResetDeferred() const { return m_bDeferredReset; }
  CFontSet& GetFontSet() { return m_fontSet; }
  // Body cell (m, n) where it is shown (matrix indices); empty when scrolled off.
  CRect GetBodyCellRect(int m, int n);
  // The grid below the title band as it stands now.
  void DrawTable(CDC* pDC, const CRect& rcUpdate);
  // The picture at scale 1 into a print or preview DC, with the scroll bars.
  void PrintTable(CDC* pDC, BOOL bPreviewing);
  BOOL NeedsScroll(BOOL bVert);
  int GetPage(BOOL bVert);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnVScroll(UINT nCode, UINT nPos, CScrollBar* pBar);
  afx_msg void OnHScroll(UINT nCode, UINT nPos, CScrollBar* pBar);
  afx_msg void OnDrawItem(int nID, LPDRAWITEMSTRUCT lpDraw);
  afx_msg LRESULT OnColorScheme(WPARAM, LPARAM);
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  afx_msg LRESULT OnFontChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnQuoteData(WPARAM wParam, LPARAM lParam);
  afx_msg void OnFontSize(UINT nID);
  afx_msg void OnUpdateFontSize(CCmdUI* pCmdUI);
  afx_msg void OnUpdateAlwaysOn(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
  DECLARE_MESSAGE_MAP()

 private:
  void ReleaseKeys();
  CFXRateMatrix::Keys KeyPointers() const;
  void UpdateColumnWidth();
  void UpdateTableRect();
  void UpdateScrollBars();
  void Relayout();  // column width, table rectangle, scroll bars, full repaint
  void Scroll(BOOL bVert, int nCode, int nPos);
  void RecomputeCurrency(int k);
  CRect ClientLessBars();
  void DrawHeaderCell(CDC* pDC, const CRect& rc, int nHeader, const CRect& rcUpdate);

  CFontSet m_fontSet;
  CFlatScrollbar m_vBar, m_hBar;
  CButton m_corner;
  std::vector<std::unique_ptr<CStockKey>> m_keys;  // one slot per currency, null when none could be had
  CStringArray m_tags;
  std::unique_ptr<CFXRateMatrix> m_pMatrix;
  int m_nCount = 0;
  int m_nVOffset = 0, m_nHOffset = 0;
  int m_nColWidth = 0;
  CRect m_rcTable;
  CSize m_sizeClient{0, 0};
  BOOL m_bDeferredReset = FALSE;
  BOOL m_bListening = FALSE;
  int m_hQuotes = 0;  // the currencies' quote subscription
};

class CFXTableViewWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CFXTableViewWnd)

 public:
  enum { kIdTable = 5000, kIdsPageOfPages = 47021 };
  CFXTableViewWnd() = default;

  void OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC*, CPrintInfo*) override {}
  void OnEndPrinting() override {}
  void EnableDataNotify(BOOL bEnable) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // The table scaled to the paper, under a header and over a footer when
  // there are page numbers (nLast 0: none).
  void PrintPage(CDC* pDC, int nOrientation, UINT nPage, UINT nLast);
  CFXTableWnd& GetTable() { return m_table; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  CFXTableWnd m_table;
};
