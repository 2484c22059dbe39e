#pragma once
// The index windows of the single-symbol pane: one line with a small button
// and the name, price, change and change ratio of one entry of their
// candidates: the listed market's indexes (list A), the other indexes whose
// names hold the filter text (list B) and the indexes the market data relates
// to the pane's symbol, its industry's and its market's (list C), numbered in
// that order. CTickIndexWnd shows the entry at its position; CTickIndustryWnd
// lets the button choose it and starts at 19. The lists live only while the
// window is shown.
#include <memory>
#include <vector>

#include "TickNoToolChildWnd.h"

class CStockKey;
class CStockList;
class CZephIconButton;

class CTickIndexWnd : public CTickNoToolChildWnd {
  DECLARE_DYNCREATE(CTickIndexWnd)

 public:
  static constexpr UINT kButtonID = 8998;
  static constexpr UINT kFirstEntryCmd = 11001, kLastEntryCmd = 11030;
  static constexpr int kBitmapFirst = 9564;
  static constexpr UINT kFilterTextID = 42157;
  static constexpr const char* kGroupListA = "G03010,G13010010";
  static constexpr const char* kGroupListB = "G03010,G13010015";
  static constexpr int kIndexRelation = 6;

  CTickIndexWnd();
  ~CTickIndexWnd() override;

  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override { OnShowChild(TRUE); }
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnFontChange() override { InvalidateErased(); }
  void OnColorChange() override { InvalidateErased(); }
  void OnShowChild(BOOL bShown) override;
  void OnPaneShow(BOOL bShown) override { OnShowChild(bShown); }
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // TRUE when any of the three lists exists afterwards.
  BOOL RebuildLists();
  int GetCountA() const { return m_nA; }
  int GetCountB() const { return static_cast<int>(m_kept.size()); }
  int GetCountC() const { return m_nC; }
  int GetEntryCount() const { return GetCountA() + GetCountB() + GetCountC(); }
  // The entry at a position of the one numbering; outside it the position
  // goes back to 0 and there is none.
  CStockKey* GetEntry(int nPos);
  int GetCurrent() const { return m_nCurrent; }
  void SetCurrent(int nPos) { m_nCurrent = nPos; }
  // Whether a quote record (kinds 3 to 6) names the key by id or display id.
  static BOOL IsRecordForKey(int nKind, LPCSTR lpszRecord, CStockKey* pKey);
  // The line's texts as drawn: field 2, 48, 78 and "(79)", "--" for none.
  static CString FieldText(CStockKey* pKey, int nField);
  const CRect& GetButtonRect() const { return m_rcButton; }
  CZephIconButton* GetButton() const { return m_pButton.get(); }

 protected:
  void InvalidateErased() {
    if (m_hWnd) Invalidate(TRUE);
  }
  void PlaceButton(CRect rc);
  void DrawCurrentEntry(CDC* pDC);
  void DrawEntryLine(CDC* pDC, CStockKey* pKey);
  // TRUE when the notice changed what the list shows.
  BOOL HandleListNotify(CStockList* pList, const std::vector<CStockKey*>* pKept, int nKind, const void* pRecord);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  int m_nCurrent = 0;

 private:
  void LoadGroupList();
  void LoadRelatedList();
  void LoadFilteredGroupList();
  std::unique_ptr<CStockList> OpenGroup(const char* lpszText);
  void DropLists();

  std::unique_ptr<CZephIconButton> m_pButton;
  CRect m_rcButton;
  std::unique_ptr<CStockList> m_pListA, m_pListB, m_pListC;
  std::vector<CStockKey*> m_kept;  // entries of list B, not owned
  int m_nA = 0, m_nC = 0;
  CStockKey* m_pRelatedOf = nullptr;  // the pane's key list C was made from, not owned
};

class CTickIndustryWnd : public CTickIndexWnd {
  DECLARE_DYNCREATE(CTickIndustryWnd)

 public:
  static constexpr int kDefaultEntry = 19;
  CTickIndustryWnd() { m_nCurrent = kDefaultEntry; }

  // A position in the related list or beyond goes back to 19.
  void OnSymbolChange() override;
  // The menu of every entry's name, ids 11001 + position, the current one
  // checked (the first when the current is past the end). FALSE (no menu)
  // without lists or when an entry has no key.
  BOOL BuildChoiceMenu(CMenu& menu);
  // A chosen entry (11001 to 11030) becomes the current one.
  void ChooseEntry(UINT nID);

 protected:
  afx_msg void OnChooseButton();
  afx_msg void OnChooseEntry(UINT nID);
  DECLARE_MESSAGE_MAP()
};
