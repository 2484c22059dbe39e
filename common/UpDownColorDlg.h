#pragma once
// The up/down colour dialog (template 11060): red up and green down, green
// up and red down, or two colours of the user's own from the swatch combos
// (their popup shows the first palette). OK gives the two colours as
// "RRGGBB" texts for the colour scheme.
#include <afxwin.h>

#include <vector>

#define IDD_UPDOWN_COLOR 11060

// An owner-drawn combo that shows only its colour.
class CColorSwatchCombo : public CComboBox {
 public:
  explicit CColorSwatchCombo(COLORREF clr) : m_clr(clr) {}
  COLORREF GetColor() const { return m_clr; }
  void SetColor(COLORREF clr);
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

 private:
  COLORREF m_clr;
};

class CUpDownColorDlg : public CDialog {
 public:
  static constexpr UINT kRedUp = 1161, kGreenUp = 1162, kOwnColors = 1163;
  static constexpr UINT kUpCombo = 1242, kDownCombo = 1243;
  static constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0);

  struct FieldRecord {
    CString strText;
    std::vector<int> numbers;
  };

  explicit CUpDownColorDlg(CWnd* pParent = nullptr);

  BOOL SetFieldList(int nCount, const FieldRecord* pRecords);
  BOOL SetPalette(int nIndex, int nCount, const COLORREF* pColors, int nValue);
  // The palette's colours; FALSE when it holds none.
  BOOL GetPalette(int nIndex, std::vector<COLORREF>& colors, int& nValue) const;
  // Both texts given: the combos take their colours (a text that is no colour leaves its combo as it was).
  void SetColorTexts(const CString& strUp, const CString& strDown);
  void GetColorTexts(CString& strUp, CString& strDown) const;
  void SetChoice(int nChoice) { m_nChoice = nChoice >= 0 && nChoice <= 2 ? nChoice : 0; }
  int GetChoice() const { return m_nChoice; }
  COLORREF GetUpColor() const { return m_clrUp; }
  COLORREF GetDownColor() const { return m_clrDown; }
  CColorSwatchCombo& GetCombo(BOOL bDown) { return bDown ? m_comboDown : m_comboUp; }

  // Six hex digits (either case) as red, green, blue; FALSE for a shorter text or another character.
  static BOOL ParseColorText(const CString& strText, COLORREF& clr);
  // "RRGGBB", upper case.
  static CString FormatColorText(COLORREF clr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnChoice(UINT nID);
  afx_msg void OnComboClick(UINT nID);
  afx_msg LRESULT OnColorChosen(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorCloseUp(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  struct Palette {
    std::vector<COLORREF> colors;
    int nValue = 0;
  };
  void CheckChoice();

  std::vector<FieldRecord> m_fields;
  int m_nChoice = 0;
  COLORREF m_clrUp = kRed, m_clrDown = kGreen;
  Palette m_palettes[3];
  int m_nPopupCombo = -1;
  CColorSwatchCombo m_comboUp{kRed}, m_comboDown{kGreen};
};
