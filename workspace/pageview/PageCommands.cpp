// The page commands of the page view: add an empty page, insert the pages of
// a page file, organise, delete and rename pages, show the page tabs, pass
// symbols to all pages, rotation; and the reading of page and link files.
#include <zephCommon.h>
#include <afxdlgs.h>
#include <zephRcFile.h>

#include "ModalGuard.h"
#include "PageDoc.h"
#include "PageStore.h"
#include "PageUrl.h"
#include "PageFileDlgs.h"
#include "PageView.h"
#include "PaneArea.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "PageSet.h"
#include "NameOrderDlg.h"
#include "PageRotateDlg.h"
#include "TabBar.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() { return CPageViewWnd::CommandLog(); }

// The limit holds per page set. The page count is tested against it when the menu is updated, in
// OnNewPage and before and during the insert loop of OnInsertPages.
constexpr int kMaxPages = 16;
// Counts the panes of all pages of the set together, not those of one page: the handlers compare
// it with GetTotalPaneCount.
constexpr int kMaxPanes = PAGESET_MAX_PANES;

// A disk page file may be opened: inside the install folder tree, no ".."
// step, no device name, a regular file. Else error 35052 (a missing one says
// so), and why is logged.
BOOL AllowedDiskPage(const CString& strPath) {
  auto& hooks = CPageViewWnd::GetCommandHooks();
  const CString install = hooks.installFolder ? hooks.installFolder() : CString();
  if (IsReadablePagePath(strPath, install)) return TRUE;
  if (IsMissingPagePath(strPath, install)) {
    Log().Write("CPageViewWnd::LoadPageFile - %s is missing", (LPCSTR)strPath);
    return FailPageMissing(strPath);
  }
  Log().Write("CPageViewWnd::LoadPageFile - %s is not a page file of this program", (LPCSTR)strPath);
  _zephSetErrCode(PAGEDOC_ERR_XML, __FILE__, __LINE__);
  return FALSE;
}

// Without the hook the text comes back as it went in, so an address that holds no macro works
// either way.
CString ExpandMacros(LPCSTR lpszText) {
  auto& hooks = CPageViewWnd::GetCommandHooks();
  return hooks.expandUrlMacros ? hooks.expandUrlMacros(lpszText) : CString(lpszText);
}

// "[PELO.RCFILE]\" removed from a path that begins with it; else empty.
CString ExpandRcFileMacro(const CString& strPath) {
  static const char kMacro[] = "[PELO.RCFILE]";
  // sizeof counts the terminating null too, so minus 1 compares exactly the 13 characters of the
  // macro.
  if (strPath.Left(sizeof kMacro - 1).CompareNoCase(kMacro) != 0) return CString();
  CString path = strPath;
  // The forms with a separator go first. Were the bare macro removed first, "[PELO.RCFILE]\a.xml"
  // would leave "\a.xml" instead of "a.xml".
  path.Replace("[PELO.RCFILE]\\", "");
  path.Replace("[PELO.RCFILE]/", "");
  path.Replace("[PELO.RCFILE]", "");
  return path;
}

BOOL ContainsNoCase(const CString& strText, LPCSTR lpszPart) {
  // MakeLower changes a string in place, so both texts are copied and the caller's path keeps its
  // case.
  CString text = strText, part = lpszPart;
  text.MakeLower();
  part.MakeLower();
  return text.Find(part) >= 0;
}

}  // namespace

// ---- hooks

CZephLog& CPageViewWnd::CommandLog() {
  // Made on the first call and shared by the page and the layout commands, whose local Log() both
  // end here.
  static CZephLog log;
  return log(8);
}

CPageViewWnd::CommandHooks& CPageViewWnd::GetCommandHooks() {
  // One set of hooks for the whole process, not one per view. A hook that was not set is empty, so
  // callers test it before the call and otherwise use their own dialog or default.
  static CommandHooks hooks;
  return hooks;
}

// Replaces the whole set: a hook left empty in the argument is empty afterwards, even if it was
// set before.
void CPageViewWnd::SetCommandHooks(CommandHooks hooks) { GetCommandHooks() = std::move(hooks); }

// Returns the id of the button pressed, which callers compare with IDOK or IDYES. The hook, when
// set, answers in place of a message box, so a command can run without a user.
int CPageViewWnd::ShowCommandMessage(UINT nID, UINT nType, int nArg, UINT nCaptionID) {
  CString format, text, caption;
  // A missing string resource still gives a readable text: id 35092 becomes "Message 35092".
  if (!format.LoadString(nID)) format.Format("Message %u", nID);
  // A negative nArg means there is no number to fill in. The text is then taken as it is, so a
  // percent sign in it is not read as a format.
  if (nArg >= 0)
    text.Format(format, nArg);
  else
    text = format;
  if (nCaptionID) caption.LoadString(nCaptionID);
  auto& hooks = GetCommandHooks();
  if (hooks.showMessage) return hooks.showMessage(this, nID, text, nCaptionID ? (LPCSTR)caption : nullptr, nType);
  if (nCaptionID) return ::MessageBoxA(m_hWnd, text, caption, nType);
  return zephShowMessageStr(m_hWnd, text, nType);
}

