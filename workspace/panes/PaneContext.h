#pragma once
// The page-set and frame-record flags the pane windows and frames test, in
// one place.
#include "PageLayout.h"
#include "PageSet.h"

class CPageSplitWnd;
class CPageViewWnd;
class CPaneWnd;

namespace PaneCtx {
inline BOOL IsLocked(const CPageSet* p) { return p && p->m_nLock != 0; }
inline BOOL IsSystem(const CPageSet* p) { return p && p->m_nSystem != 0; }
inline BOOL IsRotating(const CPageSet* p) { return p && p->m_nRotate != 0; }
inline int ActivePage(const CPageSet* p) { return p ? p->m_nActive : 0; }
// FALSE (after the limit message) when one more pane would pass the page set's limit.
inline BOOL CanTakeMorePanes(const CPageSet* p) { return p && !p->CheckPaneLimit(1); }
inline BOOL FrameRotates(const CPaneFrameRecord* p) { return p && p->m_nRotate != 0; }

// The page view's symbol passing.
void SyncSymbol(CPageViewWnd* pView, CPageSplitWnd* pSplit, int nPage, CPaneWnd* pPane, int nSyncID,
                const CString& strSymbol);
void SendSortToSyncPanes(CPageViewWnd* pView, CPaneWnd* pPane, int nSyncID, WPARAM wValue);
void OpenSymbolLink(CPageViewWnd* pView, const CString& strSymbol, CPaneWnd* pPane, const CString& strLink);
}  // namespace PaneCtx
