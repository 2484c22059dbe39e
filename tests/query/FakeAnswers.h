#pragma once
// Answers of the trading proxy's typed result sets made by the tests: rows
// of records (a gap stands for a null record), merged by order or fill number;
// and a pane controller that sends nothing.
#include <cstring>
#include <optional>
#include <vector>

#include <XTPReportControl.h>

#include "Order.h"
#include "QuillProxy2.h"
#include "ReportQueryTask.h"

namespace fakeanswer {

inline const char* KeyOf(const QUILLP_QUERYORDER_RECORD& r) { return r.number; }
inline const char* KeyOf(const QUILLP_QUERYMATCH_RECORD& r) { return r.number; }
inline const char* KeyOf(const QUILLP_TFX_QUERYORDER_RECORD& r) { return r.order.number; }
inline const char* KeyOf(const QUILLP_TFX_QUERYMATCH_RECORD& r) { return r.match.number; }
inline const char* KeyOf(const QUILLP_QUERYORDER_RECORD_HK& r) { return r.order.number; }
inline const char* KeyOf(const QUILLP_QUERYMATCH_RECORD_HK& r) { return r.match.number; }
inline int FillNo(const QUILLP_QUERYMATCH_RECORD& r) { return r.nFillNo; }
inline int FillNo(const QUILLP_TFX_QUERYMATCH_RECORD& r) { return r.match.nFillNo; }
inline int FillNo(const QUILLP_QUERYMATCH_RECORD_HK& r) { return r.match.nFillNo; }
template <class Rec>
int FillNo(const Rec&) {
  return 0;
}

template <class Base, class Rec>
class Answer : public Base {
 public:
  long AddRef() override { return ++m_refs; }
  long Release() override {
    const long n = --m_refs;
    if (n == 0) delete this;
    return n;
  }
  int GetCount() override { return (int)rows.size(); }
  int GetRecord(int i, Rec* out) override {
    if (i < 0 || i >= GetCount() || !rows[(size_t)i]) return 0;
    *out = *rows[(size_t)i];
    return 1;
  }
  // Keyed by number (and fill number): updated in place, else appended.
  int Merge(const Rec* r, int) override {
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i] && std::strcmp(KeyOf(*rows[i]), KeyOf(*r)) == 0 && FillNo(*rows[i]) == FillNo(*r)) {
        rows[i] = *r;
        return (int)i;
      }
    rows.push_back(*r);
    return (int)rows.size() - 1;
  }
  std::vector<std::optional<Rec>> rows;

 private:
  long m_refs = 1;
};

using StockOrders = Answer<ITSResultQueryOrder, QUILLP_QUERYORDER_RECORD>;
using StockFills = Answer<ITSResultQueryMatch, QUILLP_QUERYMATCH_RECORD>;
using FutOptOrders = Answer<ITSResultTFXQueryOrder, QUILLP_TFX_QUERYORDER_RECORD>;
using FutOptFills = Answer<ITSResultTFXQueryMatch, QUILLP_TFX_QUERYMATCH_RECORD>;
using OverseasOrders = Answer<ITSResultHKQueryOrder, QUILLP_QUERYORDER_RECORD_HK>;
using OverseasFills = Answer<ITSResultHKQueryMatch, QUILLP_QUERYMATCH_RECORD_HK>;

// A reference held by the test, released at the end of the scope.
template <class T>
struct Held {
  T* p = new T;
  ~Held() { p->Release(); }
  T* operator->() const { return p; }
};

// The controller of a task: one account, requests counted and dropped.
class FakeOwner : public CReportTaskOwner {
 public:
  CWnd* GetPane() const override { return const_cast<CWnd*>(&pane); }
  int GetPaneFlag() const override { return 0; }
  BOOL GetSelectedAccount(AccInfo& out) const override {
    if (!bSelected) return FALSE;
    out = account;
    return TRUE;
  }
  ITSRequest*& RequestSlot(int nList) override { return slots[nList]; }
  BOOL SubmitRequest(ITSRequest* p, int) override {
    if (p) p->Release();
    ++submitted;
    return TRUE;
  }
  BOOL CheckRequestResult(ITSRequest* p, ITSResult**) override {
    if (p) p->Release();
    return FALSE;
  }
  BOOL BuildRequestAccInfoFor(ITSObject*, QUILLP_ACCOUNT_INFO&, LPCSTR, LPCSTR) override { return TRUE; }
  void CompleteOrder(COrder& o) override { o.m_strTSID = "SIMS"; }
  BOOL IsLastQuerySilent() const override { return TRUE; }
  void ClearReport(CXTPReportControl* g) override { g->SetVirtualMode(nullptr, 0); }
  BOOL PostRequery(WPARAM, LPARAM) override { return TRUE; }

  CWnd pane;
  AccInfo account{};
  BOOL bSelected = FALSE;
  ITSRequest* slots[2] = {nullptr, nullptr};
  int submitted = 0;
};

}  // namespace fakeanswer