// ---- page files

BOOL CPageViewWnd::LoadPageFile(LPCSTR lpszPath, CXmlDoc& doc, BOOL* pFromPackage, CString* pPackageName) {
  // The outputs are cleared before the first return, so after a failure they read FALSE and empty.
  // Only the package branch at the end fills them. A direct page file, a page of the store and a
  // disk page reached through a link all leave them cleared.
  if (pFromPackage) *pFromPackage = FALSE;
  if (pPackageName) pPackageName->Empty();
  const CString path = lpszPath ? lpszPath : "";
  if (path.IsEmpty()) return FALSE;
  // Decides between a page document and a link file that only names one. The text is looked for
  // anywhere in the path, not just at its end.
  if (!ContainsNoCase(path, ".zel")) {
    if (doc.LoadFile(path)) return TRUE;
    _zephSetErrCode(35052, __FILE__, __LINE__);
    return FALSE;
  }
  CXmlDoc link;
  if (!link.LoadFile(path)) {
    Log().Write("LoadPageFile: link file %s does not load", (LPCSTR)path);
    return FALSE;
  }
  pugi::xml_node param = link.GetRoot().child("Param");
  pugi::xml_attribute url = param.attribute("Url");
  // pugixml returns null handles instead of failing, so the chained calls above may run on an
  // empty document, and this one test covers a missing root, Param or Url.
  if (!param || !url) {
    Log().Write("LoadPageFile: link file %s names no page", (LPCSTR)path);
    return FALSE;
  }
  const CString address = url.value();
  // Three sources follow from the address: one in the resource package is handled at the end of
  // the method, all others are tried in the page store first and then on disk.
  if (!ContainsNoCase(address, "page://[PELO.RCFILE]")) {
    CString file = ExpandMacros(address);
    if (file.Left(7).CompareNoCase("page://") == 0) file = file.Mid(7);
    // A page of the page store is read from there; only other paths are disk files.
    CMemFile stored(1024);
    CString storeError;
    // With no store, or when the store does not deliver the page, control goes on to the disk file
    // below; storeError is not reported.
    if (CPageStore* pStore = GetPageStore(); pStore && pStore->ReadFile(file, &stored, &storeError)) {
      CString text;
      const UINT size = (UINT)stored.GetLength();
      // Read starts at the current position, so the file goes back to its start after the store
      // has written to it.
      stored.SeekToBegin();
      stored.Read(text.GetBufferSetLength((int)size), size);
      // The size is passed on purpose: without it ReleaseBuffer would look for the first null and
      // cut the text there.
      text.ReleaseBuffer((int)size);
      // A page that was found in the store but does not parse ends here with an error; the disk is
      // not tried as a second source.
      if (doc.LoadStringA(text)) return TRUE;
      _zephSetErrCode(35052, __FILE__, __LINE__);
      return FALSE;
    }
    // Must stay ahead of the open and the load below, as it is the only test of where a link may
    // lead on disk. It sets its own error code.
    if (!AllowedDiskPage(file)) return FALSE;
    CFile f;
    CFileException ex;
    // This open only finds out whether the file can be read. A failure is reported with the
    // system's own reason from the exception, where LoadFile below could only give the general
    // code 35052.
    if (!f.Open(file, CFile::modeRead | CFile::shareDenyWrite, &ex)) {
      _zephSetErrException(&ex);
      return FALSE;
    }
    f.Close();
    if (doc.LoadFile(file)) return TRUE;
    _zephSetErrCode(35052, __FILE__, __LINE__);
    return FALSE;
  }
  // The package branch sets a different code per stage: 35051 for an address that does not parse,
  // 35059 when the package does not deliver the file, 20003 when the text cannot be copied and
  // 35052 when it is no valid XML.
  CPageUrl pageUrl;
  if (!pageUrl.Parse(address)) {
    _zephSetErrCode(35051, __FILE__, __LINE__);
    return FALSE;
  }
  CMemFile mem(1024);
  const CString packageName = ExpandRcFileMacro(pageUrl.GetPath());
  if (!zephRcLoadFile(packageName, &mem, 1024)) {
    _zephSetErrCode(35059, __FILE__, __LINE__);
    return FALSE;
  }
  CString text;
  try {
    const UINT size = (UINT)mem.GetLength();
    mem.SeekToBegin();
    char* buf = text.GetBufferSetLength((int)size);
    // A short read is turned into an exception, so it ends in the same handler and gives the same
    // error code as other failures of this block.
    if (mem.Read(buf, size) != size) AfxThrowFileException(CFileException::endOfFile);
    text.ReleaseBuffer((int)size);
  } catch (CException* e) {
    // MFC throws its exceptions by pointer, and the handler has to release them with Delete.
    e->Delete();
    _zephSetErrCode(20003, __FILE__, __LINE__);
    return FALSE;
  }
  if (!doc.LoadStringA(text)) {
    _zephSetErrCode(35052, __FILE__, __LINE__);
    return FALSE;
  }
  // Set only after the text has parsed. OnInsertPages chooses the parser by this flag, so it must
  // not be set for text from the store or the disk.
  if (pFromPackage) *pFromPackage = TRUE;
  if (pPackageName) *pPackageName = packageName;
  return TRUE;
}

