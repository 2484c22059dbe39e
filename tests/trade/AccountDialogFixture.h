#pragma once
// What the account dialogs' tests share: the region library, an active
// service with a user-id store whose own user id is MAIN, an account list and
// the settings messages recorded instead of shown.
#include <gtest/gtest.h>

#include <vector>

#include "DealMgr.h"
#include "RegionLibrary.h"
#include "UserIDStore.h"
#include "settings/AccountMgr.h"
#include "settings/TradeSettingDlg.h"
#include "ZephtRecItem.h"
#include "TextArgs.h"
#include "ZephtRecItemActions.h"
#include "ZephtRecItemButton.h"
#include "ZephtReportCtrl.h"

class AccountDialogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    CDealMgr::SetActServiceTSID("ACCT");
    m_pStore = GetTradeSvcList()->AddStore("ACCT", "test");
    m_pStore->SetMainUID("MAIN");
    SetTradeSettingMessageFn([this](CWnd*, UINT nID, UINT) {
      messages.push_back(nID);
      return IDOK;
    });
  }
  void TearDown() override {
    SetTradeSettingMessageFn(nullptr);
    GetTradeSvcList()->RemoveAll();
    CDealMgr::SetActServiceTSID("");
    AfxSetResourceHandle(m_oldResource);
  }

  // The row's action cell when it holds exactly one action, shown as its button.
  static CZephtRecItemActions* RowActions(CZephtReportCtrl& grid, int nRow, int nItem) {
    CXTPReportRow* row = grid.GetRows()->GetAt(nRow);
    auto* item = row && row->GetRecord() ? dynamic_cast<CZephtRecItemActions*>(row->GetRecord()->GetItem(nItem)) : nullptr;
    if (!item || item->GetActions().size() != 1 || !item->GetButtons() || item->GetButtons()->GetSize() != 1) return nullptr;
    const ZephtRecButton* button = item->GetButtons()->GetAt(0);
    const CTextArgs& action = item->GetActions()[0];
    return button->nCmdID == action.GetActionID() && button->strText == action.GetText() ? item : nullptr;
  }
  static CString RowActionText(CZephtReportCtrl& grid, int nRow, int nItem) {
    CZephtRecItemActions* item = RowActions(grid, nRow, nItem);
    return item ? item->GetActions()[0].GetText() : CString();
  }
  // Presses a row's action as the grid reports it (1376 with the action's
  // id); the action's id, 0 when the row has none.
  static int PressRowAction(CZephtReportCtrl& grid, int nRow, int nItem) {
    CZephtRecItemActions* item = RowActions(grid, nRow, nItem);
    if (!item) return 0;
    CXTPReportRow* row = grid.GetRows()->GetAt(nRow);
    CPoint pt(item->GetActions()[0].GetActionID(), 0);
    grid.SendMessageToParent(row, item, nullptr, ZEPHT_RECITEM_NM_ACTION, &pt);
    return pt.x;
  }

  HINSTANCE m_oldResource = nullptr;
  CUserIDStore* m_pStore = nullptr;
  CAccountMgr m_list;
  std::vector<UINT> messages;
};
