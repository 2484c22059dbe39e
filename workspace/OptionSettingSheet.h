#pragma once
// The option chain pane's settings sheet (kind 6): the general page (the
// option series from the catalogue, view, display mode, strike order, field
// layout, lower panes, page cycling and fonts) and the column page (the
// quote fields of the call and put grids, in order), over a copy of the
// pane's settings.
#include <FontSizeCombo.h>
#include <ZephIconButton.h>
#include <ZephSpinBox.h>

#include <algorithm>

#include "OptionModeData.h"
#include "SettingsSheet.h"

// The option series in three cascading combos: group (field 1 shown: this
// market's field 0 is a number), sub-group and item of the catalogue. The
// record of the symbol shown picks the rows, also after a change of group.
class COptionSeriesCombos {
 public:
  struct Ids {
    int nGroup, nSub, nItem;
  };
  // bEntitled: only the groups of the exchanges the login entitles the user to.
  void Attach(CWnd* pPage, Ids ids, BOOL bEntitled);
  void Show(const CString& strSymbol);
  void OnGroup();
  void OnSubGroup();
  // The chosen item's symbol, empty without one.
  CString Symbol() const;
  // "group key,sub-group,item symbol", empty unless all three are chosen.
  CString GroupInfo() const;
  CComboBox& GetGroup() { return m_cbGroup; }
  CComboBox& GetSub() { return m_cbSub; }
  CComboBox& GetItem() { return m_cbItem; }

 private:
  void FillSubGroups();
  void FillItems();

  BOOL m_bEntitled = FALSE;
  CComboBox m_cbGroup, m_cbSub, m_cbItem;
  CStringArray m_groupKeys, m_subs, m_itemIDs;
  CString m_recGroup, m_recKey, m_recSub, m_recText, m_recSymbol;
};

// The display controls of the option chain (view, display mode, strike
// order, field layout, lower panes, page cycling and fonts), writing into
// the settings they show at once.
class COptionDisplayControls {
 public:
  struct FontIds {
    int nSize, nText, nDigit;
  };
  void Attach(CWnd* pPage, FontIds ids);
  void Show(COptionModeData& data);
  // A click or choice of one of the controls; FALSE for any other command.
  BOOL OnCommand(int nID, int nCode, COptionModeData& data);
  // The cycle seconds while cycling (when within 3..180), and the faces.
  void Store(COptionModeData& data);
  CZephSpinBox& GetCycleSpin() { return m_spinCycle; }

 private:
  void UpdateShowTypeControls(const COptionModeData& data);

  CWnd* m_pPage = nullptr;
  CComboBox m_cbText, m_cbDigit;
  CFontSizeCombo m_cbSize;
  CZephSpinBox m_spinCycle;
};

// The chosen quote fields of the chain, in order, with the end mark last.
class COptionColumnEditor {
 public:
  // The quote fields offered, in this order.
  static const UINT kOffered[];
  static const int kOfferedCount;
  void Attach(CWnd* pPage);
  void InitButtons();
  void Show(const CUIntArray& ids);
  // The chosen fields; FALSE when there is none.
  BOOL Save(CUIntArray& ids) const;
  void OnSelChange() { UpdateButtons(); }
  void OnAdd();
  void OnRemove();
  void Move(int nBy);
  void RelayEvent(MSG* pMsg);
  // The chosen fields, without the end mark.
  int ChosenFields() const { return std::max(m_lbChosen.GetCount() - 1, 0); }
  CListBox& GetAvailable() { return m_lbAvailable; }
  CListBox& GetChosen() { return m_lbChosen; }

 private:
  void FillAvailable();
  BOOL IsChosen(const CString& strText) const;
  void UpdateButtons();

  CWnd* m_pPage = nullptr;
  CListBox m_lbAvailable, m_lbChosen;
  CZephIconButton m_btnUp, m_btnDown;
  CToolTipCtrl m_tip;
};

class COptionGeneralPage : public CModePropertyPage {
 public:
  enum { IDD = 310 };
  COptionGeneralPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPaint();
  afx_msg void OnGroup();
  afx_msg void OnSubGroup();
  afx_msg void StoreSeries();
  DECLARE_MESSAGE_MAP()

 private:
  COptionModeData* Copy() const;

  COptionSeriesCombos m_series;
  COptionDisplayControls m_display;
};

class COptionColumnPage : public CModePropertyPage {
 public:
  enum { IDD = 311 };
  COptionColumnPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg void OnSel() { m_editor.OnSelChange(); }
  afx_msg void OnAdd() { m_editor.OnAdd(); }
  afx_msg void OnRemove() { m_editor.OnRemove(); }
  afx_msg void OnUp() { m_editor.Move(-1); }
  afx_msg void OnDown() { m_editor.Move(1); }
  DECLARE_MESSAGE_MAP()

 private:
  COptionModeData* Copy() const;
  COptionColumnEditor m_editor;
};

class COptionSettingSheet : public CModeSettingSheet {
 public:
  explicit COptionSettingSheet(CWnd* pParent);
  BOOL OnInitDialog() override;
  void RestoreDefault() override;
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }
  COptionModeData& GetData() { return m_data; }
  void SetModeData(const COptionModeData& data) { m_data = data; }
  COptionGeneralPage& GetGeneralPage() { return m_general; }
  COptionColumnPage& GetColumnPage() { return m_columns; }

 private:
  COptionModeData m_data;
  COptionGeneralPage m_general;
  COptionColumnPage m_columns;
};
