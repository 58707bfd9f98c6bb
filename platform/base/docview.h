// Documents, views, frames and document templates, without the toolkit.
//
// Views and frames are windows of the UI layer that also derive from CView and CFrameWnd;
// tests derive small fakes from them. Templates make frames through a factory that the UI
// layer installs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cmdtarget.h"

class CDocument;
class CView;
class CFrameWnd;
class CDocTemplate;

class CView : public CWnd {
 public:
  static const CRuntimeClass classCView;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCView; }
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  virtual CFrameWnd* GetParentFrame() const { return m_pFrame; }
  void SetParentFrame(CFrameWnd* pFrame) { m_pFrame = pFrame; }
  // The title of the view's window (graphs, tables and figures are found by it).
  virtual std::string GetWindowTitleName() const { return m_strWindowTitleName; }
  virtual void SetWindowTitleName(const std::string& title) { m_strWindowTitleName = title; }

  virtual void OnInitialUpdate() {}
  virtual void OnUpdate(CView* pSender, long lHint, CObject* pHint);

 private:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
  CFrameWnd* m_pFrame = nullptr;
  std::string m_strWindowTitleName;
};

class CDocument : public CCmdTarget {
 public:
  static const CRuntimeClass classCDocument;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCDocument; }
  CDocument();
  ~CDocument() override;

  const std::string& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(const std::string& path, bool bAddToMRU = true);
  const std::string& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const std::string& title);
  bool IsModified() const { return m_bModified; }
  void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  const std::vector<CView*>& GetViews() const { return m_views; }
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  virtual void UpdateAllViews(CView* pSender, long lHint = 0, CObject* pHint = nullptr);
  // Numbers the frames of the document (1, 2, ... when it has more than one, else 0) and lets
  // each frame update its title.
  void UpdateFrameCounts();

  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(const std::string& path);
  virtual BOOL OnSaveDocument(const std::string& path);
  // Closes every frame of the document, then deletes it when it is auto-deleted.
  virtual void OnCloseDocument();
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  // Asks to save a modified document: TRUE to go on (saved or discarded), FALSE on cancel.
  virtual BOOL SaveModified();
  virtual BOOL DoFileSave();
  // Save As: always asks for the file, in the folder of the document's file.
  virtual BOOL DoSaveAs();
  // File Close: asks to save, then closes.
  void OnFileClose();
  virtual void DeleteContents() {}
  // Routes a command to the document's own map.
  BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

  bool m_bAutoDelete = true;

 private:
  friend class CDocTemplate;
  // The file dialog of saving, started in the folder (empty: the dialog's own choice); the
  // chosen path, empty on cancel.
  std::string AskSavePath(const std::string& folder) const;
  // Saves to the path and names the document after it.
  BOOL SaveAndName(const std::string& path);

  std::string m_strPathName;
  std::string m_strTitle;
  bool m_bModified = false;
  CDocTemplate* m_pDocTemplate = nullptr;
  std::vector<CView*> m_views;
};

// The framework's document base: the document's "after open" message.
class CDocBase : public CDocument {
 public:
  static const CRuntimeClass classCDocBase;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCDocBase; }
  static UINT WM_AFTER_OPEN_DOCUMENT;
};

