// CDC, its per-thread handle map, and the window DCs.
#include <mutex>
#include <unordered_map>

#include "afxwin.h"

// Wraps device contexts in objects and gives a way back from a handle to its object. Attach enters
// a handle in a process-wide map under a mutex and Detach takes it out; FromHandle looks there
// first and otherwise makes a temporary wrapper in a map private to the thread. Drawing goes
// through m_hDC, while mapping and position are read back through m_hAttribDC. The window DCs
// acquire their handle in the constructor and must give it back in the destructor, before the base
// destructor can delete it.
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {

// Permanent wrappers are found from any thread: objects are often made on one
// thread and used or freed on another, or live in globals freed at exit. The map
// is never freed for that reason.
struct PermanentMap {
  std::mutex mutex;
  std::unordered_map<HDC, CDC*> map;
};

PermanentMap& Permanent() {
  static PermanentMap* p = new PermanentMap;
  return *p;
}

CDC* FindPermanent(HDC h) {
  PermanentMap& perm = Permanent();
  std::lock_guard<std::mutex> lock(perm.mutex);
  auto it = perm.map.find(h);
  return it == perm.map.end() ? nullptr : it->second;
}

void AddPermanent(HDC h, CDC* p) {
  PermanentMap& perm = Permanent();
  std::lock_guard<std::mutex> lock(perm.mutex);
  // Attaching a second wrapper to the same handle replaces the first one here.
  perm.map[h] = p;
}

void RemovePermanent(HDC h, CDC* p) {
  PermanentMap& perm = Permanent();
  std::lock_guard<std::mutex> lock(perm.mutex);
  auto it = perm.map.find(h);
  // The entry goes only if it still names p, so a wrapper whose place was taken by a later Attach
  // cannot remove the newer one.
  if (it != perm.map.end() && it->second == p) perm.map.erase(it);
}

// Temporaries belong to the thread that asked for them and go at its idle time.
struct TempMap {
  std::unordered_map<HDC, CDC*> map;  // owned here
  ~TempMap() { DeleteTemps(); }
  void DeleteTemps() {
    // The map is emptied before the deletes, so a lookup made while they run finds no wrapper that
    // is about to go.
    auto temps = std::move(map);
    map.clear();
    for (auto& [h, p] : temps) {
      p->m_hDC = p->m_hAttribDC = NULL;  // not the temporary's to delete
      delete p;
    }
  }
};

TempMap& Temps() {
  thread_local TempMap temps;
  return temps;
}

}  // namespace

// A handle still attached is deleted with the object. Detach runs first, as the argument, so the
// map entry is gone before the system can give the same handle value out again.
CDC::~CDC() {
  if (m_hDC) ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC) {
  if (!hDC) return nullptr;
  // A permanent wrapper wins even when this thread already holds a temporary for the handle. A
  // temporary is reused on later calls until DeleteTempMap, so callers must not keep the pointer
  // past idle time.
  if (CDC* p = FindPermanent(hDC)) return p;
  auto& temps = Temps().map;
  auto it = temps.find(hDC);
  if (it != temps.end()) return it->second;
  CDC* p = new CDC;
  p->m_hDC = p->m_hAttribDC = hDC;
  temps.emplace(hDC, p);
  return p;
}

void PASCAL CDC::DeleteTempMap() { Temps().DeleteTemps(); }

// Both handles are set to the same DC. A null handle is refused without touching the last error; a
// wrapper that already holds a DC must be detached first.
BOOL CDC::Attach(HDC hDC) {
  if (!hDC) return FALSE;
  if (m_hDC) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  m_hDC = m_hAttribDC = hDC;
  AddPermanent(hDC, this);
  return TRUE;
}

// Gives the handle back to the caller, who must then free it. With nothing attached the result is
// NULL.
HDC CDC::Detach() {
  HDC hDC = m_hDC;
  if (hDC) RemovePermanent(hDC, this);
  m_hDC = m_hAttribDC = NULL;
  return hDC;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

// The SelectObject overloads for objects return a wrapper for what was selected before; the caller
// needs it to put the old object back.
CPen* CDC::SelectObject(CPen* pPen) { return CPen::FromHandle((HPEN)::SelectObject(m_hDC, AfxGdiHandle(pPen))); }
CBrush* CDC::SelectObject(CBrush* pBrush) {
  return CBrush::FromHandle((HBRUSH)::SelectObject(m_hDC, AfxGdiHandle(pBrush)));
}
CFont* CDC::SelectObject(CFont* pFont) { return CFont::FromHandle((HFONT)::SelectObject(m_hDC, AfxGdiHandle(pFont))); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  return CBitmap::FromHandle((HBITMAP)::SelectObject(m_hDC, AfxGdiHandle(pBitmap)));
}
// A region is copied into the clip region: the result is the region type.
int CDC::SelectObject(CRgn* pRgn) { return (int)(INT_PTR)::SelectObject(m_hDC, AfxGdiHandle(pRgn)); }
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, AfxGdiHandle(pObject)));
}
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
CGdiObject* CDC::SelectStockObject(int nIndex) {
  HGDIOBJ hObject = ::GetStockObject(nIndex);
  // An unknown index gives no stock object, and then the DC is left as it was.
  return hObject ? CGdiObject::FromHandle(::SelectObject(m_hDC, hObject)) : nullptr;
}
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
  return CPalette::FromHandle(::SelectPalette(m_hDC, (HPALETTE)AfxGdiHandle(pPalette), bForceBackground));
}

