#pragma once
// The alert-inspection bar of a main frame: a small floating list of one
// symbol's fired alerts (number, time, condition, source). The frame makes it
// hidden; the symbol-alert manager fills, places, shows and hides it through
// its popup interface when the mouse is on an alert mark.
#include <afxext.h>

#include <array>
#include <memory>
#include <vector>

#include "FlatScrollbar.h"
#include "InspectBar.h"
#include "LumoApp.h"

class CFontSet;
class IColorScheme;
class ILumoSymbolAlertMgr;

// The bar's list: owner-drawn rows of four columns; clicks select nothing.
class CAlertInspectListBox : public CListBox {
 public:
  struct Row {
    COLORREF text = 0, back = 0;
    CString strNumber, strTime, strText1, strText2;
  };
  // Column 0 and 1 right-aligned, 2 and 3 left-aligned, each [first, second) in x.
  using Columns = std::array<std::pair<int, int>, 4>;

  ~CAlertInspectListBox() override;
  // Inserts a row at nIndex; nTime is HHMMSS.
  int AddAlertItem(int nNumber, int nTime, const CString& strText1, const CString& strText2, COLORREF text,
                   COLORREF back, int nIndex);
  void ClearRows();
  const Row* GetRow(int nIndex) const;
  void SetRowColors(COLORREF text, COLORREF back);
  const CString& GetLongestText1() const { return m_strLongest; }
  void SetColumns(const Columns& cols) { m_cols = cols; }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CString m_strLongest;
  Columns m_cols{};
};

class CAlertInspectBar : public CInspectBar, public IAlertPopup {
 public:
  static const UINT kTemplate = 44304;  // the title string
  static const UINT kBarId = 59441;
  static const UINT kListId = 1202;
  static const UINT kFlatScrollId = 9491;
  static const int kDefaultWidth = 300, kDefaultHeight = 200;
  static const int kBandHeight = 24;

  CAlertInspectBar() = default;
  ~CAlertInspectBar() override;
  BOOL Create(CFrameWnd* pFrame, UINT nIDTitle, UINT nID, CFontSet* pFonts);

  // Set while the frame's request shows the bar; the frame clears it when it hides the bar.
  BOOL IsShownMark() const { return m_bShown; }
  void SetShownMark(BOOL bShown) { m_bShown = bShown; }

  // IAlertPopup
  void Refresh() override;
  void RefreshAndPaint() override;
  void MoveTo(const POINT* pScreen) override;
  void Show(BOOL bShow) override;
  void Clear() override;
  void SetSymbol(const CString& strSymbol) override;
  CString GetSymbol() override { return m_strTitle; }
  void SetOwnerId(int nOwner) override { m_nOwnerId = nOwner; }
  int GetOwnerId() override { return m_nOwnerId; }

  // Where a frame of that size opens at pt: above the point when it would
  // pass the monitor's bottom, left of it when it would pass its right edge.
  static CPoint PlaceAt(CPoint pt, CSize size, const CRect* pMonitor);

  CAlertInspectListBox& GetList() { return m_list; }
  int GetAlertCount() const { return m_nAlertCount; }
  int GetPageItems() const { return m_nPageItems; }
  int GetScrollPosition() const { return m_nPos; }
  BOOL IsScrollShown() const { return m_flat.GetSafeHwnd() && m_flat.IsWindowVisible(); }

  CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
  void DoPaint(CDC* pDC) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  IColorScheme* Scheme();
  CFont* ListFont();
  // Empties the list and fills it with a page from nFirst, numbered down from the count.
  void FillFrom(int nFirst);
  int CountPageItems();
  void UpdateScroll();
  void OnVScroll(UINT nCode, UINT nPos);
  void OnWindowPosChanged(const WINDOWPOS* pPos);
  void LayoutBands(int nLeftInset);
  void OnColorChange();

  IAlertPopup* m_pPopup = this;
  CAlertInspectListBox m_list;
  CBrush m_brush;
  CFlatScrollbar m_flat;
  CString m_strTitle, m_strSymbol;
  int m_nPageItems = 0;
  int m_nAlertCount = 0;
  int m_nPos = 0;
  int m_nOwnerId = 0;
  BOOL m_bSized = FALSE;
  int m_nWidth = kDefaultWidth, m_nHeight = kDefaultHeight;
  int m_nDefWidth = kDefaultWidth, m_nDefHeight = kDefaultHeight;
  CRect m_rcTitle, m_rcHeader;
  CPoint m_ptAt{0, 0};  // where MoveTo put the frame
  BOOL m_bPlaced = FALSE;
  CFrameWnd* m_pMainFrame = nullptr;
  CFontSet* m_pBarFonts = nullptr;
  BOOL m_bShown = FALSE;
};

// The bar's floating frame: closing it hides the bar through the main frame.
class CAlertInspectFrame : public CMiniDockFrameWnd {
  DECLARE_DYNCREATE(CAlertInspectFrame)

 public:
  CAlertInspectFrame() = default;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
