#pragma once
// The scrolling headline grid's supply: at most ten headlines, newest first,
// fed from a window's headline list and handed out one at a time from
// either end; a backup copy keeps the grid going while the list is empty.
#include <afx.h>

#include <NewsVelt.h>

#include <deque>

class CNewsHeadlineList;

struct CNewsFeedElement {
  CString strTime;
  CString strTitle;
  CString strRelatedSymbols;
  NewsHeadlineRec rec{};  // its owned pointers null
};

class CNewsFeedQueue {
 public:
  static constexpr size_t kMaxQueued = 10;
  virtual ~CNewsFeedQueue() = default;

  void Reset();
  // Queues the list's headlines newer than the last one fed.
  void Feed(const CNewsHeadlineList* pList);
  // The newest or the oldest queued headline, refilling from the list (or
  // the backup) when the queue is empty; FALSE when there is none.
  BOOL TakeFirst(CNewsFeedElement* pOut, const CNewsHeadlineList* pList);
  BOOL TakeLast(CNewsFeedElement* pOut, const CNewsHeadlineList* pList);
  int GetDisplayCount() const { return static_cast<int>(m_display.size()); }
  int GetBackupCount() const { return static_cast<int>(m_backup.size()); }

 private:
  static CNewsFeedElement Element(const CNewsHeadlineList& list, int nIndex);
  static void PushNewest(std::deque<CNewsFeedElement>& q, const CNewsFeedElement& e);
  BOOL Take(CNewsFeedElement* pOut, const CNewsHeadlineList* pList, bool bFirst);
  std::deque<CNewsFeedElement> m_display, m_backup;  // newest at the front
  NewsHeadlineRec m_last{};
};
