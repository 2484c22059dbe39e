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

  HINSTANCE m_oldResource = nullptr;
  CUserIDStore* m_pStore = nullptr;
  CAccountMgr m_list;
  std::vector<UINT> messages;
};
