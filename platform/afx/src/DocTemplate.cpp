/*
 * Builds a document together with its frame and view from runtime classes, and keeps account of
 * the documents that are open. A request goes from CWinApp to CDocManager, which picks a template;
 * the template's OpenDocumentFile then makes the document if needed, makes its frame, fills the
 * document and runs the frame's initial update, in that order. The single template holds one
 * document and reuses it, while the multi template makes a new one per call. Document and template
 * point at each other, so whichever is destroyed first clears the other's pointer.
 */
#include "afxwin.h"

#include <cstdio>
#include "AfxDiag.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

namespace {
void Log(LPCSTR what, LPCSTR name) { zafx::diag::kDoc.Error("CDocTemplate: %s %s", what, name ? name : ""); }
}  // namespace

// ---- CDocTemplate ----

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {
  LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

// A string already loaded is kept, so a second call does nothing. While it is empty, GetDocString
// gives an empty part 0 and FALSE for higher indexes.
void CDocTemplate::LoadTemplate() {
  if (m_strDocStrings.IsEmpty()) m_strDocStrings.LoadString(m_nIDResource);
}

// Skips index newlines, then takes the text up to the next newline or the end. With
// "Main\nDoc\n\nX", index 1 starts at 5 and ends at 8, giving "Doc"; index 2 is present but empty,
// so it gives TRUE with an empty string; index 4 runs out of newlines and gives FALSE. Callers
// that need text must therefore test for both.
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const {
  rString.Empty();
  int start = 0;
  for (int i = 0; i < (int)index; i++) {
    int n = m_strDocStrings.Find('\n', start);
    if (n < 0) return FALSE;
    start = n + 1;
  }
  int end = m_strDocStrings.Find('\n', start);
  rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
  return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

// A document that has since been given to another template keeps that newer pointer.
void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  if (pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

namespace {
// An object of the template's class, when it is one of kind; logged and null otherwise.
template <class T>
T* CreateOfKind(CRuntimeClass* pClass, CRuntimeClass* pKind, const char* what) {
  if (!pClass) {
    Log(what, "");
    return nullptr;
  }
  CObject* pObject = pClass->CreateObject();
  // The kind is checked before the cast below, which has no check of its own. Deleting a null
  // pObject does nothing, so both failures share this path.
  if (!pObject || !pObject->IsKindOf(pKind)) {
    Log("cannot create", pClass->m_lpszClassName);
    delete pObject;
    return nullptr;
  }
  return static_cast<T*>(pObject);
}
}  // namespace

CDocument* CDocTemplate::CreateNewDocument() {
  CDocument* pDoc = CreateOfKind<CDocument>(m_pDocClass, RUNTIME_CLASS(CDocument), "no document class");
  if (pDoc) AddDocument(pDoc);
  return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  // Carries the document and view class to the code that LoadFrame runs. It lives on this stack
  // frame, so nothing may keep its address after LoadFrame returns.
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  CFrameWnd* pFrame = CreateOfKind<CFrameWnd>(m_pFrameClass, RUNTIME_CLASS(CFrameWnd), "no frame class");
  if (!pFrame) return nullptr;
  // A failed LoadFrame has deleted the frame already (PostNcDestroy).
  if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, &context)) {
    Log("frame creation failed for", m_pFrameClass->m_lpszClassName);
    return nullptr;
  }
  return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Stops at the first document that refuses. Those before it may already have been saved, and that
// is not undone.
BOOL CDocTemplate::SaveAllModified() {
  POSITION pos = GetFirstDocPosition();
  while (pos) {
    CDocument* pDoc = GetNextDoc(pos);
    if (!pDoc->SaveModified()) return FALSE;
  }
  return TRUE;
}

// Does not ask about unsaved changes; a caller that wants the questions runs SaveAllModified
// first. OnCloseDocument may delete the document, whose destructor calls back into RemoveDocument.
void CDocTemplate::CloseAllDocuments(BOOL) {
  POSITION pos = GetFirstDocPosition();
  while (pos) {
    CDocument* pDoc = GetNextDoc(pos);  // pos moves on before the document goes
    pDoc->OnCloseDocument();
  }
}

// ---- CSingleDocTemplate ----

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

// The document is left alive. Its pointer is cleared because its destructor would otherwise call
// RemoveDocument on a template that is gone.
CSingleDocTemplate::~CSingleDocTemplate() {
  if (m_pOnlyDoc) m_pOnlyDoc->m_pDocTemplate = nullptr;
}

// The position is a mark, not an address: 1 stands for the one document and NULL for the end, so a
// loop over GetNextDoc runs at most once.
POSITION CSingleDocTemplate::GetFirstDocPosition() const { return m_pOnlyDoc ? (POSITION)1 : NULL; }

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
  CDocument* pDoc = rPos == (POSITION)1 ? m_pOnlyDoc : nullptr;
  rPos = NULL;
  return pDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  // Tested first, so that removing some other document does not empty the slot.
  if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

// Tries the template string's docName part, then the AFX_IDS_UNTITLED resource, then a fixed word,
// so the title is not left blank.
void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString title;
  if (!GetDocString(title, docName) || title.IsEmpty()) {
    if (!title.LoadString(AFX_IDS_UNTITLED)) title = "Untitled";
  }
  pDocument->SetTitle(title);
}

// Returns null on refusal or failure. When the existing document was being reused, it and its
// frame stay in place even then; only a pair created by this call is taken down.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* pDocument = m_pOnlyDoc;
  CFrameWnd* pFrame = nullptr;
  BOOL bCreated = FALSE;
  if (pDocument) {
    // The one document is reused: its changes are asked about first.
    if (!pDocument->SaveModified()) return nullptr;
    POSITION pos = pDocument->GetFirstViewPosition();
    if (pos) pFrame = pDocument->GetNextView(pos)->GetParentFrame();
  } else {
    pDocument = CreateNewDocument();
    if (!pDocument) return nullptr;
    bCreated = TRUE;
  }
  if (bCreated) {
    // The document must outlive a frame that fails half way.
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    // With the flag on, losing the last view makes OnChangedViewList close and delete the
    // document. Holding it off leaves the delete below as the only one when the frame fails.
    pDocument->m_bAutoDelete = FALSE;
    pFrame = CreateNewFrame(pDocument, NULL);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (!pFrame) {
      delete pDocument;
      return nullptr;
    }
  }
  if (!lpszPathName) {
    // Set before OnNewDocument, so an override can read the default title or replace it.
    SetDefaultTitle(pDocument);
    if (!pDocument->OnNewDocument()) {
      if (bCreated) pFrame->DestroyWindow();
      return nullptr;
    }
  } else {
    if (!pDocument->OnOpenDocument(lpszPathName)) {
      if (bCreated) pFrame->DestroyWindow();
      return nullptr;
    }
    // Done only after a successful load, so a reused document does not take the name of a file
    // that could not be opened.
    pDocument->SetPathName(lpszPathName);
  }
  CWinApp* pApp = AfxGetApp();
  // Set before the initial update, so code run by that update already finds a main window. One
  // that is already set is kept.
  if (bCreated && pApp && !pApp->m_pMainWnd) pApp->m_pMainWnd = pFrame;
  if (pFrame) InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
  return pDocument;
}

