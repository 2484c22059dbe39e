// The child-view base: hot keys, typed characters and the pane clipboard.
#include "ChildView.h"

#include <cstring>
#include <string>

#include "PageDoc.h"
#include "PageLayout.h"
#include "PaneRecord.h"
#include "SysParam.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "ZephLog.h"
#include "zephCommon.h"

IMPLEMENT_DYNCREATE(CChildViewWnd, CWnd)

BEGIN_MESSAGE_MAP(CChildViewWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

const int kPageVersion = 109;
const char kClipFormatName[] = "PELO 1.0 Clip board Data";

CMDIFrameWnd* MainFrameOf(const CChildViewWnd* pView) {
  CzephDoc* doc = pView->GetDocument();
  return doc ? doc->GetMainFrame() : nullptr;
}

}  // namespace

int CChildViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CWnd::OnCreate(lpCreateStruct); }

void CChildViewWnd::OnSetFocus(CWnd* pOldWnd) { CWnd::OnSetFocus(pOldWnd); }

BOOL CChildViewWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CWnd::PreCreateWindow(cs)) return FALSE;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
  return TRUE;
}

CzephDoc* CChildViewWnd::GetDocument() const {
  auto* view = dynamic_cast<CzephView*>(GetParent());
  return view ? view->GetDocument() : nullptr;
}

CzephDoc* CChildViewWnd::GetHostDocument() const {
  for (CWnd* p = GetParent(); p; p = p->GetParent())
    if (auto* view = dynamic_cast<CzephView*>(p)) return view->GetDocument();
  return nullptr;
}

// FALSE as soon as one link is missing: no document, no child frame or no frame host.
BOOL CChildViewWnd::IsInActiveTab() const {
  CzephDoc* doc = GetDocument();
  CChildFrame* child = doc ? doc->GetChildFrame() : nullptr;
  IPageFrameHost* host = GetPageFrameHost(MainFrameOf(this));
  return child && host && child->GetTabId() == host->GetActiveTabId();
}

