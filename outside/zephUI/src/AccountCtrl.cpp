/*
 * Runs a drop-down list of accounts in which an entry's item data points to a copy of its AccInfo.
 * SetItem makes the copy and the text, m_records owns the copies, and GetAccInfo hands the pointer
 * back; plain entries carry null instead. Clear, also run on WM_DESTROY, drops entries and copies
 * together, so pointers got earlier end there.
 */
#include "AccountCtrl.h"

#include <algorithm>
#include <cstring>

namespace {
// Reads at most n bytes, so a field filled to its end without a terminating zero still works.
CString Text(const char* p, size_t n) { return CString(p, static_cast<int>(strnlen(p, n))); }
}  // namespace

CString AccInfoGetName(const AccInfo& info) { return Text(info.name, sizeof info.name); }

BEGIN_MESSAGE_MAP(CAccountCtrl, CComboBox)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAccountCtrl::~CAccountCtrl() {
  // Destroying the window here, while the object is still a CAccountCtrl, lets WM_DESTROY reach
  // this class's OnDestroy.
  if (m_hWnd) DestroyWindow();
}

BOOL CAccountCtrl::CreateCtrl(CWnd* pParent, UINT nID, const RECT& rect) {
  return Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, rect, pParent, nID);
}

// Branch "01", id "234" and name "Main" give "01-234 Main"; an empty branch or name takes its
// separator with it.
CString CAccountCtrl::FormatItemText(const AccInfo& info) {
  const CString branch = Text(info.branch, sizeof info.branch), id = Text(info.id, sizeof info.id);
  CString text = branch.IsEmpty() ? id : branch + "-" + id;
  const CString name = AccInfoGetName(info);
  if (!name.IsEmpty()) text += " " + name;
  return text;
}

void CAccountCtrl::Clear() {
  if (m_hWnd) ResetContent();
  m_records.clear();
}

BOOL CAccountCtrl::SetItem(int nIndex, const AccInfo* pInfo) {
  if (!m_hWnd) return FALSE;
  if (nIndex < 0 || !pInfo) {
    Clear();
    return TRUE;
  }
  const int count = GetCount();
  if (nIndex > count) nIndex = count;
  const int sel = GetCurSel();
  if (nIndex < count) DeleteString(nIndex);
  const int at = InsertString(nIndex, FormatItemText(*pInfo));
  if (at < 0) return FALSE;
  // The heap copy stays put when m_records grows; a replaced entry's copy lives on until Clear.
  m_records.push_back(std::make_unique<AccInfo>(*pInfo));
  SetItemDataPtr(at, m_records.back().get());
  if (sel == nIndex) SetCurSel(at);
  return TRUE;
}

const AccInfo* CAccountCtrl::GetAccInfo(int nIndex) const {
  if (!m_hWnd || nIndex < 0 || nIndex >= GetCount()) return nullptr;
  void* data = const_cast<CAccountCtrl*>(this)->GetItemDataPtr(nIndex);
  // GetItemDataPtr reports failure as -1, not as null.
  return data == reinterpret_cast<void*>(-1) ? nullptr : static_cast<const AccInfo*>(data);
}

int CAccountCtrl::InsertPlainItem(int nIndex, LPCSTR lpszText) {
  if (!m_hWnd) return -1;
  const int at = InsertString(nIndex, lpszText ? lpszText : "");
  if (at >= 0) SetItemDataPtr(at, nullptr);
  return at;
}

void CAccountCtrl::FitDroppedWidth() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  CFont* old = dc.SelectObject(GetFont());
  int width = 0;
  for (int i = 0; i < GetCount(); ++i) {
    CString text;
    GetLBText(i, text);
    width = std::max(width, static_cast<int>(dc.GetTextExtent(text).cx));
  }
  dc.SelectObject(old);
  SetDroppedWidth(static_cast<UINT>(width + ::GetSystemMetrics(SM_CXVSCROLL) + 8));
}

void CAccountCtrl::OnDestroy() {
  Clear();
  CComboBox::OnDestroy();
}
