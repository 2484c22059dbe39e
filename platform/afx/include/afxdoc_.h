#pragma once
// Document/view: documents, views, templates that make them with their frames,
// the MDI frames, and the printing loop (CPrintInfo). Included by afxwin.h.

class CDocument;
class CView;
class CDocTemplate;
class CMDIFrameWnd;
class CMDIChildWnd;
class CRecentFileList;
class CDocManager;

// Standard command ids.
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_PAGE_SETUP 0xE105
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_FILE16 0xE11F
#define ID_FILE_MRU_FIRST ID_FILE_MRU_FILE1
#define ID_FILE_MRU_LAST ID_FILE_MRU_FILE16
#define ID_WINDOW_NEW 0xE130
#define ID_WINDOW_ARRANGE 0xE131
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
#define ID_APP_EXIT 0xE141
#define AFX_IDM_FIRST_MDICHILD 0xFF00
#define AFX_IDW_MDICLIENT AFX_IDW_PANE_FIRST  // the client sits where a view would
#define AFX_IDS_UNTITLED 0xF000

// Frame style bits kept in CFrameWnd::m_dwStyleFrame-free form: on the window style.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE)

// WM_SIZEPARENT's lParam: the rectangle still free, and the deferred moves.
struct AFX_SIZEPARENTPARAMS {
  HDWP hDWP;
  RECT rect;
  SIZE sizeTotal;
  BOOL bStretch;
};

// What a frame needs to make its view.
struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

// One print job or preview: the pages asked for and the loop's state. The
// page fields live in the print dialog m_pPD, which a view may replace with a
// dialog of its own (new'd; the print information deletes it).
class CPrintDialog;
class CPrintInfo {
 public:
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  void SetMinPage(UINT nMinPage);
  void SetMaxPage(UINT nMaxPage);
  UINT GetMinPage() const;
  UINT GetMaxPage() const;
  // The range chosen (all pages unless the answer named a range).
  UINT GetFromPage() const { return m_nFromPage ? m_nFromPage : GetMinPage(); }
  UINT GetToPage() const { return m_nToPage ? m_nToPage : GetMaxPage(); }
  UINT GetOffsetPage() const { return m_nOffsetPage; }

  CPrintDialog* m_pPD = nullptr;
  BOOL m_bDocObject = FALSE;
  BOOL m_bDirect = FALSE;   // ID_FILE_PRINT_DIRECT: no dialog
  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;  // 1 or 2
  CString m_strPageDesc;
  LPVOID m_lpUserData = nullptr;
  CRect m_rectDraw;  // the printable area of the page, in logical units of the DC
  UINT m_nJobNumber = 0;

  // What DoPreparePrinting chose: the printer DC (owned by the print loop or
  // the preview from then on) and the file it writes, plus the range.
  HDC m_hPrinterDC = NULL;
  CString m_strOutput;
  UINT m_nFromPage = 0, m_nToPage = 0;
  UINT m_nOffsetPage = 0;
};

