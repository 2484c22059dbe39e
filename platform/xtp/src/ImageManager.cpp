/*
 * Keeps icons by command ID and width and hands out borrowed pointers to them. Image lists, bitmap
 * strips and toolbar resources are all cut into single icons that end in SetIcon, which stores its
 * own copy. Icons for states other than normal sit in nested managers of the same type, and a
 * lookup falls back to the normal set when the state has no icon. The rest loads 32-bit alpha
 * bitmaps and turns bitmaps into icons that the caller then owns.
 */
#include <cstdio>
#include <memory>
#include <vector>

#include <afxext.h>

#include "XTPColorManager.h"
#include "XTPImageManager.h"
#include "XtpDiag.h"

// The object owns its icon handle, so it must be built with one that nothing else destroys.
CXTPImageManagerIcon::~CXTPImageManagerIcon() {
  if (m_hIcon) ::DestroyIcon(m_hIcon);
}

void CXTPImageManagerIcon::Draw(CDC* pDC, CPoint pt, CSize sz) {
  if (!pDC || !m_hIcon) return;
  ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, m_hIcon, sz.cx, sz.cy, 0, NULL, DI_NORMAL);
}

CXTPImageManager::~CXTPImageManager() { RemoveAll(); }

DWORD CXTPImageManager::InternalRelease() {
  // A count already at zero stays there, so the unsigned value cannot wrap; only the drop from 1
  // to 0 deletes the object.
  if (m_dwRef == 0) return 0;
  DWORD left = --m_dwRef;
  if (left == 0) delete this;
  return left;
}

BOOL CXTPImageManager::SetIcon(HICON hIcon, UINT nIDCommand, CSize szIcon) {
  if (!hIcon) return FALSE;
  ICONINFO info{};
  if (!::GetIconInfo(hIcon, &info)) {
    zxtp::diag::kImage.Error("CXTPImageManager::SetIcon: unreadable icon for %u", nIDCommand);
    return FALSE;
  }
  BITMAP bm{};
  HBITMAP hbm = info.hbmColor ? info.hbmColor : info.hbmMask;
  if (hbm) ::GetObject(hbm, sizeof(bm), &bm);
  // GetIconInfo creates new bitmaps for the caller, so both are freed once the size is read.
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  int cx = szIcon.cx > 0 ? szIcon.cx : bm.bmWidth;
  // A monochrome icon has only a mask, with its AND and XOR halves stacked, so a 32x64 mask means
  // a 32x32 icon.
  int cy = szIcon.cy > 0 ? szIcon.cy : (info.hbmColor ? bm.bmHeight : bm.bmHeight / 2);
  // The caller keeps its own handle. Copying before the old entry is removed means a failed copy
  // leaves the existing icon in place.
  HICON hCopy = ::CopyIcon(hIcon);
  if (!hCopy) return FALSE;
  auto key = std::make_pair(nIDCommand, cx);
  auto it = m_icons.find(key);
  // Replacing frees the earlier object, so pointers GetImage returned for this command and width
  // become invalid.
  if (it != m_icons.end()) {
    delete it->second;
    m_icons.erase(it);
  }
  m_icons[key] = new CXTPImageManagerIcon(nIDCommand, hCopy, cx, cy);
  return TRUE;
}

BOOL CXTPImageManager::SetIcons(CImageList& imageList, const UINT* pCommands, int nCount, CSize szIcon) {
  int count = imageList.GetImageCount();
  if (!imageList.GetSafeHandle() || count <= 0) return FALSE;
  // A count that is not positive, or is beyond the list, means all images; pCommands, when given,
  // needs an entry for each one taken.
  if (nCount <= 0 || nCount > count) nCount = count;
  int cx = 0, cy = 0;
  imageList.GetIconSize(&cx, &cy);
  if (szIcon.cx <= 0) szIcon = CSize(cx, cy);
  // A bad image does not stop the rest, so FALSE can still mean that some icons were stored.
  BOOL bAll = TRUE;
  for (int i = 0; i < nCount; i++) {
    HICON hIcon = ::ImageList_GetIcon(imageList.GetSafeHandle(), i, ILD_NORMAL);
    if (!hIcon) {
      bAll = FALSE;
      continue;
    }
    UINT id = pCommands ? pCommands[i] : (UINT)i;
    if (!SetIcon(hIcon, id, szIcon)) bAll = FALSE;
    ::DestroyIcon(hIcon);
  }
  return bAll;
}

