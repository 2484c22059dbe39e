#include "NoticeWnd.h"

namespace {

const UINT kIdsWarning = 64960;
const UINT kIdsWarningType = 64965;  // plus the type, 1 to 4
const int kSize = 28, kMargin = 4;

CString Load(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

}  // namespace

BOOL CNoticeWnd::Create(CWnd* pFrame) {
  return CWarnIndicator::Create("", WS_CHILD | WS_CLIPSIBLINGS | SS_NOTIFY, CRect(0, 0, kSize, kSize), pFrame);
}

CString CNoticeWnd::GetText() const {
  return m_nType >= 1 && m_nType <= 4 ? Load(kIdsWarningType + static_cast<UINT>(m_nType)) : Load(kIdsWarning);
}

void CNoticeWnd::SetWarning(int nType, int nFlag) {
  if (!::IsWindow(m_hWnd)) return;
  if (nFlag) m_nType = nType;
  CWarnIndicator::SetWarning(nType, nFlag ? TRUE : FALSE);
  if (GetState() == kHidden) m_nType = 0;
}

void CNoticeWnd::ShowIndicator(BOOL bShow) {
  if (bShow && m_hWnd) {
    CRect parent;
    GetParent()->GetClientRect(&parent);
    SetWindowPos(&CWnd::wndTop, parent.right - kSize - kMargin, kMargin, kSize, kSize, SWP_NOACTIVATE);
  }
  CWarnIndicator::ShowIndicator(bShow);
}
