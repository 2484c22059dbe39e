#pragma once
// The Office 2007 and ribbon themes of the command bars. Their images come
// from a resource module given with SetImageHandle: the ini text resource
// "<NAME>_INI" (RT_RCDATA) and bitmap resources "<NAME>_<part>_BMP", NAME
// being the ini file name without ".INI" ("OFFICE2007AQUA.INI" gives
// "OFFICE2007AQUA"). An image holds parts stacked top to bottom and is drawn
// stretched with sizing margins (the corners keep their size).
#include <afxwin.h>

#include <map>
#include <memory>

#include "XTPPaintManager.h"

class CXTPOffice2007Image {
 public:
  CXTPOffice2007Image() = default;
  CXTPOffice2007Image(const CXTPOffice2007Image&) = delete;
  CXTPOffice2007Image& operator=(const CXTPOffice2007Image&) = delete;
  ~CXTPOffice2007Image();
  // Takes the bitmap (owned from then on).
  void SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const { return m_hBitmap; }
  CSize GetExtent() const { return m_szExtent; }
  // Part nState of nCount parts stacked top to bottom.
  CRect GetSource(int nState = 0, int nCount = 1) const;
  // rcSrc of the image over rcDest, the margins' corners and edges kept at
  // their size, the middle stretched.
  void DrawImage(CDC* pDC, const CRect& rcDest, const CRect& rcSrc, const CRect& rcSizingMargins) const;

 private:
  HBITMAP m_hBitmap = NULL;
  CSize m_szExtent{0, 0};
};

class CXTPOffice2007Images {
 public:
  // The image by part name, loaded once from the module; NULL (logged) when missing.
  CXTPOffice2007Image* LoadImage(LPCSTR lpszPart);
  // An image a program gives by name (owned).
  void SetImage(LPCSTR lpszPart, CXTPOffice2007Image* pImage);
  void RemoveAll() { m_images.clear(); }
  HMODULE GetHandle() const { return m_hModule; }
  CString GetPrefix() const { return m_strPrefix; }
  CString GetIniText() const { return m_strIni; }
  // A "key=value" line of the ini text (the first one of that key).
  CString GetIniValue(LPCSTR lpszKey) const;

 private:
  friend class CXTPOffice2007Theme;
  HMODULE m_hModule = NULL;
  CString m_strPrefix;
  CString m_strIni;
  std::map<CString, std::unique_ptr<CXTPOffice2007Image>> m_images;
};

class CXTPOffice2007Theme : public CXTPPaintManager {
 public:
  CXTPOffice2007Theme();
  // The images' module and ini file name for every Office 2007 theme; the
  // images loaded before are dropped. FALSE (the old set kept) when the ini
  // resource is not in the module.
  static BOOL AFX_CDECL SetImageHandle(HMODULE hResource, LPCSTR lpszIniFileName);
  static CXTPOffice2007Images* AFX_CDECL GetImages();
  CXTPOffice2007Image* LoadImage(LPCSTR lpszPart) { return GetImages()->LoadImage(lpszPart); }

  void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) override;
  void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                     BOOL bPopuped, XTPBarType barType, XTPBarPosition barPosition) override;
  using CXTPPaintManager::DrawRectangle;

  COLORREF m_clrBarTop = RGB(227, 239, 255);
  COLORREF m_clrBarBottom = RGB(173, 209, 255);
  COLORREF m_clrHighlight = RGB(255, 231, 162);
  COLORREF m_clrPushed = RGB(251, 140, 60);
  COLORREF m_clrBorder = RGB(255, 189, 105);
};

// The ribbon's look of the bars (the Office 2007 colours, a lighter fill).
class CXTPRibbonTheme : public CXTPOffice2007Theme {
 public:
  CXTPRibbonTheme();
  CSize DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
  void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) override;
  void DrawControlEntry(CDC* pDC, CXTPControl* pControl) override;
  CRect GetCommandBarBorders(CXTPCommandBar* pBar) override;
  CSize DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
};