void CPageViewWnd::MakeUniquePageName(LPCSTR lpszName, CString& strOut, const CPageSet* pSet) {
  const CString name = lpszName ? lpszName : "";
  strOut = name;
  if (!pSet) return;
  // The number is added to the first name, not to the last attempt: with "Main" and "Main(1)"
  // taken the result is "Main(2)", not "Main(1)(1)". A name that is still free stays as it is.
  for (int n = 1; pSet->HasPageNamed(strOut); n++) strOut.Format("%s(%d)", (LPCSTR)name, n);
}

// ---- the commands' message map

const AFX_MSGMAP* PASCAL CPageViewWnd::CCommandMap::GetThisMessageMap() {
  typedef CPageViewWnd ThisClass;
  // Static, because MFC keeps pointers into the table. The search stops at the closing AfxSig_end
  // row, so new entries go above it.
  static const AFX_MSGMAP_ENTRY entries[] = {
      // pages
      ON_COMMAND(ID_PAGE_NEW, OnNewPage)
      ON_UPDATE_COMMAND_UI(ID_PAGE_NEW, OnUpdateNewPage)
      ON_COMMAND(ID_PAGE_INSERT, OnInsertPages)
      ON_UPDATE_COMMAND_UI(ID_PAGE_INSERT, OnUpdateNewPage)
      ON_COMMAND(ID_PAGE_ORGANISE, OnOrganisePages)
      ON_UPDATE_COMMAND_UI(ID_PAGE_ORGANISE, OnUpdateOrganisePages)
      ON_COMMAND(ID_PAGE_DELETE, OnDeletePage)
      ON_UPDATE_COMMAND_UI(ID_PAGE_DELETE, OnUpdateDeletePage)
      ON_COMMAND(ID_PAGE_RENAME, OnRenamePage)
      ON_UPDATE_COMMAND_UI(ID_PAGE_RENAME, OnUpdateRenamePage)
      ON_COMMAND(ID_PAGE_SHOWTABS, OnShowPageTabs)
      ON_UPDATE_COMMAND_UI(ID_PAGE_SHOWTABS, OnUpdateShowPageTabs)
      ON_COMMAND(ID_PAGE_SYNCSYMBOL, OnSyncSymbol)
      ON_UPDATE_COMMAND_UI(ID_PAGE_SYNCSYMBOL, OnUpdateSyncSymbol)
      ON_COMMAND(ID_PAGE_NEXT, OnNextPageCmd)
      ON_COMMAND(ID_PAGE_ROTATION, OnRotationSettings)
      ON_UPDATE_COMMAND_UI(ID_PAGE_ROTATION, OnUpdateRotationSettings)
      // layout
      ON_COMMAND_RANGE(ID_FRAME_SPLIT_FIRST, ID_FRAME_SPLIT_LAST, OnSplit)
      ON_UPDATE_COMMAND_UI_RANGE(ID_FRAME_SPLIT_FIRST, ID_FRAME_SPLIT_LAST, OnUpdateSplit)
      ON_COMMAND(ID_FRAME_MERGE, OnMerge)
      ON_UPDATE_COMMAND_UI(ID_FRAME_MERGE, OnUpdateMerge)
      ON_COMMAND(ID_FRAME_UNDO, OnUndoSplit)
      ON_UPDATE_COMMAND_UI(ID_FRAME_UNDO, OnUpdateUndoSplit)
      ON_COMMAND(ID_FRAME_ZOOM, OnZoom)
      ON_UPDATE_COMMAND_UI(ID_FRAME_ZOOM, OnUpdateZoom)
      ON_UPDATE_COMMAND_UI(ID_FRAME_ZOOMED, OnUpdateZoomed)
      ON_COMMAND(ID_FRAME_LINK, OnLinkPanes)
      ON_UPDATE_COMMAND_UI(ID_FRAME_LINK, OnUpdateLinkPanes)
      ON_COMMAND(ID_FRAME_UNLINK, OnUnlink)
      ON_UPDATE_COMMAND_UI(ID_FRAME_UNLINK, OnUpdateUnlink)
      ON_UPDATE_COMMAND_UI(ID_FRAME_LINKED, OnUpdateLinked)
      ON_COMMAND(ID_FRAME_LINKCOLORS, OnLinkColors)
      ON_UPDATE_COMMAND_UI(ID_FRAME_LINKCOLORS, OnUpdateLinkColors)
      ON_COMMAND(ID_PAGE_LOCK, OnLock)
      ON_UPDATE_COMMAND_UI(ID_PAGE_LOCK, OnUpdateLock)
      ON_UPDATE_COMMAND_UI(ID_PAGE_LOCKED, OnUpdateLockedOrSystem)
      ON_COMMAND(ID_FRAME_COPY, OnCopyFrame)
      ON_UPDATE_COMMAND_UI(ID_FRAME_COPY, OnUpdateCopyFrame)
      ON_COMMAND(ID_FRAME_PASTE, OnPasteAsk)
      ON_UPDATE_COMMAND_UI(ID_FRAME_PASTE, OnUpdatePaste)
      ON_COMMAND(ID_FRAME_PASTE_TAB, OnPasteTab)
      ON_UPDATE_COMMAND_UI(ID_FRAME_PASTE_TAB, OnUpdatePaste)
      ON_COMMAND(ID_PAGE_RESET_SYSTEM, OnResetSystemPage)
      ON_COMMAND(ID_PAGE_SYSTEM_FONTS, OnSystemFonts)
      ON_UPDATE_COMMAND_UI(ID_PAGE_REFRESH, OnUpdateAlways)
      {0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}};
  // The first member is the map searched next: a message without an entry here goes on to CTipMap.
  static const AFX_MSGMAP map = {&CPageViewWnd::CTipMap::GetThisMessageMap, &entries[0]};  // --- cmds22: the tips
  return &map;
}