// ---- CMultiDocTemplate ----

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {
  HINSTANCE hInst = AfxGetResourceHandle();
  // Looked up first because a template need not have a menu under its ID. Both calls use the
  // resource module in force when the template is constructed.
  if (::FindResourceA(hInst, MAKEINTRESOURCEA(nIDResource), (LPCSTR)RT_MENU))
    m_hMenuShared = ::LoadMenuA(hInst, MAKEINTRESOURCEA(nIDResource));
}

// Detaches the documents without deleting them, then frees the menu loaded by the constructor.
CMultiDocTemplate::~CMultiDocTemplate() {
  POSITION pos = m_docList.GetHeadPosition();
  while (pos) ((CDocument*)m_docList.GetNext(pos))->m_pDocTemplate = nullptr;
  if (m_hMenuShared) ::DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  POSITION pos = m_docList.Find(pDoc);
  if (pos) m_docList.RemoveAt(pos);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString name;
  if (!GetDocString(name, docName) || name.IsEmpty()) {
    if (!name.LoadString(AFX_IDS_UNTITLED)) name = "Untitled";
  }
  CString title;
  // The counter is raised only after OnNewDocument succeeds, so a failed attempt does not use up a
  // number. With the name "Doc" and a count of 2 the title is "Doc3".
  title.Format("%s%u", (LPCSTR)name, m_nUntitledCount + 1);
  pDocument->SetTitle(title);
}

