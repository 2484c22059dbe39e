/*
 * Keeps a document's views, title and path, and loads, saves and closes it. File commands pass
 * through DoFileSave and DoSave to OnSaveDocument, which runs Serialize over an archive, as
 * OnOpenDocument does for loading. The document's life hangs on its view list: when the last view
 * leaves while m_bAutoDelete is set, OnCloseDocument deletes the object. Code that removes views
 * or closes the document must therefore not touch it afterwards.
 */
#include "afxwin.h"

#include <cstdio>

#include "zwin/Utf8.h"
#include "AfxDiag.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace {
void Log(LPCSTR what, LPCSTR path) {
  zafx::diag::kDoc.Error("CDocument: %s %s", what, zwin::ToUtf8(path ? path : "").c_str());
}
}  // namespace

CDocument::~CDocument() {
  // A document going away takes its views' pointers with it.
  POSITION pos = GetFirstViewPosition();
  while (pos) GetNextView(pos)->m_pDocument = nullptr;
  m_viewList.RemoveAll();
  // Takes the document off its template's books. A template destroyed earlier has already set this
  // pointer to null.
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : "";
  UpdateFrameCounts();
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
  m_strPathName = lpszPathName ? lpszPathName : "";
  // The title is the file's name with its extension, as the shell shows it.
  CString name = m_strPathName;
  // Ends as the index of the last separator: for "C:\dir\a.txt" it is 6, and Mid(7) gives "a.txt".
  // With no separator it stays -1 and the whole name is used.
  int cut = -1;
  for (int i = 0; i < name.GetLength(); i++) {
    // The second byte of a double-byte character can have the same value as a backslash, so the
    // loop steps over it after a lead byte.
    unsigned char c = (unsigned char)name[i];
    if (c == '\\' || c == '/' || c == ':') cut = i;
    else if (IsDBCSLeadByte(c) && i + 1 < name.GetLength()) i++;
  }
  SetTitle(name.Mid(cut + 1));
  if (bAddToMRU && !m_strPathName.IsEmpty()) {
    CWinApp* pApp = AfxGetApp();
    if (pApp) pApp->AddToRecentFileList(m_strPathName);
  }
}

void CDocument::AddView(CView* pView) {
  if (!pView || pView->m_pDocument == this) return;
  // A view belongs to one document at a time. Leaving the old one may close and delete that
  // document if this was its last view.
  if (pView->m_pDocument) pView->m_pDocument->RemoveView(pView);
  m_viewList.AddTail(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
  if (!pView || pView->m_pDocument != this) return;
  POSITION pos = m_viewList.Find(pView);
  if (pos) m_viewList.RemoveAt(pos);
  pView->m_pDocument = nullptr;
  // May delete this document, so it has to be the last statement.
  OnChangedViewList();
}

void CDocument::OnChangedViewList() {
  // The last view gone: the document goes too.
  if (m_viewList.IsEmpty() && m_bAutoDelete) {
    // The object may be gone after this call, hence the return before UpdateFrameCounts.
    OnCloseDocument();
    return;
  }
  UpdateFrameCounts();
}

// The sender is skipped because it made the change itself; with a null sender each view is
// updated.
void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  POSITION pos = GetFirstViewPosition();
  while (pos) {
    CView* pView = GetNextView(pos);
    if (pView != pSender) pView->OnUpdate(pSender, lHint, pHint);
  }
}

// Counts frames, not views, and only through visible views: two views in one frame count once. Two
// frames get the numbers 1 and 2, while a single frame gets 0.
void CDocument::UpdateFrameCounts() {
  // Number the frames showing this document when there is more than one.
  CPtrList frames;
  POSITION pos = GetFirstViewPosition();
  while (pos) {
    CView* pView = GetNextView(pos);
    if (!pView->m_hWnd || !pView->IsWindowVisible()) continue;
    CFrameWnd* pFrame = pView->GetParentFrame();
    if (pFrame && !frames.Find(pFrame)) frames.AddTail(pFrame);
  }
  int nFrames = (int)frames.GetCount();
  int n = 1;
  for (pos = frames.GetHeadPosition(); pos;) {
    CFrameWnd* pFrame = (CFrameWnd*)frames.GetNext(pos);
    pFrame->m_nWindow = nFrames > 1 ? n++ : 0;
    pFrame->OnUpdateFrameTitle(TRUE);
  }
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName) {
  CFile file;
  CFileException fe;
  // Opened before DeleteContents, so a file that cannot be opened leaves the present contents as
  // they were.
  if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
    ReportSaveLoadException(lpszPathName, &fe, FALSE, 0);
    return FALSE;
  }
  DeleteContents();
  SetModifiedFlag(TRUE);  // dirty while loading: a failure leaves it so
  BOOL bOk = TRUE;
  try {
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    Serialize(ar);
    // Closed explicitly so that an error on closing is thrown inside the try block and reported
    // like any other.
    ar.Close();
  } catch (CException* e) {
    ReportSaveLoadException(lpszPathName, e, FALSE, 0);
    e->Delete();
    // Drops whatever part Serialize had read before it failed.
    DeleteContents();
    bOk = FALSE;
  }
  file.Close();
  if (bOk) SetModifiedFlag(FALSE);
  return bOk;
}

BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName) {
  CFile file;
  CFileException fe;
  if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe)) {
    ReportSaveLoadException(lpszPathName, &fe, TRUE, 0);
    return FALSE;
  }
  BOOL bOk = TRUE;
  try {
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    Serialize(ar);
    ar.Close();
    // Closing is part of the save: an error here also reaches the handler and counts as a failure.
    file.Close();
  } catch (CException* e) {
    ReportSaveLoadException(lpszPathName, e, TRUE, 0);
    e->Delete();
    // Abort closes the file without throwing, and the delete below needs it closed, since it was
    // opened without sharing.
    file.Abort();
    // A half-written file is no document.
    ::DeleteFileA(lpszPathName);
    bOk = FALSE;
  }
  if (bOk) SetModifiedFlag(FALSE);
  return bOk;
}

void CDocument::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT) {
  char text[512] = "";
  if (e) e->GetErrorMessage(text, sizeof(text));
  zafx::diag::kDoc.Error("CDocument: %s %s failed: %s", bSaving ? "saving" : "opening",
                         zwin::ToUtf8(lpszPathName ? lpszPathName : "").c_str(), zwin::ToUtf8(text).c_str());
}

void CDocument::OnCloseDocument() {
  // Frames go first; the auto-delete is held so that losing the last view does
  // not delete the document under us.
  BOOL bAutoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;
  while (!m_viewList.IsEmpty()) {
    // The head is read afresh on each round, because destroying one frame may take several views
    // off the list.
    CView* pView = (CView*)m_viewList.GetHead();
    CFrameWnd* pFrame = pView->GetParentFrame();
    if (pFrame) {
      PreCloseFrame(pFrame);
      pFrame->DestroyWindow();
    } else {
      pView->DestroyWindow();
    }
    // A view outside the window tree stays listed: take it off ourselves.
    if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView) RemoveView(pView);
  }
  // Restored only after the loop, where RemoveView would otherwise have started a second close
  // from OnChangedViewList.
  m_bAutoDelete = bAutoDelete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

// TRUE means the caller may go on, not that anything was saved: No also gives TRUE. Yes followed
// by a failed save gives FALSE, so the changes are not lost by closing.
BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString prompt = "Save changes to " + (m_strPathName.IsEmpty() ? m_strTitle : m_strPathName) + "?";
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return DoFileSave();
    case IDNO:
      return TRUE;
    default:
      // Cancelled, or no box could be shown: the changes are kept and the close refused.
      return FALSE;
  }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg) {
  // Another frame still shows the document: this one may go freely.
  POSITION pos = GetFirstViewPosition();
  while (pos) {
    CView* pView = GetNextView(pos);
    CFrameWnd* pFrame = pView->GetParentFrame();
    if (pFrame && pFrame != pFrameArg) return TRUE;
  }
  return SaveModified();
}

BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
  // A copy is needed because DoFileSave passes m_strPathName itself, and SetPathName below assigns
  // to that member.
  CString path = lpszPathName ? lpszPathName : "";
  if (path.IsEmpty()) {
    // Save As would ask for a name; there is no file dialog to ask with.
    Log("no file name to save", m_strTitle);
    return FALSE;
  }
  if (!OnSaveDocument(path)) return FALSE;
  // With bReplace FALSE the file is written but the document keeps its old path and title.
  if (bReplace) SetPathName(path);
  return TRUE;
}

BOOL CDocument::DoFileSave() {
  DWORD attrs = m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesA(m_strPathName);
  // INVALID_FILE_ATTRIBUTES has all bits set, the read-only bit included, so it must be ruled out
  // first. It stands here for no path or a file not yet made, and both go on to the normal save.
  if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY)) {
    Log("read-only file", m_strPathName);
    return DoSave(NULL);
  }
  return DoSave(m_strPathName);
}

void CDocument::OnFileClose() {
  if (!SaveModified()) return;
  OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave(NULL); }

// The document's own handlers come first and the template is asked only about what they leave.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