// ---- update handlers

namespace {

// A page set that may be changed: there, not a system page, not locked, not rotating.
BOOL Editable(const CPageSet* pSet) {
  // A null set gives FALSE, which lets the handlers below read pSet behind the && without a test
  // of their own.
  return pSet && !pSet->m_nSystem && !pSet->m_nLock && !pSet->m_nRotate;
}

}  // namespace

void CPageViewWnd::OnUpdateNewPage(CCmdUI* pCmdUI) {
  CPageSet* pSet = GetPageSet();
  // Insert Pages uses this handler too. With 15 pages both commands are still enabled, with 16
  // they are grey.
  pCmdUI->Enable(Editable(pSet) && pSet->m_nPageNo < kMaxPages);
}

void CPageViewWnd::OnUpdateOrganisePages(CCmdUI* pCmdUI) {
  CPageSet* pSet = GetPageSet();
  pCmdUI->Enable(Editable(pSet) && pSet->m_nPageNo != 1);
}

void CPageViewWnd::OnUpdateDeletePage(CCmdUI* pCmdUI) {
  CPageSet* pSet = GetPageSet();
  // One page has to remain, so deleting needs at least two. OnDeletePage tests the count again for
  // a command sent without the menu.
  pCmdUI->Enable(Editable(pSet) && pSet->m_nPageNo >= 2);
}

void CPageViewWnd::OnUpdateRenamePage(CCmdUI* pCmdUI) { pCmdUI->Enable(Editable(GetPageSet())); }

void CPageViewWnd::OnUpdateShowPageTabs(CCmdUI* pCmdUI) {
  CPageSet* pSet = GetPageSet();
  // The tabs can be switched by hand only while there is one page. AfterPagesChanged turns them on
  // when a second page arrives.
  pCmdUI->Enable(Editable(pSet) && pSet->m_nPageNo == 1);
  pCmdUI->SetCheck(pSet && pSet->m_nShowTab ? 1 : 0);
}

void CPageViewWnd::OnUpdateSyncSymbol(CCmdUI* pCmdUI) {
  CPageSet* pSet = GetPageSet();
  pCmdUI->Enable(Editable(pSet));
  pCmdUI->SetCheck(pSet && pSet->m_nSyncSymbol ? 1 : 0);
}

