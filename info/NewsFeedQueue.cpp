/*
 * Hands out headlines one at a time from a bounded queue, newest at the front. Feed moves entries
 * newer than the last one seen from a list into a display queue and its backup; Take consumes only
 * the display queue, refilling it once it runs dry.
 */
#include "NewsFeedQueue.h"

#include <algorithm>
#include <cstring>

#include "NewsCage.h"

namespace {
// A field that fills its whole width may lack a terminator, so the length is capped at n.
CString Field(const char* p, size_t n) { return CString(p, int(strnlen(p, n))); }
}  // namespace

void CNewsFeedQueue::Reset() {
  std::memset(&m_last, 0, sizeof m_last);
  m_display.clear();
  m_backup.clear();
}

CNewsFeedElement CNewsFeedQueue::Element(const CNewsHeadlineList& list, int nIndex) {
  CNewsFeedElement e;
  const CNewsHeadlineItem* p = list.GetEntry(nIndex);
  if (!p) return e;
  e.rec = p->m_rec;
  // The copy outlives this call and must not share blocks another record owns.
  e.rec.related = nullptr;
  e.rec.block = nullptr;
  e.strTime = Field(e.rec.time, sizeof e.rec.time);
  e.strTitle = Field(e.rec.title, sizeof e.rec.title);
  e.strRelatedSymbols = p->m_strRelatedSymbols;
  return e;
}

void CNewsFeedQueue::PushNewest(std::deque<CNewsFeedElement>& q, const CNewsFeedElement& e) {
  if (q.size() > kMaxQueued - 1) q.pop_back();
  q.push_front(e);
}

void CNewsFeedQueue::Feed(const CNewsHeadlineList* pList) {
  if (!pList) return;
  int at = pList->FindHeadline(&m_last);
  // When the last headline is not listed, the whole list counts as new.
  if (at < 0) at = pList->GetCount();
  // Oldest first: found at 3, entries 2, 1, 0 are pushed, leaving 0 in front and as m_last.
  for (int i = at - 1; i >= 0; i--) {
    const CNewsFeedElement e = Element(*pList, i);
    m_last = e.rec;
    PushNewest(m_display, e);
    PushNewest(m_backup, e);
  }
}

BOOL CNewsFeedQueue::Take(CNewsFeedElement* pOut, const CNewsHeadlineList* pList, bool bFirst) {
  if (!pOut) return FALSE;
  if (m_display.empty()) {
    if (pList && pList->GetCount() > 0) {
      for (int i = std::min(pList->GetCount() - 1, int(kMaxQueued) - 1); i >= 0; i--)
        m_display.push_front(Element(*pList, i));
    } else {
      // Copied, not moved, so the backup can refill again.
      m_display = m_backup;
    }
  }
  if (m_display.empty()) return FALSE;
  if (bFirst) {
    *pOut = m_display.front();
    m_display.pop_front();
  } else {
    *pOut = m_display.back();
    m_display.pop_back();
  }
  return TRUE;
}

BOOL CNewsFeedQueue::TakeFirst(CNewsFeedElement* pOut, const CNewsHeadlineList* pList) { return Take(pOut, pList, true); }
BOOL CNewsFeedQueue::TakeLast(CNewsFeedElement* pOut, const CNewsHeadlineList* pList) { return Take(pOut, pList, false); }
