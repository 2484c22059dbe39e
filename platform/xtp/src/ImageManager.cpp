#include <cstdio>
#include <memory>

#include "XTPImageManager.h"
#include "XtpDiag.h"

CXTPImageManagerIcon::~CXTPImageManagerIcon() {
  if (m_hIcon) ::DestroyIcon(m_hIcon);
}

void CXTPImageManagerIcon::Draw(CDC* pDC, CPoint pt, CSize sz) {
  if (!pDC || !m_hIcon) return;
  ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, m_hIcon, sz.cx, sz.cy, 0, NULL, DI_NORMAL);
}

CXTPImageManager::~CXTPImageManager() { RemoveAll(); }

DWORD CXTPImageManager::InternalRelease() {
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
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  int cx = szIcon.cx > 0 ? szIcon.cx : bm.bmWidth;
  int cy = szIcon.cy > 0 ? szIcon.cy : (info.hbmColor ? bm.bmHeight : bm.bmHeight / 2);
  HICON hCopy = ::CopyIcon(hIcon);
  if (!hCopy) return FALSE;
  auto key = std::make_pair(nIDCommand, cx);
  auto it = m_icons.find(key);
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
  if (nCount <= 0 || nCount > count) nCount = count;
  int cx = 0, cy = 0;
  imageList.GetIconSize(&cx, &cy);
  if (szIcon.cx <= 0) szIcon = CSize(cx, cy);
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
  if (szIcon.cx <= 0) szIcon = CSize(bm.bmHeight, bm.bmHeight);
  CImageList list;
  if (!list.Create(szIcon.cx, szIcon.cy, ILC_COLOR24 | ILC_MASK, 0, 1)) return FALSE;
  if (list.Add(&bmp, clrMask) < 0) return FALSE;
  return SetIcons(list, pCommands, nCount, szIcon);
}

CXTPImageManagerIcon* CXTPImageManager::GetImage(UINT nCommand, int nWidth) const {
  if (nWidth > 0) {
    auto it = m_icons.find(std::make_pair(nCommand, nWidth));
    if (it != m_icons.end()) return it->second;
  }
  auto it = m_icons.lower_bound(std::make_pair(nCommand, 0));
  if (it != m_icons.end() && it->first.first == nCommand) return it->second;
  return nullptr;
}

void CXTPImageManager::RemoveIcon(UINT nIDCommand) {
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
  for (auto& entry : m_icons) delete entry.second;
  m_icons.clear();
}

CXTPImageManager* AFX_CDECL XTPImageManager() {
  static CXTPImageManager* manager = new CXTPImageManager;  // lives with the process
  return manager;
}