// Makes a new document and frame on each call, so nothing has to be saved first. A file that is
// already open is caught earlier, in CDocManager::OpenDocumentFile.
CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* pDocument = CreateNewDocument();
  if (!pDocument) return nullptr;
  BOOL bAutoDelete = pDocument->m_bAutoDelete;
  pDocument->m_bAutoDelete = FALSE;
  CFrameWnd* pFrame = CreateNewFrame(pDocument, NULL);
  pDocument->m_bAutoDelete = bAutoDelete;
  if (!pFrame) {
    delete pDocument;
    return nullptr;
  }
  if (!lpszPathName) {
    SetDefaultTitle(pDocument);
    if (!pDocument->OnNewDocument()) {
      pFrame->DestroyWindow();  // takes the document with its last view
      return nullptr;
    }
    m_nUntitledCount++;
  } else {
    if (!pDocument->OnOpenDocument(lpszPathName)) {
      pFrame->DestroyWindow();
      return nullptr;
    }
    pDocument->SetPathName(lpszPathName);
  }
  InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
  return pDocument;
}

// ---- CDocManager ----

CDocManager::~CDocManager() {
  // The manager owns its templates, so they must come from new. GetNext moves pos on before the
  // template is deleted.
  POSITION pos = m_templateList.GetHeadPosition();
  while (pos) delete (CDocTemplate*)m_templateList.GetNext(pos);
  m_templateList.RemoveAll();
}

// Null is ignored, and so is a template already listed: a second entry would be deleted twice by
// the destructor.
void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
  if (pTemplate && !m_templateList.Find(pTemplate)) m_templateList.AddTail(pTemplate);
}

int CDocManager::GetDocumentCount() {
  int n = 0;
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos) {
    CDocTemplate* pTemplate = GetNextDocTemplate(pos);
    POSITION posDoc = pTemplate->GetFirstDocPosition();
    while (posDoc) {
      // Called only to move posDoc on; the document itself is not needed.
      pTemplate->GetNextDoc(posDoc);
      n++;
    }
  }
  return n;
}

BOOL CDocManager::SaveAllModified() {
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos)
    if (!GetNextDocTemplate(pos)->SaveAllModified()) return FALSE;
  return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession) {
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos) GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

// Looks through the open documents of each template before opening anything. Null or empty names
// give null. Paths are compared as text without regard to case, so C:\A.TXT finds a document
// opened as c:\a.txt.
CDocument* CDocManager::OpenDocumentFile(LPCSTR lpszFileName) {
  if (!lpszFileName || !*lpszFileName) return nullptr;
  // A document already open under this path comes to the front instead.
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos) {
    CDocTemplate* pTemplate = GetNextDocTemplate(pos);
    POSITION posDoc = pTemplate->GetFirstDocPosition();
    while (posDoc) {
      CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
      if (pDoc->GetPathName().CompareNoCase(lpszFileName) == 0) {
        POSITION posView = pDoc->GetFirstViewPosition();
        if (posView) {
          CFrameWnd* pFrame = pDoc->GetNextView(posView)->GetParentFrame();
          if (pFrame) pFrame->ActivateFrame();
        }
        return pDoc;
      }
    }
  }
  pos = GetFirstDocTemplatePosition();
  if (!pos) {
    Log("no template to open", lpszFileName);
    return nullptr;
  }
  // The first template registered opens the file, whatever its extension, so the order of
  // AddDocTemplate calls matters.
  return GetNextDocTemplate(pos)->OpenDocumentFile(lpszFileName);
}

void CDocManager::OnFileNew() {
  // With several templates the class library asks which; the first is taken here.
  POSITION pos = GetFirstDocTemplatePosition();
  if (!pos) {
    Log("no template for a new document", "");
    return;
  }
  GetNextDocTemplate(pos)->OpenDocumentFile(NULL);
}

// ---- CWinApp's part ----

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  // The manager is made with the first template, which is why the forwarding functions below allow
  // for there being none.
  if (!m_pDocManager) m_pDocManager = new CDocManager;
  m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const {
  return m_pDocManager ? m_pDocManager->GetFirstDocTemplatePosition() : NULL;
}

// Needs a manager. A loop started with GetFirstDocTemplatePosition keeps to this, since it gets
// NULL when there is none.
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const { return m_pDocManager->GetNextDocTemplate(pos); }

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
  return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::OnFileNew() {
  if (m_pDocManager) m_pDocManager->OnFileNew();
}

// Without a manager there is nothing to save, so the answer is TRUE and the caller may go on.
BOOL CWinApp::SaveAllModified() { return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE; }

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
  if (m_pDocManager) m_pDocManager->CloseAllDocuments(bEndSession);
}
