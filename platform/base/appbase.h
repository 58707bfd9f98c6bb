// The framework's application base: new and open keep one model document at a time,
// and views are found or opened by their class.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "docview.h"

class CAppBase : public CWinApp {
 public:
  // A new model: the current model is closed first (asking to save); cancel keeps it.
  void OnFileNew() override;
  // Opens a model file the same way, once CheckDocumentFile accepted it; null when the user
  // cancelled or the file did not open. A refused file leaves the open model as it was.
  CDocument* OpenDocumentFile(const std::string& path) override;
  // Asked before the open model is closed for a file: FALSE when the file cannot be opened
  // (the answer has told the user why). The program checks its model files; this base accepts
  // every file.
  virtual BOOL CheckDocumentFile(const std::string& path);
  // Called once an open that CheckDocumentFile accepted is over, opened or not: what the check
  // kept for it can go.
  virtual void OnCheckedDocumentFileDone() {}
  // Opens a model file the same way as a new model without a file (a restore copy): its
  // title is a new model's, it counts as changed, and the recent-file list does not get it.
  CDocument* OpenDocumentAsNew(const std::string& path);
  // The program is closing (its exit command runs).
  virtual bool IsExiting() const { return false; }
  // The result file the automatic verification compares with; empty when none was given.
  virtual std::string GetAutoVerifyFile() const { return std::string(); }

  // The frame of a view of the given class on the current model document, made when none is
  // open (or always, with bNewFrame); null without a document or a template for the class.
  CFrameWnd* CreateOrActivateFrame(const CRuntimeClass* pViewClass, bool bNewFrame = false);
  // The open view of the class on any document, or null.
  CView* GetView(const CRuntimeClass* pViewClass) const;

  // The template of the model document (the first one registered), and its open document.
  CDocTemplate* GetModelTemplate() const;
  CDocument* GetModelDocument() const;

 private:
  // Closes the open model; FALSE when the user cancelled the save question.
  BOOL CloseModelDocument();
  // The main window paints the new model's windows once they are all made and laid out.
  void HoldMainWindowPaints();
};

// A process-wide service object held by the module manager under its key.
class CDynModule {
 public:
  virtual ~CDynModule() = default;
};

// Keyed modules of the libraries. A module key has 32 characters: five groups of 8, 4, 4, 4 and
// 8 hexadecimal digits joined by underscores.
class CDynModuleMgr {
 public:
  CDynModuleMgr() = default;
  // With bByName any non-empty name is a key (a document's registry, whose modules are named
  // after their classes).
  explicit CDynModuleMgr(bool bByName) : m_bByName(bByName) {}
  CDynModuleMgr(const CDynModuleMgr&) = delete;
  CDynModuleMgr& operator=(const CDynModuleMgr&) = delete;

  void Initialize(int nHashSize) { m_nHashSize = nHashSize; }
  int GetHashSize() const { return m_nHashSize; }
  void SetModule(const std::string& key, void* p) { m_modules[key] = p; }
  void* GetModule(const std::string& key) const {
    auto it = m_modules.find(key);
    return it == m_modules.end() ? nullptr : it->second;
  }

  static bool IsModuleKey(const std::string& key);
  // The module held under the key, or null.
  CDynModule* GetDynModule(const std::string& key) const;
  // The manager owns the module from now on: it is deleted with the manager, or at once when
  // the key is malformed or already taken (FALSE).
  BOOL AddDynModule(const std::string& key, CDynModule* pModule);

 private:
  int m_nHashSize = 0;
  bool m_bByName = false;
  std::map<std::string, void*> m_modules;
  std::map<std::string, std::unique_ptr<CDynModule>> m_owned;
};

// The loader's splash status. The program has no separate loader, so commands are only kept.
class CLoadingStatus {
 public:
  explicit CLoadingStatus(const std::string& programFile);
  static void SendCmdToSplash(const std::string& cmd);
  static const std::string& GetLastCmd();
  static const std::string& GetProgramFile();
};
