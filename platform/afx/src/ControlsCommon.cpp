// The common-control wrappers that need more than one message: image-list maps,
// header owner draw and tooltip tools.
#include <cstdio>
#include <unordered_map>

#include "afxcmn.h"
#include "AfxDiag.h"

// Wraps image lists, headers and tooltips from the common controls. Image lists are tracked per
// thread in two maps: one for objects that own their handle and one for temporary wrappers that
// merely borrow it. Attach and Detach keep the owning map in step with m_hImageList, and
// DeleteTempMap clears out the borrowed ones. The tooltip methods share FillInToolInfo, which
// builds a tool's identity, so a tool has to be addressed later with the same window and ID it was
// added with.
IMPLEMENT_DYNCREATE(CImageList, CObject)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

// Owning objects by handle, filled by Attach. Each thread has its own map, made on first use, so
// an object is not found from another thread.
thread_local std::unordered_map<HIMAGELIST, CImageList*>* t_pPermanent = nullptr;
// Wrappers made by FromHandle for handles without an owning object in this thread.
thread_local std::unordered_map<HIMAGELIST, CImageList*>* t_pTemporary = nullptr;

}  // namespace

// Destroys the handle if one is still held, so a wrapper that does not own its handle must drop it
// before deletion.
CImageList::~CImageList() { DeleteImageList(); }

CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST hImageList) {
  if (!hImageList || !t_pPermanent) return nullptr;
  auto it = t_pPermanent->find(hImageList);
  return it == t_pPermanent->end() ? nullptr : it->second;
}

// Prefers the owning object and otherwise returns a temporary wrapper, the same one for repeated
// calls. Do not keep that pointer: DeleteTempMap deletes it.
CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList) {
  if (!hImageList) return nullptr;
  if (CImageList* p = FromHandlePermanent(hImageList)) return p;
  if (!t_pTemporary) t_pTemporary = new std::unordered_map<HIMAGELIST, CImageList*>;
  auto it = t_pTemporary->find(hImageList);
  if (it != t_pTemporary->end()) return it->second;
  CImageList* p = new CImageList;
  // Set directly and not through Attach, which would enter the wrapper in the permanent map as an
  // owner.
  p->m_hImageList = hImageList;
  t_pTemporary->emplace(hImageList, p);
  return p;
}

void PASCAL CImageList::DeleteTempMap() {
  if (!t_pTemporary) return;
  // The wrappers are moved to a local map first, so the shared map is already empty while they are
  // deleted. A moved-from map has no guaranteed content, hence the clear.
  auto temp = std::move(*t_pTemporary);
  t_pTemporary->clear();
  for (auto& [h, p] : temp) {
    p->m_hImageList = NULL;  // never owned
    delete p;
  }
}

BOOL CImageList::Attach(HIMAGELIST hImageList) {
  // An object that already holds a handle is refused, since overwriting it would lose the old
  // image list.
  if (!hImageList || m_hImageList) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  m_hImageList = hImageList;
  if (!t_pPermanent) t_pPermanent = new std::unordered_map<HIMAGELIST, CImageList*>;
  (*t_pPermanent)[hImageList] = this;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST h = m_hImageList;
  if (h && t_pPermanent) {
    auto it = t_pPermanent->find(h);
    // The entry is removed only if it is still this object's; a later Attach of the same handle
    // elsewhere would have replaced it.
    if (it != t_pPermanent->end() && it->second == this) t_pPermanent->erase(it);
  }
  m_hImageList = NULL;
  return h;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  // Detach runs first, so neither the map nor the object refers to the handle once it is
  // destroyed. A second call finds no handle and returns FALSE.
  return ::ImageList_Destroy(Detach());
}

// ---- header ----

void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {
  zafx::diag::kWnd.Error("CHeaderCtrl: owner-drawn header %d has no DrawItem", GetDlgCtrlID());
}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (pResult) *pResult = TRUE;
  return TRUE;
}

BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) {
  // A negative count means all items; piArray must have room for that many.
  if (iCount < 0) iCount = GetItemCount();
  return (BOOL)SendMessage(HDM_GETORDERARRAY, iCount, (LPARAM)piArray);
}

// ---- tooltips ----

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) { return CreateEx(pParentWnd, dwStyle, 0); }

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx) {
  return CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASSA, NULL, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->GetSafeHwnd() : NULL, NULL, NULL);
}

// Resets the structure and fills in the two fields that identify a tool. Anything the caller had
// stored in ti is lost, so other fields must be set after this call.
void CToolTipCtrl::FillInToolInfo(TOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
  ti = TOOLINFOA{};
  ti.cbSize = sizeof(ti);
  HWND hWnd = pWnd->GetSafeHwnd();
  if (nIDTool == 0) {
    // The whole window is the tool: its handle is the id, its parent gets the notifications.
    ti.hwnd = ::GetParent(hWnd);
    ti.uFlags = TTF_IDISHWND;
    ti.uId = (UINT_PTR)hWnd;
  } else {
    ti.hwnd = hWnd;
    ti.uId = nIDTool;
  }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  // A rectangle needs a nonzero ID, because ID 0 means the whole window is the tool.
  if (!pWnd || !pWnd->m_hWnd || (lpRectTool && nIDTool == 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TOOLINFOA ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // With an ID but no rectangle, the tool covers the client area as it is now; after a resize,
  // SetToolRect has to update it.
  if (lpRectTool) ti.rect = *lpRectTool;
  else if (nIDTool) ::GetClientRect(pWnd->m_hWnd, &ti.rect);
  // Lets the tooltip watch the tool window's mouse messages itself, so the application need not
  // relay them.
  ti.uFlags |= TTF_SUBCLASS;
  ti.lpszText = (LPSTR)lpszText;
  return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

// Loads the text first and adds nothing if the string resource is missing.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  CString text;
  if (!text.LoadString(nIDText)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return FALSE;
  }
  return AddTool(pWnd, text, lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFOA ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  SendMessage(TTM_DELTOOLA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  TOOLINFOA ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  char sz[1024] = "";  // the message has no size: the class library's buffer
  ti.lpszText = sz;
  // If the control knows no such tool, sz stays empty and so does the result.
  SendMessage(TTM_GETTEXTA, sizeof(sz), (LPARAM)&ti);
  str = sz;
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFOA* pToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const {
  // The caller's structure is overwritten here, including any text pointer placed in it
  // beforehand.
  FillInToolInfo(*pToolInfo, pWnd, nIDTool);
  return (BOOL)SendMessage(TTM_GETTOOLINFOA, 0, (LPARAM)pToolInfo);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
  TOOLINFOA ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // lpRect must not be null, unlike in AddTool.
  ti.rect = *lpRect;
  SendMessage(TTM_NEWTOOLRECTA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFOA ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  ti.lpszText = (LPSTR)lpszText;
  SendMessage(TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
  CString text;
  // A missing string leaves the current tip text in place.
  if (text.LoadString(nIDText)) UpdateTipText(text, pWnd, nIDTool);
}