// Rotation itself may be turned off while the pages rotate.
void CPageViewWnd::OnUpdateRotationSettings(CCmdUI* pCmdUI) {
  CPageSet* pSet = GetPageSet();
  pCmdUI->Enable(pSet && !pSet->m_nSystem && !pSet->m_nLock && pSet->m_nPageNo != 1);
}

// ---- the page commands

CPageSplitWnd* CPageViewWnd::MakeSplitWnd(UINT nID) {
  // Returns null when the window cannot be created, and the caller then has to take back its page.
  // On success the caller puts the pointer into m_vecSplit; OnDeletePage destroys the window and
  // deletes the object.
  auto* pSplit = new CPageSplitWnd;
  if (!pSplit->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID)) {
    delete pSplit;
    Log().Write("CPageViewWnd - the split window of a new page cannot be made");
    return nullptr;
  }
  return pSplit;
}

// Call it after the model, m_vecSplit, m_nCurPage and the tab items have been changed. nOldCount
// is the page count from before; the set must exist, as it is not tested here.
void CPageViewWnd::AfterPagesChanged(int nOldCount) {
  CPageSet* pSet = GetPageSet();
  CRect rc;
  GetClientRect(&rc);
  // Only the step from one page to several turns the tabs on: 1 to 2 does, 2 to 3 leaves the
  // setting alone.
  if (nOldCount == 1 && pSet->m_nPageNo > 1) {
    pSet->m_nShowTab = 1;
    LayoutTabStrip(rc.Width(), rc.Height());
  }
  if (m_spTabBar) {
    m_spTabBar->SetCurSel(m_nCurPage, FALSE);
    m_spTabBar->RecalcLayout();
  }
  PostSizeToParent();
  MarkModified(2);
}

void CPageViewWnd::PostSizeToParent() {
  CWnd* pParent = GetParent();
  if (!pParent || !pParent->m_hWnd) return;
  CRect rc;
  pParent->GetClientRect(&rc);
  // Sends the parent the size it already has, so that its size handler runs again. The message is
  // posted, so that happens after the current command has returned.
  pParent->PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
}

void CPageViewWnd::OnNewPage() {
  CzephDoc* pDoc = GetDocument();
  CPageSet* pSet = GetPageSet();
  if (!pDoc || !pSet) return;
  // The new page brings one pane, so the set must have room for one more.
  if (pSet->GetTotalPaneCount() + 1 > kMaxPanes) {
    ShowCommandMessage(35092, MB_OK, kMaxPanes);
    return;
  }
  // The menu disables it; a command sent anyway never makes a 17th page.
  if (pSet->m_nPageNo >= kMaxPages) return;
  // The page goes in behind the current one, and m_vecSplit[nOld] is used below without another
  // test.
  if (m_nCurPage < 0 || m_nCurPage >= (int)m_vecSplit.size()) return;

  CPaneArea area;
  area.SetSinglePane(1000, 1000);
  CPageLayout layout;
  layout.BuildFromArea(area);
  // From here on the set takes the page over. The early returns all stand above, so none of them
  // has to delete it.
  auto* pPage = new CPageLayout(layout);

  SetFrameRotation(FALSE);
  // Works on the page that is current now, so it has to run before m_nCurPage moves. The failure
  // branch below shows the panes again.
  ShowPagePanes(FALSE);

  CString name = CzephDoc::NextUntitledName();
  if (pSet->HasPageNamed(name)) name = CzephDoc::NextUntitledName();
  pPage->SetName(name);

  const int nOld = m_nCurPage;
  const int nOldCount = pSet->m_nPageNo;
  const int nNew = nOld + 1;
  // InsertPage is given the index of the page in front: with page 2 current, the new page becomes
  // 3, which is nNew, the index the failure branch removes.
  pSet->InsertPage(nOld, pPage);
  pPage->ClearInitFlags();
  CPageSplitWnd* pSplit = MakeSplitWnd(nNew);
  if (!pSplit) {
    // The page goes again: the model never holds a page without its window.
    pSet->RemovePage(nNew);
    pSet->m_nPageNo = nOldCount;
    ShowPagePanes(TRUE);
    return;
  }
  // The same index must mean the same page in the set, in m_vecSplit and in the tab bar. An
  // insertion, removal or reordering has to change all three.
  m_vecSplit.insert(m_vecSplit.begin() + nNew, pSplit);
  // The view and the set hold the current index separately; both move before BuildPage is called.
  m_nCurPage = nNew;
  pSet->m_nActive = nNew;
  m_vecSplit[nOld]->ShowWindow(SW_HIDE);
  BuildPage(nNew);
  if (m_spTabBar) m_spTabBar->InsertItem(nNew, name);
  AfterPagesChanged(nOldCount);
}

