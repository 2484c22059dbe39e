// Declarations first: the bodies come with the page view that builds frames.
#include "PaneWnd.h"

#include "PageView.h"
#include "PaneFrame.h"
#include "PaneRecord.h"

PaneHooks& GetPaneHooks() {
  static PaneHooks hooks;
  return hooks;
}

IMPLEMENT_DYNCREATE(CPaneWnd, CWnd)
BEGIN_MESSAGE_MAP(CPaneWnd, CWnd)
END_MESSAGE_MAP()

CPaneWnd::CPaneWnd() = default;
CPaneWnd::~CPaneWnd() = default;
void CPaneWnd::PostNcDestroy() {}
BOOL CPaneWnd::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }
BOOL CPaneWnd::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }

CPaneFrame* CPaneWnd::GetPaneFrame() const {
  for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : NULL; h; h = ::GetParent(h))
    if (auto* p = dynamic_cast<CPaneFrame*>(CWnd::FromHandlePermanent(h))) return p;
  return nullptr;
}
CPageViewWnd* CPaneWnd::GetPageView() const {
  for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : NULL; h; h = ::GetParent(h))
    if (auto* p = dynamic_cast<CPageViewWnd*>(CWnd::FromHandlePermanent(h))) return p;
  return nullptr;
}
CPaneRecord* CPaneWnd::GetPaneRecord() {
  CPaneFrame* pFrame = GetPaneFrame();
  return pFrame ? pFrame->GetRecordOfPane(this) : nullptr;
}
CModeData* CPaneWnd::GetModeDataOfKind(int nKind) {
  CPaneRecord* pRecord = GetPaneRecord();
  return pRecord ? pRecord->GetModeDataOfKind(nKind) : nullptr;
}
void CPaneWnd::PrintPaneAt(CDC*, BOOL, int, const CRect&, int, int) {}
BOOL CPaneWnd::GetPrintZoom(int* pZoom) {
  if (pZoom) *pZoom = 1;
  return FALSE;
}
BOOL CPaneWnd::HasSymbol(LPCSTR, CPaneWnd** ppFound) {
  if (ppFound) *ppFound = nullptr;
  return FALSE;
}
void CPaneWnd::ApplyModeData(CModeData*) {
  if (m_hWnd) Invalidate();
}
void CPaneWnd::OnPaneActivate(BOOL) {}
BOOL CPaneWnd::GetListName(CString* pName) {
  if (pName) pName->Empty();
  return FALSE;
}
BOOL CPaneWnd::IsToolKeyMessage(const MSG*) { return FALSE; }
INT_PTR CPaneWnd::FindPaneForSymbol(LPCSTR) { return 0; }
BOOL CPaneWnd::OnHotKey(UINT, BOOL* pDefault) {
  if (pDefault) *pDefault = TRUE;
  return FALSE;
}
void CPaneWnd::GetTitle(CString* pTitle) {
  if (pTitle) pTitle->Empty();
}
BOOL CPaneWnd::PrepareClose() {
  m_bClosing = TRUE;
  return TRUE;
}
void CPaneWnd::FilterContextMenu(CMenu*) {}
BOOL CPaneWnd::HasToolDialog() { return FALSE; }

IMPLEMENT_DYNCREATE(CUnassignedPaneWnd, CPaneWnd)
void CUnassignedPaneWnd::DrawPane(CDC*) {}
int CPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CWnd::OnCreate(lpCreateStruct); }
void CPaneWnd::OnDestroy() { CWnd::OnDestroy(); }
