#include "Dispatch.h"

#include <mutex>
#include <set>

#include "TsLogs.h"

namespace tsw {
namespace {

// A page not served by this library yet: named, never posted.
class CPendingPage : public CXMLParser {
 public:
  // Both strings are copied into members, so the object doesn't depend on how long the caller's
  // pointers live. Neither may be null, since each initialises a std::string.
  CPendingPage(const char* className, const char* page) : m_class(className), m_page(page) {}
  std::string GetPageName() const override { return m_page; }
  // The page name cut at its last ".aspx": "eOrder.aspx" gives "eOrder". A name without that
  // ending comes back whole, and an empty one stays empty.
  std::string GetApiName() const override {
    const size_t dot = m_page.rfind(".aspx");
    return dot == std::string::npos ? m_page : m_page.substr(0, dot);
  }
  int IsXmlReply() const override { return 1; }
  // No argument is read and the result object is left untouched, so the false returned here is the
  // only sign of refusal, apart from the log line.
  bool BuildRequest(int, const std::string&, const CPtrArray*, const CSignatureRec*, const CPtrArray*,
                    CRequestResult&) override {
    return Refuse();
  }
  // The block form refuses through the same helper, so a class tried both ways is still logged
  // just once.
  bool BuildBlockRequest(int, const std::string&, const CPtrArray*, const CPtrArray*, const CMapStringToPtr*,
                         CRequestResult&) override {
    return Refuse();
  }

 private:
  bool Refuse() const {
    static std::mutex lock;
    static std::set<std::string> told;
    // Guards the set against requests built on several threads. It is still held during the log
    // write, and std::mutex isn't recursive, so nothing called from that write may come back into
    // Refuse.
    std::lock_guard<std::mutex> g(lock);
    // insert().second is true only when the name was not there yet. The key is the class, not the
    // page: CXMLParser_QueryHisOrder and CXMLParser_QueryHisOrder2 share a page file but would get
    // a line each. Case counts too, so CXMLParser_Positionlist and CXMLParser_PositionList are two
    // names.
    if (told.insert(m_class).second) GeneralLog()(kLogFail).Write("%s is not served yet", m_class.c_str());
    return false;
  }