void CPageViewWnd::OnInsertPages() {
  CzephDoc* pDoc = GetDocument();
  CPageSet* pSet = GetPageSet();
  if (!pDoc || !pSet || pSet->m_nPageNo >= kMaxPages) return;
  // A guard that tests false ends the command. Otherwise it stays in force to the end of the
  // method, over the dialog and the insertion.
  CModalGuard guard(this);
  if (!guard) return;
  auto& hooks = GetCommandHooks();

  CString path;
  {
    // A page or link file of the user's folders; the list changes no file here.
    COpenPageDlg dlg(this, 0);
    dlg.SetListOption(1);
    if (zephDoModal(&dlg) != IDOK) return;
    path = dlg.m_strPath;
  }
  // Clears an error left by an earlier command, so that showError can only report one from here.
  zephResetErrCode();
  auto showError = [&] {
    if (hooks.showLastError)
      hooks.showLastError(this);
    else
      zephShowErrMessage(m_hWnd);
  };
  {
    CFile file;
    CFileException ex;
    // Tells early whether the chosen file can be opened. The inner block closes it again before
    // LoadPageFile opens the same path.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &ex)) {
      _zephSetErrException(&ex);
      _zephSetErrCode(35052, __FILE__, __LINE__);
      showError();
      return;
    }
  }
  CXmlDoc doc;
  BOOL bFromPackage = FALSE;
  CString packageName;
  if (!LoadPageFile(path, doc, &bFromPackage, &packageName)) {
    showError();
    return;
  }
  // A plain file path must lead to a page address; if it does not, the command ends with just a
  // log line. The search starts at index 1, since a scheme needs at least one character in front
  // of "://".
  if (path.Find("://", 1) < 0) {
    path = hooks.fullPath ? hooks.fullPath(path) : path;
    CString url;
    if (!hooks.docOriUrlFromFile || !hooks.docOriUrlFromFile(path, url)) {
      Log().Write("CPageViewWnd::OnInsertPages - no page address in %s", (LPCSTR)path);
      return;
    }
  }
  // Only text read from the resource package skips the checksum.
  CPageSet filePages;
  CXmlAttrSet* pRoot = CXmlAttrSet::Create(doc, FALSE);
  // Create may return null, which counts as not parsed and skips both parsers.
  const BOOL bParsed = pRoot && (bFromPackage ? ParseSystemPageXml(packageName, pRoot, filePages)
                                             : ParsePageXml(pRoot, filePages, FALSE));
  // Released on success and failure alike; filePages holds the result by now.
  if (pRoot) pRoot->Release();
  if (!bParsed) {
    _zephSetErrCode(35054, __FILE__, __LINE__);
    showError();
    return;
  }
  // All panes of the file are counted, also those of pages that the page limit would later keep
  // out.
  if (pSet->GetTotalPaneCount() + filePages.GetTotalPaneCount() > kMaxPanes) {
    ShowCommandMessage(35092, MB_OK, kMaxPanes);
    return;
  }
  // Yes inserts what fits: with 14 pages and a file of 5, the loop below adds the first 2 and
  // stops at 16.
  if (pSet->m_nPageNo + filePages.m_nPageNo > kMaxPages &&
      ShowCommandMessage(35089, MB_YESNO, kMaxPages) != IDYES)
    return;

  const int nOld = m_nCurPage;
  const int nOldCount = pSet->m_nPageNo;
  if (nOld >= 0 && nOld < (int)m_vecSplit.size()) m_vecSplit[nOld]->ShowWindow(SW_HIDE);
  SetFrameRotation(FALSE);
  ShowPagePanes(FALSE);
  const int nFirst = nOld + 1;
  int nInserted = 0;
  for (int h = 0; h < filePages.m_nPageNo && pSet->m_nPageNo < kMaxPages; h++) {
    CPageLayout* pSource = filePages.GetPage(h);
    if (!pSource) break;
    // filePages keeps its own page, so the set gets a copy that lives on after this method.
    auto* pPage = new CPageLayout(*pSource);
    CString name;
    // Tested against the set as it has grown so far, so two pages of the file with the same name
    // also end up with different names.
    MakeUniquePageName(pPage->GetName(), name, pSet);
    pPage->SetName(name);
    CPageSplitWnd* pSplit = MakeSplitWnd(h);
    if (!pSplit) {
      // The page is not in the set yet, so it is deleted here. Pages inserted in earlier rounds
      // stay.
      delete pPage;
      break;
    }
    // The pages keep the order of the file: with page 1 current, three pages go to 2, 3 and 4.
    const int at = nFirst + h;
    pSet->InsertPageAt(at, pPage);
    // The count is raised here for each page, and the loop condition reads it to stop at the
    // limit.
    pSet->m_nPageNo++;
    m_vecSplit.insert(m_vecSplit.begin() + at, pSplit);
    if (m_spTabBar) m_spTabBar->InsertItem(at, name);
    // The first inserted page becomes the current one and is built at once. The others only get
    // their split window here, unbuilt.
    if (h == 0) {
      m_nCurPage = at;
      pSet->m_nActive = at;
      BuildPage(at);
    }
    nInserted++;
  }
  if (nInserted == 0) {
    // Nothing came in: the old page shows again.
    if (nOld >= 0 && nOld < (int)m_vecSplit.size()) m_vecSplit[nOld]->ShowWindow(SW_SHOW);
    ShowPagePanes(TRUE);
    return;
  }
  AfterPagesChanged(nOldCount);
  if (CWnd* pParent = GetParent()) pParent->Invalidate();
}

