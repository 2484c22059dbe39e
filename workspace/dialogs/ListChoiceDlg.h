#pragma once
// A K-chart value picked from a numbered list (template 340): the dialog
// shows what a chooser gives it and hands the chosen index back; the caller
// lets the chooser store the value into its settings copy after OK.
#include <afxwin.h>

#include "NumberedListBox.h"

class CKChartModeData;

class CListChoice {
 public:
  virtual ~CListChoice() = default;
  // The list index of the value; -1 for none.
  virtual int GetCurIndex() const { return -1; }
  // An index outside the list changes nothing.
  virtual void SetCurIndex(int nIndex) {}
  virtual void LoadFrom(CKChartModeData& data) {}
  virtual void StoreTo(CKChartModeData& data) const {}
  virtual void FillTexts() {}

  void LoadAndFill(CKChartModeData& data) {
    LoadFrom(data);
    FillTexts();
  }
  void Store(CKChartModeData& data) const { StoreTo(data); }
  void GetTexts(CStringArray& out) const { out.Copy(m_texts); }
  const CString& GetTitle() const { return m_strTitle; }
  int GetValue() const { return m_nValue; }
  // "%-3d  %s": the 1-based number, left in three characters, two blanks and
  // the text; unchanged for an index outside the count.
  static void FormatItem(int nIndex, int nCount, CString& text);

 protected:
  CStringArray m_texts;
  CString m_strTitle;
  int m_nValue = 1;
};

// The chart frequency, over the K-chart frequency list.
class CFreqChoice : public CListChoice {
 public:
  int GetCurIndex() const override;
  void SetCurIndex(int nIndex) override;
  void LoadFrom(CKChartModeData& data) override;
  void StoreTo(CKChartModeData& data) const override;
  void FillTexts() override;
};

// The main-chart type; "no main chart" (5) is listed last.
class CChartTypeChoice : public CListChoice {
 public:
  static constexpr int kCount = 7;
  // The type at each list position.
  static constexpr int kTypes[kCount] = {0, 1, 2, 3, 4, 6, 5};
  static constexpr UINT kFirstText = 47380;

  int GetCurIndex() const override;
  void SetCurIndex(int nIndex) override;
  void LoadFrom(CKChartModeData& data) override;
  void StoreTo(CKChartModeData& data) const override;
  void FillTexts() override;
};

// The chart's small dialogs: OK and Cancel raised by d pixels and the dialog
// shrunk by as much; then centred over the window that opened it.
void RaiseDialogButtons(CWnd& dlg, int d);
void CenterOverOwner(CWnd& dlg, CWnd* pOwner);

class CListChoiceDlg : public CDialog {
 public:
  enum { IDD = 340, IDC_LIST = 1202, IDC_FRAME = 1141 };
  explicit CListChoiceDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  void SetChoice(CListChoice* pChoice) { m_pChoice = pChoice; }
  CNumberedListBox& GetList() { return m_list; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillList();
  // The list, its frame and the dialog shrink to the texts when three spare lines would be left.
  void FitToList();

  CListChoice* m_pChoice = nullptr;
  CNumberedListBox m_list;
};