void CChildViewWnd::ShowAndMove(CWnd* pChild, int x, int y, int cx, int cy) {
  if (!pChild || !::IsWindow(pChild->GetSafeHwnd())) return;
  pChild->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CChildViewWnd::PostCommand(UINT nID) {
  if (::IsWindow(GetSafeHwnd())) PostMessage(WM_COMMAND, nID, 0);
}

BOOL CChildViewWnd::TranslateHotKey(UINT nVirtualKey) {
  struct Key {
    UINT vk, command;
    bool toFrame;
  };
  // Virtual key, command, and whether the command goes to the main frame or to this window. Keypad
  // plus (0x6B) gives 6205 and minus (0x6D) gives 6204, the pair the profile view steps through
  // its list with. Commands are posted, so they run after the key message has been dealt with.
  static const Key kKeys[] = {
      {0x2D, 6118, false}, {0x6B, 6205, false}, {0x6D, 6204, false}, {0x71, 6201, true},
      {0x74, 6203, true},  {0x75, 6251, true},  {0x76, 6477, false}, {0x77, 6478, false},
      {0x78, 6479, true},  {0x79, 6206, false}, {0x7B, 6480, true},
  };
  for (const Key& k : kKeys) {
    if (k.vk != nVirtualKey) continue;
    if (k.toFrame) {
      CMDIFrameWnd* frame = MainFrameOf(this);
      if (frame && ::IsWindow(frame->GetSafeHwnd())) frame->PostMessage(WM_COMMAND, k.command, 0);
    } else {
      PostCommand(k.command);
    }
    return TRUE;
  }
  return FALSE;
}

BOOL CChildViewWnd::PreTranslateMessage(MSG* pMsg) {
  IPageFrameHost* host = GetPageFrameHost(MainFrameOf(this));
  if (pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_KEYDOWN) {
    // A right press or a key stops the page rotation, except F6 (0x75), whose own command 6251
    // goes to the main frame.
    if (!(pMsg->message == WM_KEYDOWN && pMsg->wParam == 0x75) && host) host->StopPageRotation();
    if (pMsg->message == WM_KEYDOWN && g_pSysParam && g_pSysParam->GetKeyBoardType() == 1 &&
        HandleHotKey(static_cast<UINT>(pMsg->wParam)))
      return TRUE;
  } else if (pMsg->message == WM_CHAR) {
    const int tab = host ? host->GetActiveTabId() : -1;
    const UINT ch = static_cast<UINT>(pMsg->wParam) & 0xFF;
    // Control characters below 0x20 and DEL (0x7F) are left to normal handling. In a tab with a
    // positive id the view can keep its typing by answering FALSE from AcceptsTypedInput; with no
    // host or no such tab the text goes on regardless.
    if ((tab <= 0 || AcceptsTypedInput()) && ch >= 0x20 && ch != 0x7F) {
      std::string text(1, static_cast<char>(ch));
      // A double-byte character's lead byte: the following character
      // messages of the window make one text with it.
      if (::IsDBCSLeadByte(static_cast<BYTE>(ch))) {
        MSG next;
        // The waiting WM_CHAR messages are removed from the queue, otherwise the trail byte would
        // arrive later as a character of its own. The text is held to 31 bytes.
        while (text.size() < 31 && ::PeekMessage(&next, pMsg->hwnd, WM_CHAR, WM_CHAR, PM_REMOVE))
          text.push_back(static_cast<char>(next.wParam & 0xFF));
      }
      if (host) host->OpenCommandEntry(text.c_str(), 1, 1, -1, 0);
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

// ---- the pane clipboard

UINT GetPageClipFormat() {
  static const UINT format = ::RegisterClipboardFormat(kClipFormatName);
  return format;
}

namespace {

// The class library's archive form of a string: a byte of length, or 255 and
// a 16-bit length, or 255, 0xFFFF and a 32-bit length; then the bytes.
std::string ArchiveString(const CString& text) {
  std::string out;
  const size_t n = static_cast<size_t>(text.GetLength());
  auto put = [&out](unsigned long long v, int bytes) {
    for (int i = 0; i < bytes; i++) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  if (n < 255) {
    put(n, 1);
  } else if (n < 0xFFFF) {
    put(255, 1);
    put(n, 2);
  } else {
    put(255, 1);
    put(0xFFFF, 2);
    put(n, 4);
  }
  out.append(text.GetString(), n);
  return out;
}

// The string of a block; FALSE when the prefix or the bytes do not fit in it.
bool ReadArchiveString(const unsigned char* p, size_t size, CString& text) {
  size_t at = 0;
  auto get = [&](int bytes, unsigned long long& v) {
    // The position never passes the size, so this subtraction cannot wrap, whereas a sum of
    // position and a large length could.
    if (size - at < static_cast<size_t>(bytes)) return false;
    v = 0;
    for (int i = 0; i < bytes; i++) v |= static_cast<unsigned long long>(p[at + i]) << (8 * i);
    at += bytes;
    return true;
  };
  unsigned long long n = 0;
  if (!get(1, n)) return false;
  if (n == 255) {
    if (!get(2, n)) return false;
    if (n == 0xFFFF && !get(4, n)) return false;
  }
  if (n > size - at) return false;
  text = CString(reinterpret_cast<const char*>(p + at), static_cast<int>(n));
  return true;
}

bool PutOnClipboard(const std::string& bytes) {
  // The block is rounded up to whole 4096-byte pages, 5000 bytes taking 8192. The bytes after the
  // text are not set, so a reader has to go by the length prefix and not by the block size.
  HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, ((bytes.size() + 4095) / 4096) * 4096);
  if (!mem) return false;
  void* p = ::GlobalLock(mem);
  if (!p) {
    ::GlobalFree(mem);
    return false;
  }
  memcpy(p, bytes.data(), bytes.size());
  ::GlobalUnlock(mem);
  // Once this succeeds the system owns the block and it must not be freed here; only after a
  // failure is it still ours.
  if (!::SetClipboardData(GetPageClipFormat(), mem)) {
    ::GlobalFree(mem);
    return false;
  }
  return true;
}

}  // namespace

// The clipboard is emptied before the record is turned into XML, so a failed copy also loses what
// was there before. Every path after the opening has to reach CloseClipboard, or other programs
// stay locked out.
BOOL CopyPaneFrame(CPaneFrameRecord* pRecord, CWnd* pWnd) {
  if (!pRecord || !::OpenClipboard(pWnd ? pWnd->GetSafeHwnd() : NULL)) {
    _zephSetErrCode(PAGEDOC_ERR_CLIPBOARD, __FILE__, __LINE__);
    return FALSE;
  }
  ::EmptyClipboard();
  BOOL taken = FALSE;
  CXmlDoc xml;
  CXmlAttrSet* root = CXmlAttrSet::Create(xml, TRUE, "Page");
  CString text;
  if (!root || !SavePaneFrameRecord(root, kPageVersion, *pRecord) || !root->GetXml(text)) {
    _zephSetErrCode(PAGEDOC_ERR_READ, __FILE__, __LINE__);
  } else if (PutOnClipboard(ArchiveString(text))) {
    taken = TRUE;
  } else {
    _zephSetErrCode(PAGEDOC_ERR_CLIPBOARD, __FILE__, __LINE__);
  }
  if (root) root->Release();
  ::CloseClipboard();
  return taken;
}

BOOL PastePaneFrame(CPaneFrameRecord* pRecord, CWnd* pWnd) {
  if (!pRecord || !::IsClipboardFormatAvailable(GetPageClipFormat()) ||
      !::OpenClipboard(pWnd ? pWnd->GetSafeHwnd() : NULL))
    return FALSE;
  BOOL pasted = FALSE;
  HANDLE data = ::GetClipboardData(GetPageClipFormat());
  if (!data) {
    _zephSetErrCode(PAGEDOC_ERR_CLIPBOARD, __FILE__, __LINE__);
  } else {
    CString text;
    CXmlDoc xml;
    bool ok = false;
    // This is the allocated size with its rounding, used only as the upper bound for the prefix
    // and the text.
    const SIZE_T size = ::GlobalSize(data);
    if (const auto* p = static_cast<const unsigned char*>(::GlobalLock(data))) {
      ok = ReadArchiveString(p, size, text);
      ::GlobalUnlock(data);
    }
    // Only a Page root with one pane-frame record is pane data.
    ok = ok && xml.LoadStringA(text) && strcmp(xml.GetRoot().name(), "Page") == 0;
    // The record is loaded into a local frame first, so the caller's record is left untouched when
    // the data turns out to be damaged.
    CPaneFrameRecord frame;
    if (ok) {
      CXmlAttrSet* root = CXmlAttrSet::Create(xml, FALSE);
      ok = root && LoadPaneFrameRecord(root, kPageVersion, frame);
      if (root) root->Release();
    }
    if (ok) {
      pRecord->Assign(frame);
      pasted = TRUE;
    } else {
      _zephSetErrCode(PAGEDOC_ERR_READ, __FILE__, __LINE__);
      ::EmptyClipboard();
    }
  }
  ::CloseClipboard();
  return pasted;
}

BOOL IsPageClipAvailable() { return ::IsClipboardFormatAvailable(GetPageClipFormat()); }