BOOL CXTPImageManager::SetIcons(UINT nIDResBitmap, const UINT* pCommands, int nCount, CSize szIcon,
                                COLORREF clrMask) {
  CBitmap bmp;
  if (!bmp.LoadBitmap(nIDResBitmap)) {
    zxtp::diag::kImage.Error("CXTPImageManager::SetIcons: no bitmap %u", nIDResBitmap);
    return FALSE;
  }
  BITMAP bm{};
  bmp.GetBitmap(&bm);
  // Without a width the cells are squares of the bitmap's height: a 64x16 strip gives four 16x16
  // images.
  if (szIcon.cx <= 0) szIcon = CSize(bm.bmHeight, bm.bmHeight);
  CImageList list;
  if (!list.Create(szIcon.cx, szIcon.cy, ILC_COLOR24 | ILC_MASK, 0, 1)) return FALSE;
  if (list.Add(&bmp, clrMask) < 0) return FALSE;
  return SetIcons(list, pCommands, nCount, szIcon);
}

BOOL CXTPImageManager::SetIcons(UINT nIDResToolBar, XTPImageState imageState, COLORREF clrMask) {
  CUIntArray ids;
  CSize sizeImage;
  if (!AfxLoadToolBarResource(MAKEINTRESOURCEA(nIDResToolBar), ids, sizeImage)) {
    zxtp::diag::kImage.Error("CXTPImageManager::SetIcons: no toolbar %u", nIDResToolBar);
    return FALSE;
  }
  std::vector<UINT> commands;
  // Zero IDs are separators and have no picture in the bitmap. Dropping them keeps both sequences
  // in step: 100, 0, 101 pairs images 0 and 1 with commands 100 and 101.
  for (INT_PTR i = 0; i < ids.GetSize(); i++)
    if (ids[i]) commands.push_back(ids[i]);
  if (commands.empty()) return FALSE;
  CXTPImageManager* target = this;
  if (imageState != xtpImageNormal) {
    auto& state = m_states[int(imageState)];
    // A state's manager is created on first use and holds the icons in its own normal map.
    if (!state) state = std::make_unique<CXTPImageManager>();
    target = state.get();
  }
  return target->SetIcons(nIDResToolBar, commands.data(), int(commands.size()), sizeImage, clrMask);
}

CXTPImageManagerIcon* CXTPImageManager::GetImage(UINT nCommand, int nWidth, XTPImageState imageState) const {
  auto it = m_states.find(int(imageState));
  // The nested lookup already falls back on width, so an icon of another width in the wanted state
  // wins over an exact width in the normal set.
  if (imageState != xtpImageNormal && it != m_states.end())
    if (CXTPImageManagerIcon* icon = it->second->GetImage(nCommand, nWidth)) return icon;
  return GetImage(nCommand, nWidth);
}

CXTPImageManagerIcon* CXTPImageManager::GetImage(UINT nCommand, int nWidth) const {
  if (nWidth > 0) {
    auto it = m_icons.find(std::make_pair(nCommand, nWidth));
    if (it != m_icons.end()) return it->second;
  }
  // Keys sort by ID, then width, so this finds the command's narrowest icon. With widths 16 and 32
  // stored, asking for 24 gives 16.
  auto it = m_icons.lower_bound(std::make_pair(nCommand, 0));
  if (it != m_icons.end() && it->first.first == nCommand) return it->second;
  return nullptr;
}