// The answer the print dialog would give. There is no print dialog on any back
// end yet; a program (or a test) can give the answer ahead, and without one
// DoPreparePrinting fails as a cancelled dialog does.
struct AFX_PRINT_ANSWER {
  BOOL bOK = TRUE;
  CString strOutput;      // the PDF file written by the "PDF" printer
  UINT nFromPage = 0, nToPage = 0;  // 0: all pages
};
void AFXAPI AfxSetPrintAnswer(const AFX_PRINT_ANSWER* pAnswer);  // NULL clears it

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument() = default;
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  // The title becomes the file's name; bAddToMRU adds it to the recent files.
  virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
  void ClearPathName() { m_strPathName.Empty(); }
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  // Views
  virtual POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
  virtual CView* GetNextView(POSITION& rPosition) const { return (CView*)m_viewList.GetNext(rPosition); }
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  // OnUpdate of every view except pSender.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = NULL);
  // Frame titles get ":1", ":2" when the document has more than one frame.
  virtual void UpdateFrameCounts();

  // The life of a document
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
  virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
  // Destroys the document's frames; deletes the document when m_bAutoDelete.
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}
  virtual void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
  // TRUE when the document may close: unmodified, or saved.
  virtual BOOL SaveModified();
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  virtual void PreCloseFrame(CFrameWnd* pFrame) {}
  // Saves under lpszPathName (NULL: the current path). There is no file dialog:
  // without a path it fails.
  virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
  virtual BOOL DoFileSave();
  virtual void OnChangedViewList();
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  BOOL m_bAutoDelete = TRUE;
  BOOL m_bEmbedded = FALSE;

 protected:
  afx_msg void OnFileClose();
  afx_msg void OnFileSave();
  afx_msg void OnFileSaveAs();

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  CPtrList m_viewList;
  BOOL m_bModified = FALSE;

  friend class CDocTemplate;
  friend class CSingleDocTemplate;
  friend class CMultiDocTemplate;
  DECLARE_MESSAGE_MAP()
};

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  CView() = default;
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  virtual BOOL IsSelected(const CObject* pDocItem) const { return FALSE; }

  virtual void OnInitialUpdate();  // OnUpdate(NULL, 0, NULL)
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);
  virtual void OnDraw(CDC* pDC) = 0;

  // Printing
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
  // Asks for the printer and pages (the print answer); makes pInfo's printer DC.
  BOOL DoPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {}
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo) { OnDraw(pDC); }
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {}
  virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, class CPreviewView* pView);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
  virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) {}
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

  // The printing loop behind ID_FILE_PRINT / ID_FILE_PRINT_DIRECT.
  afx_msg void OnFilePrint();
  afx_msg void OnFilePrintPreview();
  // Shows the preview (a CPreviewView of pPreviewViewClass) in place of
  // pPrintView, with the dialog bar nIDResource of the current resource module
  // as its toolbar (0: none). FALSE when it cannot start; nothing is left then.
  BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                      class CPrintPreviewState* pState = NULL);
  BOOL DoPrintPreview(CRuntimeClass* pPreviewViewClass) {
    return DoPrintPreview(0, this, pPreviewViewClass, NULL);
  }

 protected:
  void PostNcDestroy() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnInitialUpdateMsg(WPARAM, LPARAM);

  CDocument* m_pDocument = nullptr;

  friend class CDocument;
  friend class CPreviewView;
  DECLARE_MESSAGE_MAP()
};

// A view whose content is larger than its window, scrolled with the window's
// own scroll bars; OnPrepareDC moves the viewport origin by the scroll position.
class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)

 public:
  static const SIZE sizeDefault;
  CScrollView() = default;

  // sizeTotal, sizePage and sizeLine in logical units of nMapMode (MM_TEXT,
  // MM_LOMETRIC, ...; not MM_ISOTROPIC/MM_ANISOTROPIC).
  void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                      const SIZE& sizeLine = sizeDefault);
  // The view shows the whole content scaled to its window (no scroll bars).
  void SetScaleToFitSize(SIZE sizeTotal);
  CPoint GetScrollPosition() const;  // logical units
  CPoint GetDeviceScrollPosition() const;
  void ScrollToPosition(POINT pt);   // logical units
  CSize GetTotalSize() const { return m_totalLog; }
  void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
  void ResizeParentToFit(BOOL bShrinkOnly = TRUE);
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
  virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
  virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);

 protected:
  void UpdateBars();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

  int m_nMapMode = 0;  // 0 until SetScrollSizes
  CSize m_totalLog, m_totalDev, m_pageDev, m_lineDev;
  BOOL m_bCenter = FALSE;  // content smaller than the window drawn in its middle
  BOOL m_bInsideUpdate = FALSE;
  CPoint m_ptPos;  // device scroll position

  DECLARE_MESSAGE_MAP()
};

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)

 protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
               CRuntimeClass* pViewClass);

 public:
  ~CDocTemplate() override;

  // Parts of the template's "\n"-separated string (resource nIDResource).
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;
  virtual void LoadTemplate();

  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);

  virtual CDocument* CreateNewDocument();
  // A frame of the frame class with a view of the view class on pDoc.
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);
  // NULL: a new document (OnNewDocument); else the file opened (OnOpenDocument).
  virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual void SetDefaultTitle(CDocument* pDocument) = 0;

  UINT GetResourceId() const { return m_nIDResource; }

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;
  BOOL m_bAutoDelete = TRUE;
};

class CSingleDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CSingleDocTemplate)

 public:
  CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                     CRuntimeClass* pViewClass);
  ~CSingleDocTemplate() override;

  POSITION GetFirstDocPosition() const override;
  CDocument* GetNextDoc(POSITION& rPos) const override;
  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  // The one document is reused (after SaveModified) when it exists.
  CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  void SetDefaultTitle(CDocument* pDocument) override;

 protected:
  CDocument* m_pOnlyDoc = nullptr;
};

class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)

 public:
  CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                    CRuntimeClass* pViewClass);
  ~CMultiDocTemplate() override;

  POSITION GetFirstDocPosition() const override { return m_docList.GetHeadPosition(); }
  CDocument* GetNextDoc(POSITION& rPos) const override { return (CDocument*)m_docList.GetNext(rPos); }
  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  // "Doc1", "Doc2", ... from the document name.
  void SetDefaultTitle(CDocument* pDocument) override;

  HMENU m_hMenuShared = NULL;  // the frame's menu while a child of this template is active
  CPtrList m_docList;
  UINT m_nUntitledCount = 0;
};

// The application's templates (CWinApp::AddDocTemplate).
class CDocManager : public CObject {
 public:
  CDocManager() = default;
  ~CDocManager() override;  // deletes the templates

  virtual void AddDocTemplate(CDocTemplate* pTemplate);
  POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const { return (CDocTemplate*)m_templateList.GetNext(pos); }
  int GetDocumentCount();
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);
  // An open document with this path is activated; else the first template opens it.
  virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
  virtual void OnFileNew();

  CPtrList m_templateList;
};

// The most recent files, kept in the profile as "<entry>1".."<entry>N".
class CRecentFileList {
 public:
  CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize, int nMaxDispLen = 0);
  virtual ~CRecentFileList() = default;

  int GetSize() const { return m_nSize; }
  CString& operator[](int nIndex) { return m_arrNames[nIndex]; }
  // The name goes first; an equal one (case-insensitive) moves up.
  virtual void Add(LPCSTR lpszPathName);
  virtual void Remove(int nIndex);
  virtual void ReadList();
  virtual void WriteList();
  // The menu text of entry nIndex ("&1 name"); FALSE for an empty entry.
  virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                              BOOL bAtLeastName = TRUE) const;
  // Fills the menu at the item's place with the entries (ID_FILE_MRU_FILE1...).
  virtual void UpdateMenu(CCmdUI* pCmdUI);

  int m_nSize;
  CStringArray m_arrNames;
  CString m_strSectionName;
  CString m_strEntryFormat;
  UINT m_nStart;
  int m_nMaxDisplayLength;
  CString m_strOriginal;  // the menu text before any file was added
};

// The MDI frame: its client window holds the child frames.
class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)

 public:
  CMDIFrameWnd() = default;

  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
  // Makes the client window; hWindowMenu (a pop-up of the menu bar, or NULL)
  // gets the list of children.
  virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, HMENU hWindowMenu);
  void MDIActivate(CWnd* pWndActivate);
  CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = NULL) const;
  void MDIIconArrange();
  void MDIMaximize(CWnd* pWnd);
  void MDINext();
  void MDIPrev();
  void MDIRestore(CWnd* pWnd);
  void MDICascade();
  void MDITile(int nType = 0);  // MDITILE_VERTICAL 0, MDITILE_HORIZONTAL 1
  CFrameWnd* GetActiveFrame() override;
  HMENU GetWindowMenuPopup(HMENU hMenuBar);
  void RecalcLayout(BOOL bNotify = TRUE) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  // The frame's default procedure: the focus it is given goes on to the client
  // (and from there to the active child), as the system's frame procedure does.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  HWND m_hWndMDIClient = NULL;
  HMENU m_hWindowMenu = NULL;  // where the children are listed

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnWindowNew();
  afx_msg BOOL OnMDIWindowCmd(UINT nID);
  afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()
};

#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001
#define MDITILE_SKIPDISABLED 0x0002

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)

 public:
  CMDIChildWnd() = default;

  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                      DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                      CMDIFrameWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
  BOOL DestroyWindow() override;
  CMDIFrameWnd* GetMDIFrame();
  void MDIDestroy();
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();
  void ActivateFrame(int nCmdShow = -1) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  HMENU m_hMenuShared = NULL;

 protected:
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg LRESULT OnMDIActivateMsg(WPARAM wParam, LPARAM lParam);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()
};