void CPageViewWnd::OnOrganisePages() {
  CPageSet* pSet = GetPageSet();
  if (!pSet) return;
  CModalGuard guard(this);
  if (!guard) return;
  const int n = pSet->m_nPageNo;
  // The old indexes are used on both the pages and the split windows, so the two lists must have
  // the same length.
  if (n != (int)m_vecSplit.size()) return;
  CStringArray names;
  CUIntArray order;
  for (int i = 0; i < n; i++) {
    CPageLayout* pPage = pSet->GetPage(i);
    names.Add(pPage ? pPage->GetName() : CString());
    // order[i] is the old index of the page that is to stand at place i. It starts as 0, 1, 2 and
    // so on, and the dialog changes it together with the names.
    order.Add(i);
  }
  auto& hooks = GetCommandHooks();
  if (hooks.organisePages) {
    if (hooks.organisePages(this, names, order, m_nCurPage) == IDCANCEL) return;
  } else {
    CNameOrderDlg dlg(names, order, this);
    dlg.SetCurrentIndex(m_nCurPage);
    if (zephDoModal(&dlg, 0, 1, 0) == IDCANCEL) return;
  }
  // The dialog's answer must be the same pages in some order.
  if (names.GetSize() != n || order.GetSize() != n) return;
  std::vector<bool> seen(n, false);
  for (int i = 0; i < n; i++) {
    // For three pages 2, 0, 1 passes, while 0, 0, 1 stops at the second 0. The range test comes
    // first, as seen must not be read outside its size. Without this check a page could be lost or
    // stand in the set twice.
    if (order[i] >= (UINT)n || seen[order[i]]) return;
    seen[order[i]] = true;
  }
  int nNewCur = m_nCurPage;
  // The new order is collected in separate lists, because writing into the old ones would
  // overwrite entries still to be read by their old index.
  std::vector<CPageLayout*> pages(n);
  std::vector<CPageSplitWnd*> splits(n);
  for (int i = 0; i < n; i++) {
    const int old = (int)order[i];
    CPageLayout* pPage = pSet->GetPage(old);
    if (pPage->GetName() != names[i]) pPage->SetName(names[i]);
    if (m_spTabBar) m_spTabBar->SetItemText(names[i], i);
    // The current page stays current at its new place: with order 2, 0, 1 and page 0 current, the
    // new index is 1.
    if (old == m_nCurPage) nNewCur = i;
    pages[i] = pPage;
    splits[i] = m_vecSplit[old];
  }
  // Only pointers change places: no page or window is created or freed, and the count stays the
  // same.
  pSet->m_pages = pages;
  m_vecSplit = splits;
  m_nCurPage = nNewCur;
  pSet->m_nActive = nNewCur;
  if (m_spTabBar) {
    m_spTabBar->SetCurSel(nNewCur, FALSE);
    m_spTabBar->RecalcLayout();
  }
  // The order and the names are saved with the page.
  MarkModified(2);
}

void CPageViewWnd::OnDeletePage() {
  if (ShowCommandMessage(59010, MB_OKCANCEL, -1, 59011) != IDOK) return;
  CPageSet* pSet = GetPageSet();
  if (!pSet || pSet->m_nPageNo <= 1) return;
  const int a = m_nCurPage;
  if (a < 0 || a >= (int)m_vecSplit.size() || !pSet->GetPage(a)) return;
  CPageSplitWnd* pSplit = m_vecSplit[a];
  pSplit->MoveWindow(0, 0, 0, 0);
  pSplit->ShowWindow(SW_HIDE);
  // The window is destroyed while its object still exists; the object is deleted after that and
  // its pointer then leaves the list.
  pSplit->DestroyWindow();
  delete pSplit;
  m_vecSplit.erase(m_vecSplit.begin() + a);
  // The page in front becomes current: deleting page 3 shows page 2, and deleting page 0 shows the
  // page that moves up to 0.
  const int nNew = a > 0 ? a - 1 : 0;
  pSet->RemovePage(a);
  pSet->m_nActive = nNew;
  // Taken from the window list, which has already lost its entry, so the count and the windows
  // agree before the switch.
  pSet->m_nPageNo = (int)m_vecSplit.size();
  // The deleted page's window is gone: nothing to hide first.
  SwitchPage(-1, nNew);
  if (nNew < (int)m_vecSplit.size()) m_vecSplit[nNew]->ShowWindow(SW_SHOW);
  if (m_spTabBar) {
    m_spTabBar->DeleteItem(a);
    m_spTabBar->SetCurSel(nNew, FALSE);
  }
  // One page left: the page tabs go (when they were shown).
  if (pSet->m_nPageNo == 1 && pSet->m_nShowTab) SendMessage(WM_COMMAND, ID_PAGE_SHOWTABS);
  MarkModified(2);
}

