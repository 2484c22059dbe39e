#pragma once
// A label with a font and colours of its own: bound to a dialog control
// (DDX_Control or SubclassDlgItem) or created, it paints its text in its
// colours on its background. The font it was given or built is its own and
// goes with it. The three sizes of the query views' title bars are below.
#include <afxwin.h>

class CTitleStatic : public CStatic {
 public:
  CTitleStatic() = default;
  ~CTitleStatic() override;

  // Font attribute bits of the set and clear flags.
  enum { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };

  // The font as a copy of lf (the label owns it); FALSE when it cannot be made.
  BOOL SetTitleFont(const LOGFONTA& lf);
  void SetColors(COLORREF clrText, COLORREF clrBack);
  COLORREF GetTextColor() const { return m_clrText; }
  COLORREF GetBackColor() const { return m_clrBack; }
  // The attributes the built font takes: set and forced off, and a height
  // (0 keeps the current one). ApplyFont builds the font from them.
  void SetFontFlags(int nSet, int nClear, int nHeight) {
    m_nSetFlags = nSet;
    m_nClearFlags = nClear;
    m_nFontHeight = nHeight;
  }
  void ApplyFont(BOOL bRedraw);
  // Sets the text, updates the label and repaints its rectangle in the parent
  // at once (a label on a transparent background leaves the old text
  // otherwise). FALSE without a window.
  BOOL SetTextAndRedraw(LPCSTR lpszText);

 protected:
  void PreSubclassWindow() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

  int m_nSetFlags = 0;
  int m_nClearFlags = 0;
  // The title bar's labels draw on their parent's background (a hollow brush).
  BOOL m_bTransparent = FALSE;
  int m_nFontHeight = 0;
  COLORREF m_clrDisabledText = ::GetSysColor(COLOR_GRAYTEXT);
  COLORREF m_clrDisabledBack = ::GetSysColor(COLOR_BTNFACE);

 private:
  CFont m_font;
  CBrush m_brush;
  COLORREF m_clrText = ::GetSysColor(COLOR_BTNTEXT);
  COLORREF m_clrBack = ::GetSysColor(COLOR_BTNFACE);
};

// Bold labels of the query views' title bars: the title (20 pixels), the
// account's name (18) and the status line (12).
class CTitleStaticLarge : public CTitleStatic {
 public:
  CTitleStaticLarge() {
    SetFontFlags(kBold, 0, 20);
    m_bTransparent = TRUE;
  }
};
class CTitleStaticMedium : public CTitleStatic {
 public:
  CTitleStaticMedium() {
    SetFontFlags(kBold, 0, 18);
    m_bTransparent = TRUE;
  }
};
class CTitleStaticSmall : public CTitleStatic {
 public:
  CTitleStaticSmall() {
    SetFontFlags(kBold, 0, 12);
    m_bTransparent = TRUE;
  }
};

// Texts of order codes in the query grids.
CString GetOffsetText(int nOffset);
CString GetTimeInForceText(char cTIF);
CString GetPurchaseStateText(char cState);
CString GetRecordKindText(unsigned nKind);