class CFrameWnd : public CWnd {
 public:
  static const CRuntimeClass classCFrameWnd;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCFrameWnd; }

  virtual CView* GetActiveView() const { return m_pActiveView; }
  virtual void SetActiveView(CView* pView) { m_pActiveView = pView; }
  virtual CDocument* GetActiveDocument() const;
  virtual CFrameWnd* GetActiveFrame() { return this; }

  // Window operations that the UI implements; the defaults only keep the state.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwStyle, CFrameWnd* pParent);
  virtual void ShowWindow(int nCmdShow) { m_nShowCmd = nCmdShow; }
  // How the window was last asked to show (SW_*), -1 before.
  int GetShowCmd() const { return m_nShowCmd; }
  virtual void UpdateWindow() {}
  virtual void ActivateFrame(int nCmdShow = -1);
  virtual BOOL DestroyWindow();
  virtual void DragAcceptFiles(BOOL bAccept = TRUE) { m_bAcceptFiles = bAccept; }
  virtual bool IsWindowAlive() const { return m_bAlive; }
  virtual void SetWindowText(const std::string& text) { m_strWindowText = text; }
  virtual std::string GetWindowText() const { return m_strWindowText; }
  // Whether the window takes input (a print job disables the main window while it runs).
  virtual void EnableWindow(BOOL bEnable) { m_bEnabled = bEnable != FALSE; }
  BOOL IsWindowEnabled() const { return m_bEnabled ? TRUE : FALSE; }
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  // Builds the frame's caption; the number of the frame among its document's frames is m_nWindow.
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  // WM_CLOSE goes to OnClose.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The close button: the document may refuse (save question); the last frame of a document
  // closes the document, any other frame only itself.
  virtual void OnClose();
  // The frame's help handling: works out the help context and hands it to WinHelp.
  virtual void OnHelp();
  virtual void WinHelp(DWORD dwData, UINT nCmd);

  // Commands go to the active view, its document, this frame, then the application.
  BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

  std::string m_strTitle;
  int m_nShowCmd = -1;
  int m_nWindow = 0;
  BOOL m_bAcceptFiles = FALSE;

 protected:
  // The active view, its document and this frame's own map.
  BOOL RouteToViewAndSelf(UINT nID, int nCode, CCmdUI* pCmdUI);

  bool m_bAlive = false;
  bool m_bEnabled = true;
  std::string m_strWindowText;

 private:
  CView* m_pActiveView = nullptr;
};

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
 public:
  static const CRuntimeClass classCMDIFrameWnd;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCMDIFrameWnd; }
  ~CMDIFrameWnd() override;

  virtual CMDIChildWnd* MDIGetActive() const { return m_pActiveChild; }
  virtual void MDIActivate(CMDIChildWnd* pChild);
  const std::vector<CMDIChildWnd*>& GetChildren() const { return m_children; }
  void AddChild(CMDIChildWnd* p);
  void RemoveChild(CMDIChildWnd* p);

  CView* GetActiveView() const override;
  CFrameWnd* GetActiveFrame() override;
  BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

 private:
  std::vector<CMDIChildWnd*> m_children;
  CMDIChildWnd* m_pActiveChild = nullptr;
};

class CMDIChildWnd : public CFrameWnd {
 public:
  static const CRuntimeClass classCMDIChildWnd;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCMDIChildWnd; }
  ~CMDIChildWnd() override;
  CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
  void SetMDIFrame(CMDIFrameWnd* p);
  void ActivateFrame(int nCmdShow = -1) override;
  // The main frame's caption names the document as soon as its frame is ready.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) override;
  // The frame became the active child of its main frame.
  virtual void OnChildActivate() {}
  // Maximised in the main frame's client area; the program's child frames are tabs, always so.
  virtual bool IsZoomed() const { return true; }
  // Inside a main frame the application comes after the main frame, so only the view, the
  // document and this frame are asked here.
  BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

 private:
  CMDIFrameWnd* m_pMDIFrame = nullptr;
};

// Makes the frame and the view of a template for a document. The UI layer installs one;
// it returns null when it cannot make them.
using FrameFactory = std::function<CFrameWnd*(CDocTemplate* pTemplate, CDocument* pDoc)>;

// A menu handle: resources are numbered; 0 is no menu.
using HMENU = UINT;

