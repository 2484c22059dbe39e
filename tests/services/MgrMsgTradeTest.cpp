// The message manager with the trade manager on the simulated broker: a
// trade login connects the service's message servers and subscribes its
// accounts; the log-out drops them again.
#include <gtest/gtest.h>
#include <windows.h>

#include <MgrMsg.h>
#include <MgrQuill.h>
#include <QuillMsg.h>
#include <QuillProxy2.h>

#include "QuillFixture.h"

namespace {

class MgrMsgTradeTest : public quilltest::QuillFixture {
 protected:
  void SetUp() override {
    QuillFixture::SetUp();
    if (HasFatalFailure()) return;
    MgrMsgServices msg;
    msg.getTSObject = [this](int nIndex) -> ITSObject* {
      ITSObject* obj = m_mgr->GetTSObject(nIndex);
      if (obj) obj->AddRef();
      return obj;
    };
    msg.findTradeService = [this](LPCSTR id) { return m_mgr->FindTradeService(id); };
    CMgrMsg::SetServices(msg);
    ASSERT_TRUE(m_msg.InitPos(static_cast<CWnd*>(nullptr)));
    ASSERT_TRUE(m_stock.CreateEx(0, AfxRegisterWndClass(0), "stock", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL));
    // The trade manager's message part, as the program wires it.
    MgrQuillServices s = CMgrQuill::GetServices();
    s.tradeStockMgrWnd = [this] { return m_stock.GetSafeHwnd(); };
    s.msgRegisterWnd = [this](UINT m, HWND h) { m_msg.AddNotifyWnd(m, h); };
    s.msgUnregisterWnd = [this](UINT m, HWND h) { m_msg.RemoveNotifyWnd(m, h); };
    s.msgDoConnect = [this](BOOL c, int i) { return m_msg.DoConnect(c, i); };
    s.msgReLogin = [this](LPCSTR id) { m_msg.ConnectTradeServiceByIdNow(id); };
    CMgrQuill::SetServices(s);
  }
  void TearDown() override {
    m_msg.TermPre();
    m_msg.TermPos();
    CMgrMsg::SetServices(MgrMsgServices());
    if (m_stock.m_hWnd) m_stock.DestroyWindow();
    QuillFixture::TearDown();
  }

  CMgrMsg m_msg;
  CWnd m_stock;
};

TEST_F(MgrMsgTradeTest, TradeLoginConnectsAndSubscribesTheServicesAccounts) {
  ASSERT_TRUE(SilentLogin()) << (LPCSTR)m_mgr->GetLastErrorMsg();
  ITSObject* obj = m_mgr->GetTSObject(0);
  ASSERT_NE(obj, nullptr);
  const CString tsid = obj->GetServiceID();
  ASSERT_GT(obj->GetMsgServerCount(), 0);
  QUILLP_ACCINFO e{};
  ASSERT_TRUE(obj->GetMsgServer(0, &e));
  ASSERT_NE(m_msg.FindConn(e.msgConnKey), nullptr);
  CMsgSymbol* sub = m_msg.FindSubscription(e.msgId, e.msgKey);
  ASSERT_NE(sub, nullptr) << e.msgId << " " << e.msgKey;
  EXPECT_EQ(sub->nOwner, 0);
  EXPECT_EQ(m_msg.GetSubscriptionCount(), obj->GetMsgServerCount()) << "one per account of the login";
  CMsgConnInfo* conn = m_msg.FindConn(e.msgConnKey);
  for (int i = 0; i < 2000 && conn->bConnected != 1; ++i) {
    zephtest::PumpMessages();
    ::Sleep(5);
  }
  EXPECT_EQ(conn->bConnected, 1) << conn->nStatus;

  // A re-login's notice adds a reference to each subscription it already has.
  m_msg.ConnectTradeServiceByIdNow(tsid);
  EXPECT_EQ(m_msg.FindSubscription(e.msgId, e.msgKey)->nRefCount, 2);
  m_msg.RefServers(0, FALSE);

  ASSERT_TRUE(m_mgr->ConnectTradeService(0, FALSE, 1));
  EXPECT_EQ(m_msg.GetSubscriptionCount(), 0);
  EXPECT_EQ(m_msg.FindConn(e.msgConnKey), nullptr);
  EXPECT_EQ(QuillGetMsgSymbol(e.msgId, e.msgKey), nullptr) << "closed at the proxy";
}

}  // namespace