CPoint CDC::SetViewportOrg(int x, int y) {
  CPoint old;
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return old;
}
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
  CPoint old;
  ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &old);
  return old;
}
CPoint CDC::GetViewportOrg() const {
  CPoint pt;
  ::GetViewportOrgEx(m_hAttribDC, &pt);
  return pt;
}
CSize CDC::SetViewportExt(int cx, int cy) {
  CSize old;
  ::SetViewportExtEx(m_hDC, cx, cy, &old);
  return old;
}
CSize CDC::GetViewportExt() const {
  CSize size;
  ::GetViewportExtEx(m_hAttribDC, &size);
  return size;
}
CPoint CDC::SetWindowOrg(int x, int y) {
  CPoint old;
  ::SetWindowOrgEx(m_hDC, x, y, &old);
  return old;
}
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
  CPoint old;
  ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &old);
  return old;
}
CPoint CDC::GetWindowOrg() const {
  CPoint pt;
  ::GetWindowOrgEx(m_hAttribDC, &pt);
  return pt;
}
CSize CDC::SetWindowExt(int cx, int cy) {
  CSize old;
  ::SetWindowExtEx(m_hDC, cx, cy, &old);
  return old;
}
CSize CDC::GetWindowExt() const {
  CSize size;
  ::GetWindowExtEx(m_hAttribDC, &size);
  return size;
}

// Sizes map as the distance between two mapped points.
void CDC::LPtoDP(LPSIZE lpSize) const {
  // Subtracting the mapped origin cancels any offset: if (0,0) maps to (10,10) and (5,5) to
  // (20,20), the size becomes 10 by 10.
  POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::LPtoDP(m_hAttribDC, pts, 2);
  lpSize->cx = pts[1].x - pts[0].x;
  lpSize->cy = pts[1].y - pts[0].y;
}
void CDC::DPtoLP(LPSIZE lpSize) const {
  POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::DPtoLP(m_hAttribDC, pts, 2);
  lpSize->cx = pts[1].x - pts[0].x;
  lpSize->cy = pts[1].y - pts[0].y;
}

CPoint CDC::MoveTo(int x, int y) {
  CPoint old;
  ::MoveToEx(m_hDC, x, y, &old);
  return old;
}
CPoint CDC::GetCurrentPosition() const {
  CPoint pt;
  ::GetCurrentPositionEx(m_hAttribDC, &pt);
  return pt;
}

// Fills by drawing an empty string with an opaque background, so no brush is needed. The DC's
// background colour stays at clr afterwards.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  ::SetBkColor(m_hDC, clr);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  RECT rc{x, y, x + cx, y + cy};
  FillSolidRect(&rc, clr);
}
void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
             clrBottomRight);
}
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  // The top and left strips stop one pixel short, which leaves the top-right and bottom-left
  // corners to the second colour.
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  // A width of -1 reaches back inside the frame: with x = 10 and cx = 5 the rectangle runs from 15
  // to 14, which is column 14, the last one.
  FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
  FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
  CSize size;
  ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size);
  return size;
}
CSize CDC::GetOutputTextExtent(const CString& str) const {
  CSize size;
  ::GetTextExtentPoint32A(m_hDC, str, str.GetLength(), &size);
  return size;
}

// ---- window DCs ----

CPaintDC::CPaintDC(CWnd* pWnd) {
  m_hWnd = pWnd ? pWnd->m_hWnd : NULL;
  HDC hDC = ::BeginPaint(m_hWnd, &m_ps);
  // If this throws, the derived destructor does not run, so EndPaint is not called for a
  // BeginPaint that gave no DC.
  if (!Attach(hDC)) AfxThrowResourceException();
}
CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  // EndPaint has already given the DC back; detaching keeps the base destructor from deleting it
  // as well.
  Detach();
}

CClientDC::CClientDC(CWnd* pWnd) {
  // The window handle is kept because ReleaseDC needs the same one. Without a window, NULL asks
  // for the DC of the whole screen.
  m_hWnd = pWnd ? pWnd->m_hWnd : NULL;
  HDC hDC = ::GetDC(m_hWnd);
  if (!Attach(hDC)) AfxThrowResourceException();
}
CClientDC::~CClientDC() {
  // Detached before the release, so the map no longer offers this wrapper once the system can
  // reuse the handle.
  HDC hDC = Detach();
  ::ReleaseDC(m_hWnd, hDC);
}

CWindowDC::CWindowDC(CWnd* pWnd) {
  m_hWnd = pWnd ? pWnd->m_hWnd : NULL;
  HDC hDC = ::GetWindowDC(m_hWnd);
  if (!Attach(hDC)) AfxThrowResourceException();
}
CWindowDC::~CWindowDC() {
  HDC hDC = Detach();
  ::ReleaseDC(m_hWnd, hDC);
}
