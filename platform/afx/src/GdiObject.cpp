// CGdiObject and its per-thread handle map; the pen, brush, font, bitmap,
// region and palette wrappers.
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "afxwin.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

namespace {

// Permanent wrappers are found from any thread: objects are often made on one
// thread and used or freed on another, or live in globals freed at exit. The map
// is never freed for that reason.
struct PermanentMap {
  std::mutex mutex;
  std::unordered_map<HGDIOBJ, CGdiObject*> map;
};

PermanentMap& Permanent() {
  static PermanentMap* p = new PermanentMap;
  return *p;
}

CGdiObject* FindPermanent(HGDIOBJ h) {
  PermanentMap& perm = Permanent();
  std::lock_guard<std::mutex> lock(perm.mutex);
  auto it = perm.map.find(h);
  return it == perm.map.end() ? nullptr : it->second;
}

void AddPermanent(HGDIOBJ h, CGdiObject* p) {
  PermanentMap& perm = Permanent();
  std::lock_guard<std::mutex> lock(perm.mutex);
  perm.map[h] = p;
}

void RemovePermanent(HGDIOBJ h, CGdiObject* p) {
  PermanentMap& perm = Permanent();
  std::lock_guard<std::mutex> lock(perm.mutex);
  auto it = perm.map.find(h);
  if (it != perm.map.end() && it->second == p) perm.map.erase(it);
}

// Temporaries belong to the thread that asked for them and go at its idle time.
struct TempMap {
  std::unordered_map<HGDIOBJ, CGdiObject*> map;  // owned here
  ~TempMap() { DeleteTemps(); }
  void DeleteTemps() {
    auto temps = std::move(map);
    map.clear();
    for (auto& [h, p] : temps) {
      p->m_hObject = NULL;  // the object is not the temporary's to delete
      delete p;
    }
  }
};

TempMap& Temps() {
  thread_local TempMap temps;
  return temps;
}

// A temporary of the class that matches the object, so callers may use it as one.
CGdiObject* NewWrapper(HGDIOBJ h) {
  switch (::GetObjectType(h)) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
      return new CPen;
    case OBJ_BRUSH:
      return new CBrush;
    case OBJ_FONT:
      return new CFont;
    case OBJ_BITMAP:
      return new CBitmap;
    case OBJ_REGION:
      return new CRgn;
    case OBJ_PAL:
      return new CPalette;
    default:
      return new CGdiObject;
  }
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject) {
  if (!hObject) return nullptr;
  if (CGdiObject* p = FindPermanent(hObject)) return p;
  auto& temps = Temps().map;
  auto it = temps.find(hObject);
  if (it != temps.end()) return it->second;
  CGdiObject* p = NewWrapper(hObject);
  p->m_hObject = hObject;
  temps.emplace(hObject, p);
  return p;
}

void PASCAL CGdiObject::DeleteTempMap() { Temps().DeleteTemps(); }

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (!hObject) return FALSE;
  if (m_hObject) {  // one object per wrapper
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  m_hObject = hObject;
  AddPermanent(hObject, this);
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  if (h) RemovePermanent(h, this);
  m_hObject = NULL;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  return ::DeleteObject(Detach());
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
  if (!CreatePen(nPenStyle, nWidth, crColor)) AfxThrowResourceException();
}

CBrush::CBrush(COLORREF crColor) {
  if (!CreateSolidBrush(crColor)) AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor) {
  if (!CreateHatchBrush(nIndex, crColor)) AfxThrowResourceException();
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
  return Attach(::CreatePatternBrush((HBITMAP)AfxGdiHandle(pBitmap)));
}

BOOL CBrush::CreateSysColorBrush(int nIndex) {
  // System colour brushes are shared: the wrapper must not delete it, as on Windows
  // where DeleteObject ignores them. Keep it as a solid brush of that colour instead.
  LOGBRUSH lb{};
  if (!::GetObjectA(::GetSysColorBrush(nIndex), sizeof(lb), &lb)) return FALSE;
  return CreateSolidBrush(lb.lbColor);
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename) {
  return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                              nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC) {
  LOGFONTA logFont{};
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfHeight = nPointSize;
  if (lpszFaceName) lstrcpynA(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
  return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTA* lpLogFont, CDC* pDC) {
  HDC hDC = pDC ? pDC->m_hAttribDC : ::CreateCompatibleDC(NULL);
  if (!hDC) return FALSE;
  LOGFONTA logFont = *lpLogFont;
  // Tenths of a point to logical units: through device pixels, as the class library does.
  POINT pt{0, 0};
  long long scaled = (long long)::GetDeviceCaps(hDC, LOGPIXELSY) * logFont.lfHeight;
  pt.y = (int)((scaled + (scaled >= 0 ? 360 : -360)) / 720);
  ::DPtoLP(hDC, &pt, 1);
  POINT ptOrg{0, 0};
  ::DPtoLP(hDC, &ptOrg, 1);
  logFont.lfHeight = -std::abs(pt.y - ptOrg.y);
  if (!pDC) ::DeleteDC(hDC);
  return CreateFontIndirect(&logFont);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return Attach(::CreateCompatibleBitmap(AfxSafeHdc(pDC), nWidth, nHeight));
}

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName) {
  // From the resource module, as the class library does.
  return Attach(::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName));
}