class CDocTemplate : public CCmdTarget {
 public:
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative, yesAlreadyOpen };

  CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
               const CRuntimeClass* pViewClass);
  ~CDocTemplate() override;

  UINT GetResourceId() const { return m_nIDResource; }
  const CRuntimeClass* GetDocClass() const { return m_pDocClass; }
  const CRuntimeClass* GetFrameClass() const { return m_pFrameClass; }
  const CRuntimeClass* GetViewClass() const { return m_pViewClass; }
  bool GetDocString(std::string& out, DocStringIndex index) const;
  void SetDocString(const std::string& s) { m_strDocStrings = s; }

  const std::vector<CDocument*>& GetDocuments() const { return m_docs; }
  void AddDocument(CDocument* pDoc);
  void RemoveDocument(CDocument* pDoc);

  virtual Confidence MatchDocType(const std::string& path, CDocument*& rpDocMatch) const;
  virtual CDocument* CreateNewDocument();
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc);
  // Opens a document: a new one without a path, else the file; null on failure. With bAsNew
  // the file's content becomes a new document: no path, the new document's title, changed, and
  // nothing added to the recent-file list.
  virtual CDocument* OpenDocumentFile(const std::string* pPath, BOOL bMakeVisible = TRUE, bool bAsNew = false);

  // Menu shared by the model templates; see the derived template classes of the program.
  HMENU m_hMenuShared = 0;

  static void SetFrameFactory(FrameFactory fn);
  // Loads the resource's menu: the only resource menus are those the program registers here.
  static void SetResourceMenu(UINT nIDResource, HMENU hMenu);
  static HMENU LoadResourceMenu(UINT nIDResource);

 protected:
  UINT m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  std::string m_strDocStrings;
  std::vector<CDocument*> m_docs;
};

using CMultiDocTemplate = CDocTemplate;

// The command line as the class library parses it.
class CCommandLineInfo {
 public:
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };
  virtual ~CCommandLineInfo() = default;
  // Called for every argument; a switch comes without its leading '/' or '-'.
  virtual void ParseParam(const std::string& param, BOOL bFlag, BOOL bLast);
  // Whether a whole argument is a switch. The library's rule: it begins with '-' or '/', and an
  // argument with a second '/' or naming an existing file is a path. A program with switches of
  // its own names them here.
  virtual bool IsSwitch(const std::string& arg) const;

  int m_nShellCommand = FileNew;
  std::string m_strFileName;
  bool m_bShowSplash = true;

 protected:
  void ParseParamNotFlag(const std::string& param);
  void ParseLast(BOOL bLast);
};

// The application: templates, main window, new and open, the profile and recent files.
class CWinApp : public CCmdTarget {
 public:
  CWinApp();
  ~CWinApp() override;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }
  virtual BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void AddDocTemplate(CDocTemplate* pTemplate);
  const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return m_templates; }
  void DeleteDocTemplates();

  CFrameWnd* m_pMainWnd = nullptr;
  // The arguments the program was started with, without the program name.
  std::vector<std::string> m_args;
  std::string m_pszAppName;
  std::string m_pszRegistryKey;
  int m_nCmdShow = SW_SHOWNORMAL;

  void SetRegistryKey(const std::string& key) { m_pszRegistryKey = key; }
  // "Software\<key>\<app>"
  std::string GetAppRegistryKey() const;
  void LoadStdProfileSettings(UINT nMaxMRU);
  const std::vector<std::string>& GetRecentFiles() const { return m_recent; }
  virtual void AddToRecentFileList(const std::string& path);
  // Takes the entry at the index off the recent-file list (the profile too); later ones move up.
  void RemoveFromRecentFileList(size_t nIndex);

  // Splits argv into switches (as the info's IsSwitch tells) and plain arguments and hands each
  // to the info.
  void ParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& args);
  virtual BOOL ProcessShellCommand(CCommandLineInfo& info);

  virtual void OnFileNew();
  virtual CDocument* OpenDocumentFile(const std::string& path);
  // Closes every open document of every template (asking to save); FALSE when the user cancels.
  virtual BOOL SaveAllModified();
  void CloseAllDocuments();

 protected:
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  std::vector<std::string> m_recent;
  UINT m_nMaxMRU = 0;

 private:
  // Writes the list to the profile, "File1" to "File<max>" (empty past its end).
  void WriteRecentFileList() const;
};

CWinApp* AfxGetApp();
CFrameWnd* AfxGetMainWnd();
