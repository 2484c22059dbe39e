#pragma once
// Galleries: a control showing items (id, caption, image) in rows of a
// fixed item size. Items draw themselves through the paint manager; in a
// pop-up bar (shown as a menu of the window system) each item becomes an
// entry and a label a disabled entry.
#include <memory>
#include <vector>

#include "XTPControl.h"

class CXTPControlGallery;

// xtpControlGallery: the type of the gallery control.
#define xtpControlGallery XTPControlType(9)

class CXTPControlGalleryItem {
 public:
  CXTPControlGalleryItem() = default;
  CXTPControlGalleryItem(const CXTPControlGalleryItem&) = delete;
  CXTPControlGalleryItem& operator=(const CXTPControlGalleryItem&) = delete;
  virtual ~CXTPControlGalleryItem() = default;

  int GetID() const { return m_nId; }
  void SetID(int nId) { m_nId = nId; }
  CString GetCaption() const { return m_strCaption; }
  void SetCaption(LPCSTR lpszCaption) { m_strCaption = lpszCaption ? lpszCaption : ""; }
  CString GetToolTip() const { return m_strToolTip.IsEmpty() ? m_strCaption : m_strToolTip; }
  void SetToolTip(LPCSTR lpszToolTip) { m_strToolTip = lpszToolTip ? lpszToolTip : ""; }
  // The icon id in the image manager (-1 none).
  int GetImageIndex() const { return m_nImage; }
  void SetImageIndex(int nImage) { m_nImage = nImage; }
  BOOL IsLabel() const { return m_bLabel; }
  void SetLabel(BOOL bLabel) { m_bLabel = bLabel; }
  // The item's size (the gallery's item size, a label the gallery's width).
  virtual CSize GetSize(CXTPControlGallery* pGallery);
  // Draws the item in its states over rc.
  virtual void Draw(CDC* pDC, CXTPControlGallery* pGallery, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed,
                    BOOL bChecked);

 protected:
  int m_nId = 0;
  CString m_strCaption;
  CString m_strToolTip;
  int m_nImage = -1;
  BOOL m_bLabel = FALSE;
};

class CXTPControlGalleryItems {
 public:
  // Takes the item; returns it.
  CXTPControlGalleryItem* AddItem(CXTPControlGalleryItem* pItem);
  CXTPControlGalleryItem* AddItem(int nId, LPCSTR lpszCaption);
  CXTPControlGalleryItem* AddLabel(LPCSTR lpszCaption);
  int GetItemCount() const { return (int)m_arrItems.size(); }
  CXTPControlGalleryItem* GetItem(int i) const {
    return i >= 0 && i < GetItemCount() ? m_arrItems[(size_t)i].get() : nullptr;
  }
  void RemoveAll() { m_arrItems.clear(); }
  void SetItemSize(CSize sz) { m_szItem = sz; }
  CSize GetItemSize() const { return m_szItem; }

 private:
  std::vector<std::unique_ptr<CXTPControlGalleryItem>> m_arrItems;
  CSize m_szItem{20, 20};
};

class CXTPControlGallery : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlGallery)

 public:
  CXTPControlGallery() { m_controlType = xtpControlGallery; }
  CXTPControlGalleryItems* GetItems() { return &m_items; }
  // The gallery's own size (width and height of the item area).
  void SetControlSize(CSize sz) { m_szControl = sz; }
  CSize GetControlSize() const { return m_szControl; }
  // The scroll bar's width added to the item area.
  void ShowScrollBar(BOOL bShow) { m_bScrollBar = bShow; }
  BOOL IsScrollBarShown() const { return m_bScrollBar; }
  static int AFX_CDECL GetScrollWidth() { return 16; }
  // The items draw their look themselves (TRUE), or the gallery draws a
  // plain box and the caption for each (FALSE).
  void SetItemsOwnerDraw(BOOL b) { m_bOwnerDraw = b; }
  BOOL IsItemsOwnerDraw() const { return m_bOwnerDraw; }
  // The gallery's drawing of an item when items do not draw themselves.
  virtual void DrawItemDefault(CDC* pDC, CXTPControlGalleryItem* pItem, CRect rc, BOOL bSelected);
  // The place of item i inside the control's rectangle.
  CRect GetItemRect(int i) const;
  int GetSelectedItem() const { return m_nSelected; }
  void SetSelectedItem(int i) { m_nSelected = i; }
  CSize GetSize(CDC* pDC) override;
  void Draw(CDC* pDC) override;
  void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;

 private:
  CXTPControlGalleryItems m_items;
  CSize m_szControl{0, 0};
  BOOL m_bScrollBar = FALSE;
  BOOL m_bOwnerDraw = TRUE;
  int m_nSelected = -1;
};
