#pragma once
// The colour dialog of the symbol classes and of the quote fields: every
// entry has three colours, one for each of the three colour styles. The user
// picks an entry, one of its three colours and a colour of the palette. The
// symbol dialog also shows the scheme's three selection colours.
#include <afxwin.h>

class CColorScheme;

// Three colours per entry: the saved text when it holds exactly three per
// entry, else the scheme's colours 389-391, 392-394, 410-412, 413-415,
// 416-418 and 419-421 for the first six entries (pScheme NULL: none) and
// three fixed colours for the others.
void BuildEntryColors(const CString& strSaved, int nCount, CColorScheme* pScheme, CUIntArray& colors);

class CSettingsColorDlg : public CDialog {
 public:
  enum { IDD = 25520 };
  enum { kIdList = 1001, kIdFirstSlot = 1011, kIdFirstSelect = 1015, kIdFirstPalette = 1021 };
  static const int kPaletteCount = 16;
  // pSelect: the three selection colours shown beside (NULL for none).
  CSettingsColorDlg(CWnd* pParent, BOOL bFields, const CStringArray& names, const CUIntArray& colors,
                    const COLORREF* pSelect);

  const CUIntArray& GetColors() const { return m_colors; }
  int GetSlot() const { return m_nSlot; }
  static COLORREF PaletteColor(int nIndex);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
  DECLARE_MESSAGE_MAP()

 private:
  void RedrawSlots();

  BOOL m_bFields;
  CStringArray m_names;
  CUIntArray m_colors;
  COLORREF m_select[3] = {};
  BOOL m_bHasSelect = FALSE;
  int m_nSlot = 0;
  CListBox m_list;
};