void CPageViewWnd::OnRenamePage() {
  CPageSet* pSet = GetPageSet();
  CPageLayout* pPage = pSet ? pSet->GetPage(m_nCurPage) : nullptr;
  if (!pPage) return;
  CModalGuard guard(this);
  if (!guard) return;
  auto& hooks = GetCommandHooks();
  CString name = pPage->GetName();
  if (hooks.renamePage) {
    if (hooks.renamePage(this, name) != IDOK) return;
  } else {
    CTabRenameDlg dlg(name, this, this);
    if (zephDoModal(&dlg) != IDOK) return;
    name = dlg.GetName();
  }
  pPage->SetName(name);
  if (m_spTabBar) {
    m_spTabBar->SetItemText(name, m_nCurPage);
    m_spTabBar->RecalcLayout();
  }
  MarkModified(2);
}

void CPageViewWnd::OnShowPageTabs() {
  CPageSet* pSet = GetPageSet();
  if (!pSet) return;
  // OnDeletePage also sends this command when one page is left and the tabs are shown, so it has
  // to stay a plain toggle.
  pSet->m_nShowTab = pSet->m_nShowTab ? 0 : 1;
  PostSizeToParent();
  MarkModified(2);
}

void CPageViewWnd::OnSyncSymbol() {
  CPageSet* pSet = GetPageSet();
  if (!pSet) return;
  const BOOL bOn = pSet->m_nSyncSymbol != 0;
  // Turning the setting on and turning it off have their own question and caption. The old state
  // is read before and also decides below whether a symbol is passed on.
  if (ShowCommandMessage(bOn ? 59009 : 59007, MB_OKCANCEL, -1, bOn ? 59008 : 59006) != IDOK) return;
  pSet->m_nSyncSymbol = bOn ? 0 : 1;
  MarkModified(2);
  if (bOn) return;
  CPaneWnd* pPane = GetActivePane();
  CString symbol;
  // Right after turning it on, the symbol of the active pane is sent to this view. SendMessage
  // returns only when it has been handled, so the pointer into the local string stays valid for
  // that time.
  if (pPane && pPane->GetCurrentSymbol(&symbol) && !symbol.IsEmpty())
    SendMessage(WM_PANE_SET_SYMBOL, (WPARAM)(LPCSTR)symbol, 0);
}

void CPageViewWnd::OnNextPageCmd() { NextPage(); }

void CPageViewWnd::OnRotationSettings() {
  CPageSet* pSet = GetPageSet();
  if (!pSet) return;
  CModalGuard guard(this);
  if (!guard) return;
  auto& hooks = GetCommandHooks();
  // The hook and the dialog work on copies, so Cancel leaves the page set and the running timer as
  // they are.
  BOOL bRotate = pSet->m_nRotate;
  int nSeconds = pSet->m_nRotateTimer;
  if (hooks.rotation) {
    if (hooks.rotation(this, bRotate, nSeconds) != IDOK) return;
  } else {
    CPageRotateDlg dlg(this, bRotate, nSeconds);
    if (dlg.DoModal() != IDOK) return;
    bRotate = dlg.m_bRotate;
    nSeconds = dlg.m_nPeriod;
  }
  // A period below one second would make the timer spin.
  if (nSeconds < 1) nSeconds = 1;
  pSet->m_nRotate = bRotate ? 1 : 0;
  pSet->m_nRotateTimer = nSeconds;
  // A timer set again under the same id is replaced, not added, so a new period needs no KillTimer
  // first. SetTimer takes milliseconds: 5 seconds become 5000.
  if (bRotate)
    SetTimer(ID_TIMER_PAGE_ROTATE, nSeconds * 1000, NULL);
  else
    KillTimer(ID_TIMER_PAGE_ROTATE);
  MarkModified(2);
}
