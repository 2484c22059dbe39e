#pragma once
// CPageSet: the model of one page document: its pages in order and the set's
// flags; the page XML of the whole system (root "Page", version 100..109 read,
// 109 written, a checksum over the text from version 103 on).
//
// Inconsistent pages are repaired on load, never rejected for it: pages that
// are missing or lack their size and frame count are dropped and PageNo set
// to the pages held; a frame that did not load keeps one kind-0 pane at its
// first readable rectangle, or is dropped; Active values are clamped; an area
// that is then not valid becomes one full-size empty frame; past the limits
// (16 pages, 16 tabs a frame, 64 panes) the rest is left out. Repairs are
// logged. A set left with no page fails with 35054.
#include <afxwin.h>

#include <vector>

#include "PageLayout.h"

class IAttrSet;

// The checksum of a root element's XML text (start tag first): over the text
// after the first '>', blanks, line ends and quotes skipped, each byte
// sign-extended and xor-ed in at byte position k (k cycling 0..3), "%04x".
// Empty when the text has no '>'.
CString ComputeCheckSum(LPCSTR lpszXml);

class CPageSet {
 public:
  CPageSet() = default;
  // Every page by the layout copy, then the other members; a page that cannot
  // be made records 20003 and ends the copy there.
  CPageSet(const CPageSet& other);
  CPageSet& operator=(const CPageSet&) = delete;
  virtual ~CPageSet();

  // The load entry point: version 100..109, the checksum from 103 on (not for
  // system pages, nor with CheckSanity 0), the pages, the repairs. Fails with
  // the error code set (35054 when no page is left).
  BOOL LoadVersion(IAttrSet* pRoot, BOOL bIsSystem);
  BOOL Load(IAttrSet* pRoot, BOOL bIsSystem, int nVersion);
  BOOL VerifyCheckSum(IAttrSet* pRoot, BOOL bIsSystem);
  // Writes version 109 (with the saving-as-system mark: "FileDate", no
  // embedded lists, the user flags applied) and the checksum last.
  BOOL Save(IAttrSet* pRoot);

  // NULL for an index at or past PageNo or the pages held.
  CPageLayout* GetPage(int i) const;
  CPageLayout* GetActivePage() const;
  // After index nAfter (-1 or past the end: appended); PageNo + 1. FALSE for NULL.
  BOOL InsertPage(int nAfter, CPageLayout* pPage);
  // At index i (clamped to 0..held); PageNo unchanged. FALSE for NULL.
  BOOL InsertPageAt(int i, CPageLayout* pPage);
  // Deletes page i; PageNo and Active unchanged. FALSE for a bad index.
  BOOL RemovePage(int i);
  // Deletes every page; PageNo and Active 0.
  void DeletePages();
  int GetPageCount() const { return int(m_pages.size()); }
  BOOL AreAllPagesBlank() const;
  int GetTotalPaneCount() const;
  BOOL HasPageNamed(LPCSTR lpszName) const;
  // TRUE (after message 35092 with 64) when adding would pass 64 panes.
  BOOL CheckPaneLimit(int nAdding) const;
  // TRUE when nAdding more panes stay within 64 (no message).
  BOOL CanAddPane(int nAdding = 1) const { return GetTotalPaneCount() + nAdding <= PAGESET_MAX_PANES; }

  // Makes the held pages consistent (see above); TRUE when anything changed.
  BOOL Repair();

  int m_nPageNo = 0;
  int m_nActive = 0;
  int m_nSystem = 0;
  int m_nSavingAsSystem = 0;  // set by the document before a save as system page
  int m_nLock = 0;
  int m_nShowTab = 0;
  int m_nSyncSymbol = 0;
  std::vector<CPageLayout*> m_pages;  // owned
  int m_nRotate = 0;
  int m_nRotateTimer = 3;
};