void CXTPImageManager::RemoveIcon(UINT nIDCommand) {
  for (auto& state : m_states) state.second->RemoveIcon(nIDCommand);
  for (auto it = m_icons.begin(); it != m_icons.end();) {
    if (it->first.first == nIDCommand) {
      delete it->second;
      it = m_icons.erase(it);
    } else {
      ++it;
    }
  }
}

void CXTPImageManager::RemoveAll() {
  // The map holds raw pointers, which clear would not free; the nested managers are owned by
  // m_states and delete their icons in their destructors.
  for (auto& entry : m_icons) delete entry.second;
  m_icons.clear();
  m_states.clear();
}

CXTPImageManager* AFX_CDECL XTPImageManager() {
  static CXTPImageManager* manager = new CXTPImageManager;  // lives with the process
  return manager;
}

// ---- alpha bitmaps, transparent bitmaps and the hand pointer

namespace {

// The packed DIB of a bitmap resource: its header, or NULL.
const BITMAPINFOHEADER* BitmapResource(HMODULE hModule, LPCSTR lpszResource, DWORD* pcb) {
  HRSRC hRes = ::FindResourceA(hModule, lpszResource, RT_BITMAP);
  if (!hRes) return nullptr;
  HGLOBAL hData = ::LoadResource(hModule, hRes);
  // This points into the module's own data: it is not freed, and is valid only while the module
  // stays loaded.
  auto* pHeader = static_cast<const BITMAPINFOHEADER*>(::LockResource(hData));
  DWORD cb = ::SizeofResource(hModule, hRes);
  if (!pHeader || cb < sizeof(BITMAPINFOHEADER) || pHeader->biSize < sizeof(BITMAPINFOHEADER)) return nullptr;
  if (pcb) *pcb = cb;
  return pHeader;
}

}  // namespace

BOOL AFX_CDECL CXTPImageManagerIcon::IsAlphaBitmapResource(HMODULE hModule, LPCSTR lpszResource) {
  DWORD cb = 0;
  const BITMAPINFOHEADER* p = BitmapResource(hModule, lpszResource, &cb);
  if (!p || p->biBitCount != 32 || p->biCompression != BI_RGB) return FALSE;
  const LONG h = p->biHeight < 0 ? -p->biHeight : p->biHeight;
  const size_t n = size_t(p->biWidth) * size_t(h);
  // A 2x2 image behind a 40-byte header needs 40 + 16 = 56 bytes; with fewer, the scan would run
  // past the resource.
  if (cb < p->biSize + n * 4) return FALSE;
  const BYTE* bits = reinterpret_cast<const BYTE*>(p) + p->biSize;
  // The fourth byte of each pixel is alpha. If it is zero throughout, the bitmap counts as having
  // no alpha.
  for (size_t i = 0; i < n; i++)
    if (bits[i * 4 + 3] != 0) return TRUE;
  return FALSE;
}

HBITMAP AFX_CDECL CXTPImageManagerIcon::LoadAlphaBitmap(UINT nIDResource) {
  HMODULE hModule = AfxGetResourceHandle();
  DWORD cb = 0;
  const BITMAPINFOHEADER* p = BitmapResource(hModule, MAKEINTRESOURCEA(nIDResource), &cb);
  if (!p || p->biBitCount != 32) {
    zxtp::diag::kImage.Error("LoadAlphaBitmap: %u is no 32-bit bitmap", nIDResource);
    return NULL;
  }
  const LONG h = p->biHeight < 0 ? -p->biHeight : p->biHeight;
  const size_t bytes = size_t(p->biWidth) * size_t(h) * 4;
  if (cb < p->biSize + bytes) return NULL;
  BITMAPINFO bi{};
  bi.bmiHeader = *p;
  // Only the basic header is copied, so its size must say so even when the resource has a longer
  // one. The sign of biHeight is kept, so the row order still matches the copied pixels.
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  void* pBits = nullptr;
  HBITMAP hbm = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
  if (!hbm || !pBits) return NULL;
  memcpy(pBits, reinterpret_cast<const BYTE*>(p) + p->biSize, bytes);
  return hbm;
}

