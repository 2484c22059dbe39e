#pragma once
// The toolkit's image manager: icons by command id (and width), shared by the
// controls that draw them. Reference counted: the creator holds one reference,
// each sharer adds one, and the last InternalRelease frees the manager.
#include <afxcmn.h>
#include <afxwin.h>

#include <map>
#include <memory>
#include <utility>

// Adds and drops references of the toolkit's counted objects.
template <class T>
inline void CMDTARGET_ADDREF(T* p) {
  if (p) p->InternalAddRef();
}
template <class T>
inline void CMDTARGET_RELEASE(T*& p) {
  if (p) p->InternalRelease();
  p = nullptr;
}

class CXTPImageManagerIcon {
 public:
  // An icon of a 32-bit bitmap with alpha (the icon owns a copy; the caller keeps hBitmap).
  static CXTPImageManagerIcon* AFX_CDECL FromAlphaBitmap(UINT nID, HBITMAP hBitmap);
  // TRUE when the bitmap resource is 32 bits a pixel with some alpha other than 0.
  static BOOL AFX_CDECL IsAlphaBitmapResource(HMODULE hModule, LPCSTR lpszResource);
  // The bitmap resource as a 32-bit DIB section keeping its alpha; NULL when it does not load.
  static HBITMAP AFX_CDECL LoadAlphaBitmap(UINT nIDResource);

  CXTPImageManagerIcon(UINT nID, HICON hIcon, int cx, int cy) : m_nID(nID), m_hIcon(hIcon), m_nWidth(cx), m_nHeight(cy) {}
  CXTPImageManagerIcon(const CXTPImageManagerIcon&) = delete;
  CXTPImageManagerIcon& operator=(const CXTPImageManagerIcon&) = delete;
  ~CXTPImageManagerIcon();

  UINT GetID() const { return m_nID; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  HICON GetIcon() const { return m_hIcon; }
  // Draws at pt in the icon's size, or stretched to sz.
  void Draw(CDC* pDC, CPoint pt) { Draw(pDC, pt, CSize(m_nWidth, m_nHeight)); }
  void Draw(CDC* pDC, CPoint pt, CSize sz);

 private:
  UINT m_nID;
  HICON m_hIcon;  // owned
  int m_nWidth, m_nHeight;
};

// A bitmap whose top-left pixel's colour is transparent, made into an icon.
class CXTPTransparentBitmap {
 public:
  explicit CXTPTransparentBitmap(HBITMAP hBitmap) : m_hBitmap(hBitmap) {}
  // A new icon of the bitmap (the caller destroys it); NULL for no bitmap.
  HICON ConvertToIcon() const;
  COLORREF GetTransparentColor() const;

 private:
  HBITMAP m_hBitmap;  // borrowed
};

// The hand pointer of links and hot buttons (shared, never destroyed).
HCURSOR AFX_CDECL XTPHandCursor();

// The states an image is kept for: a command may have its own hot and
// checked pictures beside the normal one.
enum XTPImageState { xtpImageNormal = 0, xtpImageDisabled = 1, xtpImageHot = 2, xtpImageChecked = 3, xtpImagePressed = 4 };

class CXTPImageManager {
 public:
  CXTPImageManager() = default;
  CXTPImageManager(const CXTPImageManager&) = delete;
  CXTPImageManager& operator=(const CXTPImageManager&) = delete;
  virtual ~CXTPImageManager();

  void InternalAddRef() { m_dwRef++; }
  // Drops a reference; the last one deletes the manager. Returns what is left.
  DWORD InternalRelease();
  DWORD GetRefCount() const { return m_dwRef; }

  // Keeps a copy of hIcon under nIDCommand (the caller keeps hIcon). szIcon 0
  // takes the icon's own size. FALSE for a null or unreadable icon.
  BOOL SetIcon(HICON hIcon, UINT nIDCommand, CSize szIcon = CSize(0, 0));
  // Every image of the list under the ids given (nCount of them; NULL ids: 0, 1, ...).
  BOOL SetIcons(CImageList& imageList, const UINT* pCommands, int nCount, CSize szIcon = CSize(0, 0));
  // A bitmap strip cut into images of szIcon.cx, clrMask transparent.
  BOOL SetIcons(UINT nIDResBitmap, const UINT* pCommands, int nCount, CSize szIcon,
                COLORREF clrMask = RGB(192, 192, 192));

  // The buttons' images of toolbar resource nIDResToolBar (its bitmap of the
  // same id, one image per button) kept for the state. FALSE (logged) when
  // the toolbar or its bitmap is missing.
  BOOL SetIcons(UINT nIDResToolBar, XTPImageState imageState, COLORREF clrMask = RGB(192, 192, 192));

  // The icon of nCommand in width nWidth (0: the first one kept), else NULL.
  CXTPImageManagerIcon* GetImage(UINT nCommand, int nWidth = 0) const;
  // The state's own icon, else the normal one.
  CXTPImageManagerIcon* GetImage(UINT nCommand, int nWidth, XTPImageState imageState) const;
  BOOL Lookup(UINT nCommand) const { return GetImage(nCommand) != nullptr; }
  int GetCount() const { return (int)m_icons.size(); }
  void RemoveIcon(UINT nIDCommand);
  void RemoveAll();

 private:
  DWORD m_dwRef = 1;
  std::map<std::pair<UINT, int>, CXTPImageManagerIcon*> m_icons;  // (id, width) -> icon, owned
  std::map<int, std::unique_ptr<CXTPImageManager>> m_states;      // the other states' images
};

// The program-wide image manager of the command bars.
CXTPImageManager* AFX_CDECL XTPImageManager();
