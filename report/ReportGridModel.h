#pragma once
// The report windows' shared parts: the font set (four fonts from the host
// view's faces and size), the grid model interface that turns an order
// helper's data into the rows of a report control, and the helper
// operations the windows share (column chooser, colour-set change, page text).
#include <afxwin.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "ReportColorSet.h"
#include "ReportShared.h"

class COrderHelper;
class CStockkeyPoolMgr;
class CAuthMatchReportCtrl;
class CFontRef;
struct ZephtReportColDef;

class CReportFontSet {
 public:
  CReportFontSet();
  // Faces: text, digit, text, digit; all four at one size.
  void Set(const CString& strTextFace, const CString& strDigitFace, int nSize);
  CFontRef* GetFontRef(int n) const;
  CFont* GetFont(int n) const;
  int GetSize(int n) const { return n >= 0 && n < 4 ? m_sizes[n] : 0; }
  // The larger of "國" in font a and "W" in font b (a, b = 0, 1 or 2, 3), on the screen.
  int LineHeight(int a, int b) const;

 private:
  CString m_faces[4];
  int m_sizes[4] = {};
};

class CReportGridModel {
 public:
  CReportGridModel(CAuthMatchReportCtrl* pControl, CReportFontSet* pFonts) : m_pControl(pControl), m_pFonts(pFonts) {}
  virtual ~CReportGridModel() = default;

  virtual void SaveColumnLayout();
  virtual BOOL Prepare();
  virtual BOOL Fill(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr selector, int nScrollCode,
                    short nScrollPos, BOOL bRemoveRecords);
  virtual BOOL UpdateSymbolRows(COrderHelper*, CStockkeyPoolMgr*, LPCSTR, CReportColorSelectorPtr) { return TRUE; }
  virtual BOOL UpdateAllRows(COrderHelper*, CStockkeyPoolMgr*, CReportColorSelectorPtr) { return TRUE; }
  virtual BOOL HasSymbolRow(COrderHelper*, CStockkeyPoolMgr*, LPCSTR) { return FALSE; }
  virtual CString GetTitle() = 0;
  virtual void ApplyColors(CReportColorSelectorPtr selector) = 0;
  virtual COLORREF GetLabelColor(UINT nLabelID, CReportColorSelectorPtr selector, BOOL bFlag) = 0;
  virtual void GetColumnKeys(std::vector<LPCSTR>& keys) = 0;
  virtual BOOL CreatePaintManager() { return TRUE; }
  virtual BOOL CreateHeader();
  virtual BOOL CreateColumns() = 0;
  virtual BOOL BuildRows(COrderHelper* pHelper, CStockkeyPoolMgr* pPool, CReportColorSelectorPtr selector) = 0;

  CAuthMatchReportCtrl* GetControl() const { return m_pControl; }

  // ---- the column layout text (one section per column set)
  CString BuildLayoutSection(LPCSTR lpszName, LPCSTR lpszEndName, const std::vector<LPCSTR>& keys);
  CString GetSortText(const std::vector<LPCSTR>& keys);
  void ApplyLayoutSort(int nPosition, int nDirection);
  // The host view's saved section of a set (empty without one).
  CString LoadSection(LPCSTR lpszName, LPCSTR lpszEndName);

 protected:
  // A report paint manager with font 0 for captions and text, no grid lines.
  BOOL MakePeloPaintManager();
  // Header colours, divider and row colours of the paint manager by colour
  // index: base, header pair, divider, even and odd rows.
  void ApplyPeloColors(const CReportColorSelectorPtr& selector, const int nColors[6]);
  // The current columns' section of a set into the host view's layout text.
  void SaveSetLayout(LPCSTR lpszSetName);
  // The host view: the control's window's parent's parent.
  CWnd* HostView() const;
  CAuthMatchReportCtrl* m_pControl;
  CReportFontSet* m_pFonts;
};

namespace reporthelper {
// "p/n" of the control's vertical scrolling, "1/1" without it.
CString FormatPageText(CAuthMatchReportCtrl* pControl);
// Every report row and its text items take the colour set.
void OnColorSetChange(CAuthMatchReportCtrl* pControl, int nSet);
// The menu of columns (excluded indexes left out); TRUE when a column was
// shown or hidden or the choice was made. nChoice: the item the menu gave (0 dismissed).
BOOL ApplyColumnChoice(CAuthMatchReportCtrl* pControl, const std::set<int>& excluded, UINT nChoice);
UINT TrackColumnMenu(CAuthMatchReportCtrl* pControl, const std::set<int>& excluded, CPoint pt);
// A browsing key to a report's scrolling child: page, line and column keys,
// and with bHomeEnd Home and End.
void SendScrollKey(CWnd* pTarget, UINT nChar, BOOL bHomeEnd);
// The main frame's "ShowFutureFin"; TRUE without a main frame.
BOOL IsFutureFinShown(CWnd* pWnd);
// Draws a shown child of pParent at its place in a print or copy DC whose
// origin is the parent's: the logical origin moves, so whatever scale the
// DC maps stays. Nothing for a hidden or empty child.
void PrintChildAt(CDC* pDC, CWnd* pParent, CWnd& child, const std::function<void(CDC*)>& draw);
}  // namespace reporthelper