CXTPImageManagerIcon* AFX_CDECL CXTPImageManagerIcon::FromAlphaBitmap(UINT nID, HBITMAP hBitmap) {
  BITMAP bm{};
  if (!hBitmap || !::GetObject(hBitmap, sizeof(bm), &bm)) return nullptr;
  // The mask is unused where the colour bitmap has alpha.
  HBITMAP hMask = ::CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, NULL);
  ICONINFO ii{};
  ii.fIcon = TRUE;
  ii.hbmColor = hBitmap;
  ii.hbmMask = hMask;
  // The icon gets its own copies of both bitmaps, so hBitmap still belongs to the caller.
  HICON hIcon = ::CreateIconIndirect(&ii);
  ::DeleteObject(hMask);
  if (!hIcon) return nullptr;
  return new CXTPImageManagerIcon(nID, hIcon, bm.bmWidth, bm.bmHeight);
}

// The top-left pixel decides which colour is transparent; without a bitmap the result is
// COLORREF_NULL.
COLORREF CXTPTransparentBitmap::GetTransparentColor() const {
  if (!m_hBitmap) return COLORREF_NULL;
  HDC mem = ::CreateCompatibleDC(NULL);
  HGDIOBJ old = ::SelectObject(mem, m_hBitmap);
  COLORREF clr = ::GetPixel(mem, 0, 0);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  return clr;
}

HICON CXTPTransparentBitmap::ConvertToIcon() const {
  BITMAP bm{};
  if (!m_hBitmap || !::GetObject(m_hBitmap, sizeof(bm), &bm)) return NULL;
  // This must come before the bitmap is selected into src, because a bitmap can be selected into
  // only one device context at a time.
  const COLORREF clrMask = GetTransparentColor();
  HDC src = ::CreateCompatibleDC(NULL);
  HDC dst = ::CreateCompatibleDC(NULL);
  HGDIOBJ oldSrc = ::SelectObject(src, m_hBitmap);
  // Colour without the transparent pixels (black there), and the mask (white there).
  HDC screen = ::GetDC(NULL);
  // The screen context is needed here: a fresh memory context holds a monochrome bitmap, and one
  // compatible with it would lose the colours.
  HBITMAP hColor = ::CreateCompatibleBitmap(screen, bm.bmWidth, bm.bmHeight);
  ::ReleaseDC(NULL, screen);
  HBITMAP hMask = ::CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, NULL);
  HGDIOBJ oldDst = ::SelectObject(dst, hColor);
  HDC mdc = ::CreateCompatibleDC(NULL);
  HGDIOBJ oldMask = ::SelectObject(mdc, hMask);
  for (int y = 0; y < bm.bmHeight; y++)
    for (int x = 0; x < bm.bmWidth; x++) {
      COLORREF c = ::GetPixel(src, x, y);
      bool clear = c == clrMask;
      ::SetPixel(dst, x, y, clear ? RGB(0, 0, 0) : c);
      ::SetPixel(mdc, x, y, clear ? RGB(255, 255, 255) : RGB(0, 0, 0));
    }
  ::SelectObject(mdc, oldMask);
  ::SelectObject(dst, oldDst);
  ::SelectObject(src, oldSrc);
  ::DeleteDC(mdc);
  ::DeleteDC(dst);
  ::DeleteDC(src);
  ICONINFO ii{};
  ii.fIcon = TRUE;
  ii.hbmColor = hColor;
  ii.hbmMask = hMask;
  // The bitmaps had to be deselected first, and are copied into the icon, which the caller must
  // destroy.
  HICON hIcon = ::CreateIconIndirect(&ii);
  ::DeleteObject(hColor);
  ::DeleteObject(hMask);
  return hIcon;
}

HCURSOR AFX_CDECL XTPHandCursor() {
  // A shared system cursor, loaded on the first call; callers must not destroy it.
  static HCURSOR hCursor = ::LoadCursorA(NULL, IDC_HAND);
  return hCursor;
}