  std::string m_class, m_page;
};

// Decides from the mask alone whether a request class may be used; the command plays no part. With
// mask 0x11 classes 2, 3 and 5 pass and 4 is refused; with mask 0 only 1 and 6 pass.
bool MaskAllows(DWORD mask, int requestClass) {
  switch (requestClass) {
    // These two classes don't depend on the mask.
    case 1:
    case 6: return true;
    case 2:
    case 3: return (mask & 0x01) != 0;
    // Any one of the three bits is enough: mask 0x04 gives 0x04 & 0x0E = 0x04, which is nonzero.
    case 4: return (mask & 0x0E) != 0;
    case 5: return (mask & 0x10) != 0;
    // A class without a case here is refused before the table is searched, so rows for a new class
    // stay unreachable until it is added to this switch.
    default: return false;
  }
}

}  // namespace

// The reference stays valid until static destruction, and the names inside are string literals, so
// callers may keep pointers to rows without copying.
const std::vector<DispatchRow>& DispatchTable() {
  // Built on the first call, with the language guarding against two threads doing it at once. Each
  // row is class, command, then its pages in run order; commands 7 and 36 of class 2 are the ones
  // with two pages. Keep each class and command pair unique, because the search stops at the first
  // match and a later duplicate would never be used. Numbers may have gaps: class 2 has no 16 or
  // 17, and such a pair is simply not found.
  static const std::vector<DispatchRow> kRows = {
      {1, 8, {{"CXMLParser_CASignCheck", "eCASignCheck.aspx"}}},
      {1, 9, {{"CXMLParser_CAStatusCheck", "eCAStatusCheck.aspx"}}},
      {1, 10, {{"CXMLParser_AccountStatusHtm", "eAccountStatusHtm.aspx"}}},
      {1, 11, {{"CXMLParser_QueryAccountHtm", "eQueryAccountHtm.aspx"}}},
      {2, 1, {{"CXMLParser_Order", "eOrder.aspx"}}},
      {2, 2, {{"CXMLParser_ModifyOrder", "eModifyOrder.aspx"}}},
      {2, 3, {{"CXMLParser_QueryAll", "eQueryAll.aspx"}}},
      {2, 4, {{"CXMLParser_Match", "eMatch.aspx"}}},
      {2, 5, {{"CXMLParser_Trans", "eTrans.aspx"}}},
      {2, 6, {{"CXMLParser_RtPosition", "eRtPosition.aspx"}}},
      {2, 7, {{"CXMLParser_Credit", "eCredit.aspx"}, {"CXMLParser_Positionlist", "ePositionlist.aspx"}}},
      {2, 8, {{"CXMLParser_QueryHisOrder", "eQueryHisOrder.aspx"}}},
      {2, 9, {{"CXMLParser_HisMatch", "eHisMatch.aspx"}}},
      {2, 10, {{"CXMLParser_MultiOrder", "eMultiOrder.aspx"}}},
      {2, 11, {{"CXMLParser_QueryAll", "eQueryAll.aspx"}}},
      {2, 12, {{"CXMLParser_MultiCancelOrder", "eMultiCancelOrder.aspx"}}},
      {2, 13, {{"CXMLParser_TransMoney", "eTransMoney.aspx"}}},
      {2, 14, {{"CXMLParser_QueryAll", "eQueryAll.aspx"}}},
      {2, 15, {{"CXMLParser_QueryAll", "eQueryAll.aspx"}}},
      {2, 18, {{"CXMLParser_RtPosition", "eRtPosition.aspx"}}},
      {2, 19, {{"CXMLParser_BankBalance", "eBankBalance.aspx"}}},
      {2, 20, {{"CXMLParser_Quota", "eQuota.aspx"}}},
      {2, 21, {{"CXMLParser_Caveator", "eCaveator.aspx"}}},
      {2, 22, {{"CXMLParser_QueryTrade", "eQueryTrade.aspx"}}},
      {2, 23, {{"CXMLParser_Match", "eMatch.aspx"}}},
      {2, 24, {{"CXMLParser_UnGains", "eUnGains.aspx"}}},
      {2, 25, {{"CXMLParser_Gains", "eGains.aspx"}}},
      {2, 26, {{"CXMLParser_Iavg", "eIavg.aspx"}}},
      {2, 27, {{"CXMLParser_IOrderSet", "eIOrderSet.aspx"}}},
      {2, 28, {{"CXMLParser_IQuery", "eIQuery.aspx"}}},
      {2, 29, {{"CXMLParser_IQuery", "eIQuery.aspx"}}},
      {2, 30, {{"CXMLParser_IExecute", "eIExecute.aspx"}}},
      {2, 31, {{"CXMLParser_IOrderCancel", "eIOrderCancel.aspx"}}},
      {2, 32, {{"CXMLParser_QueryHisOrder2", "eQueryHisOrder.aspx"}}},
      {2, 33, {{"CXMLParser_QueryHisOrder2", "eQueryHisOrder.aspx"}}},
      {2, 34, {{"CXMLParser_IOrderMultiCancel", "eIOrderMultiCancel.aspx"}}},
      {2, 35, {{"CXMLParser_TransMoney2", "eTransMoney.aspx"}}},
      {2, 36, {{"CXMLParser_Credit", "eCredit.aspx"}, {"CXMLParser_Positionlist", "ePositionlist.aspx"}}},
      {2, 37, {{"CXMLParser_Positionlist", "ePositionlist.aspx"}}},
      {2, 38, {{"CXMLParser_Positionlist", "ePositionlist.aspx"}}},
      {2, 39, {{"CXMLParser_RtTrans", "eRtTrans.aspx"}}},
      {2, 40, {{"CXMLParser_BankBalance2", "eBankBalance.aspx"}}},
      {2, 41, {{"CXMLParser_HisMatch2", "eHisMatch.aspx"}}},
      {2, 42, {{"CXMLParser_PositionList", "ePositionList.aspx"}}},
      {2, 43, {{"CXMLParser_TransMoney3", "eTransMoney.aspx"}}},
      {2, 44, {{"CXMLParser_PayMoney", "ePayMoney.aspx"}}},
      {2, 45, {{"CXMLParser_QueryAll", "eQueryAll.aspx"}}},
      {2, 46, {{"CXMLParser_QueryAll", "eQueryAll.aspx"}}},
      {2, 47, {{"CXMLParser_QueryAll", "eQueryAll.aspx"}}},
      {2, 48, {{"CXMLParser_CaveatorGroup", "eCaveatorGroup.aspx"}}},
      {2, 49, {{"CXMLParser_QueryTrade2", "eQueryTrade2.aspx"}}},
      {2, 50, {{"CXMLParser_ModifyOrder", "eModifyOrder.aspx"}}},
      {3, 1, {{"CXMLParser_QueryUnderwriting", "eQueryUnderwriting.aspx"}}},
      {3, 2, {{"CXMLParser_CancelUnderwriting", "eCancelUnderwriting.aspx"}}},
      {3, 3, {{"CXMLParser_OrderUnderwriting", "eOrderUnderwriting.aspx"}}},
      {3, 4, {{"CXMLParser_ListUnderwriting", "eListUnderwriting.aspx"}}},
      {4, 1, {{"CXMLParser_fOrder", "efOrder.aspx"}}},
      {4, 2, {{"CXMLParser_fModifyOrder", "efModifyOrder.aspx"}}},
      {4, 3, {{"CXMLParser_fQueryAll", "efQueryAll.aspx"}}},
      {4, 4, {{"CXMLParser_fMatch", "efMatch.aspx"}}},
      {4, 5, {{"CXMLParser_fQueryHisOrder", "efQueryHisOrder.aspx"}}},
      {4, 6, {{"CXMLParser_fHisMatch", "efHisMatch.aspx"}}},
      {4, 7, {{"CXMLParser_fPosition", "efPosition.aspx"}}},
      {4, 8, {{"CXMLParser_fEquity", "efEquity.aspx"}}},
      {4, 9, {{"CXMLParser_fQueryWithdraw", "efQueryWithdraw.aspx"}}},
      {4, 10, {{"CXMLParser_fMultiOrder", "efMultiOrder.aspx"}}},
      {4, 11, {{"CXMLParser_fMultiCancelOrder", "efMultiCancelOrder.aspx"}}},
      {4, 12, {{"CXMLParser_fmergeTrans", "efmergeTrans.aspx"}}},
      {4, 13, {{"CXMLParser_fWithdrawApply", "efWithdrawApply.aspx"}}},
      {4, 14, {{"CXMLParser_fWithdrawCancel", "efWithdrawCancel.aspx"}}},
      {4, 15, {{"CXMLParser_fQueryAll", "efQueryAll.aspx"}}},
      {4, 16, {{"CXMLParser_fQueryAll", "efQueryAll.aspx"}}},
      {4, 17, {{"CXMLParser_fQueryAll", "efQueryAll.aspx"}}},
      {4, 20, {{"CXMLParser_fClosedPosition", "efClosedPosition.aspx"}}},
      {4, 21, {{"CXMLParser_fClosedPosition", "efClosedPosition.aspx"}}},
      {4, 22, {{"CXMLParser_fHisEquity", "efHisEquity.aspx"}}},
      {4, 23, {{"CXMLParser_fMarginpress", "efMarginpress.aspx"}}},
      {4, 24, {{"CXMLParser_fCoverCall", "efCoverCall.aspx"}}},
      {4, 25, {{"CXMLParser_fWithdrawAmount", "efWithdrawAmount.aspx"}}},
      {4, 26, {{"CXMLParser_fPosition", "efPosition.aspx"}}},
      {4, 27, {{"CXMLParser_fTrans2", "efTrans.aspx"}}},
      {4, 28, {{"CXMLParser_fQueryHisWithdraw", "efQueryHisWithdraw.aspx"}}},
      {4, 29, {{"CXMLParser_fWithdrawBankAccount", "efWithdrawBankAccount.aspx"}}},
      {4, 30, {{"CXMLParser_fQueryTrade", "efQueryTrade.aspx"}}},
      {4, 31, {{"CXMLParser_fMatch", "efMatch.aspx"}}},
      {4, 32, {{"CXMLParser_fIOrderSet", "efIOrderSet.aspx"}}},
      {4, 33, {{"CXMLParser_fIQuery", "efIQuery.aspx"}}},
      {4, 34, {{"CXMLParser_fIQuery", "efIQuery.aspx"}}},
      {4, 35, {{"CXMLParser_fPayBankAccount", "efPayBankAccount.aspx"}}},
      {4, 36, {{"CXMLParser_fQueryHisOrder2", "efQueryHisOrder.aspx"}}},
      {4, 37, {{"CXMLParser_fQueryHisOrder2", "efQueryHisOrder.aspx"}}},
      {4, 38, {{"CXMLParser_fIExecute", "eIExecute.aspx"}}},
      {4, 39, {{"CXMLParser_fIOrderCancel", "eIOrderCancel.aspx"}}},
      {4, 40, {{"CXMLParser_fIOrderMultiCancel", "eIOrderMultiCancel.aspx"}}},
      {4, 41, {{"CXMLParser_fQueryMargin", "efQueryMargin.aspx"}}},
      {4, 42, {{"CXMLParser_fTrans", "efTrans.aspx"}}},
      {4, 43, {{"CXMLParser_fPosition2", "efPosition.aspx"}}},
      {4, 44, {{"CXMLParser_fQueryAll", "efQueryAll.aspx"}}},
      {4, 45, {{"CXMLParser_fQueryAll", "efQueryAll.aspx"}}},
      {4, 46, {{"CXMLParser_fQueryAll", "efQueryAll.aspx"}}},
      {4, 47, {{"CXMLParser_fModifyOrder", "efModifyOrder.aspx"}}},
      {5, 1, {{"CXMLParser_HKOrder", "eHKOrder.aspx"}}},
      {5, 2, {{"CXMLParser_HKModifyOrder", "eHKModifyOrder.aspx"}}},
      {5, 5, {{"CXMLParser_HKMatch", "eHKMatch.aspx"}}},
      {5, 6, {{"CXMLParser_HKTrans", "eHKTrans.aspx"}}},
      {5, 7, {{"CXMLParser_HKRtPosition", "eHKRtPosition.aspx"}}},
      {5, 8, {{"CXMLParser_HKQueryHisOrder", "eHKQueryHisOrder.aspx"}}},
      {5, 9, {{"CXMLParser_HKHisMatch", "eHKHisMatch.aspx"}}},
      {5, 10, {{"CXMLParser_HKMultiOrder", "eHKMultiOrder.aspx"}}},
      {5, 11, {{"CXMLParser_HKMultiCancelOrder", "eHKMultiCancelOrder.aspx"}}},
      {5, 14, {{"CXMLParser_HKBankID", "eHKBankID.aspx"}}},
      {5, 15, {{"CXMLParser_HKWithdraw", "eHKWithdraw.aspx"}}},
      {5, 16, {{"CXMLParser_HKWithdrawCancel", "eHKWithdrawCancel.aspx"}}},
      {5, 17, {{"CXMLParser_HKQueryHisWithdraw", "eHKQueryHisWithdraw.aspx"}}},
      {5, 18, {{"CXMLParser_HKQueryWithdraw", "eHKQueryWithdraw.aspx"}}},
      {5, 19, {{"CXMLParser_HKBankBalance", "eHKBankBalance.aspx"}}},
      {5, 20, {{"CXMLParser_HKBankBalance2", "eHKBankBalance2.aspx"}}},
      {5, 21, {{"CXMLParser_HKBankBalance2B", "eHKBankBalance2.aspx"}}},
      {5, 22, {{"CXMLParser_HKBankBalance2C", "eHKBankBalance2.aspx"}}},
      {5, 23, {{"CXMLParser_HKCancelPreDelete", "eHKCancelPreDelete.aspx"}}},
      {5, 24, {{"CXMLParser_HKQueryAll", "eHKQueryAll.aspx"}}},
      {5, 25, {{"CXMLParser_HKRtPosition", "eHKRtPosition.aspx"}}},
      {5, 26, {{"CXMLParser_HKPayMoney", "eHKPayMoney.aspx"}}},
      {5, 27, {{"CXMLParser_HKTransAlt", "eHKTrans.aspx"}}},
      {5, 28, {{"CXMLParser_HKTrans2", "eHKTrans2.aspx"}}},
      {6, 1, {{"CXMLParser_XMultiOrder", "eXMultiOrder.aspx"}}},
      {6, 2, {{"CXMLParser_XMultiCancelOrder", "eXMultiCancelOrder.aspx"}}},
      {6, 3, {{"CXMLParser_XMultiOrder", "eXMultiOrder.aspx"}}},
      {6, 4, {{"CXMLParser_XMultiCancelOrder", "eXMultiCancelOrder.aspx"}}},
      {6, 5, {{"CXMLParser_Generic", ""}}},
  };
  return kRows;
}

// Appends to out without clearing it, so the caller should pass an empty list if it wants only
// this request's parsers. False covers a class the mask refuses, a pair not in the table and
// memory running out, with nothing to tell them apart.
bool CreatePageParsers(DWORD mask, int requestClass, int command, ParserList& out) {
  if (!MaskAllows(mask, requestClass)) return false;
  for (const DispatchRow& r : DispatchTable()) {
    // Both numbers must match, since commands are numbered separately within each class: command 1
    // is CXMLParser_Order in class 2 but CXMLParser_fOrder in class 4.
    if (r.requestClass != requestClass || r.command != command) continue;
    try {
      for (const PageSpec& p : r.pages) {
        // The command goes along because several commands can share one class: 3, 11 and 14 of
        // class 2 all name CXMLParser_QueryAll, and the name alone would not say which was asked
        // for.
        std::unique_ptr<CXMLParser> parser = CreateBuiltPage(p.className, command);
        out.push_back(parser ? std::move(parser) : std::make_unique<CPendingPage>(p.className, p.page));
      }
    } catch (const std::bad_alloc&) {
      // Only exhausted memory becomes a false result; other exceptions from a page's construction
      // pass through to the caller.
      return false;
    }
    return true;
  }
  // The class was allowed but no row has this command, for example class 5 command 3; out is
  // unchanged.
  return false;
}

}  // namespace tsw
