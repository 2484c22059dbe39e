#pragma once
// The two colour dialogs of the menu's colour settings: three colours per
// row, the symbol classes' rows (template 358) and the quote fields' rows by
// field group (template 359). The caller hands the rows and a palette per
// colour column in, runs the dialog and reads the rows back on OK only.
#include <afxwin.h>

#include <map>
#include <vector>

#include "FlagListCtrl.h"

class CColorScheme;

// Three colours per entry: the saved text when it holds exactly three per
// entry, else the scheme's colours 389-391, 392-394, 410-412, 413-415,
// 416-418 and 419-421 for the first six entries (pScheme NULL: none) and
// three fixed colours for the others.
void BuildEntryColors(const CString& strSaved, int nCount, CColorScheme* pScheme, CUIntArray& colors);

// One row: its caption, three colours (COLORREF or the codes -1 to -3) and
// its number (the class entry's index or the quote field).
struct ColorRowRec {
  CString strName;
  int nColor1 = -1, nColor2 = -1, nColor3 = -1;
  int nID = 0;
  int& Color(int nColumn) { return nColumn == 1 ? nColor1 : nColumn == 2 ? nColor2 : nColor3; }
};

// What both dialogs share: the rows, the column palettes and the list.
class CColorRowsDlg : public CDialog {
 public:
  enum { kIdList = 1202, kIdDefault = 1101 };
  // FALSE for no rows; else the rows are copied in, replacing earlier ones.
  BOOL SetRows(int nCount, const ColorRowRec* pRows);
  // Copies at most the dialog's rows back; the number copied.
  int GetRows(int nCount, ColorRowRec* pRows) const;
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  // Column 0-2's palette (the colour columns 1-3); FALSE for bad arguments.
  BOOL SetColumnPalette(int nColumn, int nCount, const COLORREF* pColors, COLORREF clrDefault);
  // The palette and default a cell of list row nRow, colour column nColumn (1-3) offers.
  virtual BOOL GetCellDefaults(int nRow, int nColumn, int& nCount, const COLORREF*& pColors, COLORREF& clrDefault) = 0;
  CFlagListCtrl& GetList() { return *m_pList; }

 protected:
  explicit CColorRowsDlg(UINT nIDTemplate, CWnd* pParent, CFlagListCtrl* pList)
      : CDialog(nIDTemplate, pParent), m_pList(pList) {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The row record shown in list row nRow (null outside).
  virtual ColorRowRec* ShownRow(int nRow) = 0;
  virtual void OnDefault() = 0;
  // Captions (column 0's string, 37012-37014 for the colours), grid lines, the
  // frozen header; column 0 nFirstWidth wide (0: fitted).
  void SetupColumns(UINT nFirstCaption, int nFirstWidth);
  void InsertRow(int nIndex, const ColorRowRec& row);
  // The colour columns a third of the rest each, at most 150 pixels.
  void FitColumns(int nFirstWidth);

  std::vector<ColorRowRec> m_rows;
  struct Palette {
    std::vector<COLORREF> colors;
    COLORREF clrDefault = 0;
  } m_palettes[3];
  CFlagListCtrl* m_pList = nullptr;
};

// The classes' list: its cells' palettes and defaults come from the dialog.
class CSymbolColorList : public CFlagListCtrl {
 public:
  BOOL GetColorTable(int nRow, int nCol, int& nCount, const COLORREF*& pColors, COLORREF& clrDefault) override;
};

// The fields' list: the codes -1 to -3 are values of their own, written as
// "-1", "-2", "-3"; its popup offers them first.
class CFieldColorList : public CFlagListCtrl {
 public:
  BOOL GetCellColor(int nRow, int nCol, COLORREF& clr) override;
  CString ColorToText(COLORREF clr) override;
  COLORREF TextToColor(LPCSTR lpszText) override;
  BOOL GetColorTable(int nRow, int nCol, int& nCount, const COLORREF*& pColors, COLORREF& clrDefault) override;

 protected:
  CMyXTColorPopup* NewColorPopup() override;
};

class CSymbolColorDlg : public CColorRowsDlg {
 public:
  enum { IDD = 358 };
  explicit CSymbolColorDlg(CWnd* pParent) : CColorRowsDlg(IDD, pParent, &m_list) {}
  // Row r's own default of colour column c (1-3): the scheme's class colours
  // for rows 0-5 (pScheme's), white, black, black for the others.
  static COLORREF RowDefault(int nRow, int nColumn, const COLORREF* pSchemeColors);
  void SetSchemeColors(const COLORREF* p18) { m_scheme.assign(p18, p18 + 18); }
  BOOL GetCellDefaults(int nRow, int nColumn, int& nCount, const COLORREF*& pColors, COLORREF& clrDefault) override;

 protected:
  BOOL OnInitDialog() override;
  ColorRowRec* ShownRow(int nRow) override;
  void OnDefault() override;

 private:
  CSymbolColorList m_list;
  std::vector<COLORREF> m_scheme;  // entries 389-391, 392-394, 410-421
  COLORREF m_clrCellDefault = 0;
};

class CFieldColorDlg : public CColorRowsDlg {
 public:
  enum { IDD = 359, kIdGroups = 1242 };
  explicit CFieldColorDlg(CWnd* pParent) : CColorRowsDlg(IDD, pParent, &m_list) {}
  // The fields a group shows: its fields with a row, in its order, without
  // the fields no colour applies to.
  void ShowGroup(LPCSTR lpszGroupID);
  int GetShownCount() const { return static_cast<int>(m_shown.size()); }
  static BOOL IsExcludedField(int nField);
  BOOL GetCellDefaults(int nRow, int nColumn, int& nCount, const COLORREF*& pColors, COLORREF& clrDefault) override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  ColorRowRec* ShownRow(int nRow) override;
  void OnDefault() override;

 private:
  CFieldColorList m_list;
  CComboBox m_groups;
  CStringArray m_groupIDs;
  std::map<int, size_t> m_byField;  // field number -> row
  std::vector<size_t> m_shown;      // the group's rows as listed
};
