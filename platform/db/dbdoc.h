// The model document base: owns the databases, the selection, the modeless-dialog registry
// and the result state, reads and writes the model file, and broadcasts update codes to its
// views and to every update connector.
#pragma once

#include <string>

#include "dlgmodelessmgr.h"
#include "mdbctrl.h"
#include "modelfile.h"
#include "platform/base/docview.h"
#include "viewctrl.h"

class CDBDoc : public CDocBase {
 public:
  static const CRuntimeClass classCDBDoc;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCDBDoc; }

  // Mode codes.
  static constexpr int MODE_PRE = 10;   // modelling
  static constexpr int MODE_POST = 20;  // results

  // The current model document: set by a successful new or open, cleared when it goes.
  static CDBDoc* m_pDBDoc;

  CDBDoc();
  ~CDBDoc() override;

  CMDBCtrl* GetMDBCtrl() { return &m_mdb; }
  CViewCtrl* GetViewCtrl() { return &m_viewCtrl; }
  CDlgModelessMgr* GetDlgCtrl() { return &m_dlgCtrl; }
  CPostCtrl* GetPostCtrl() { return &m_postCtrl; }

  int GetMode() const { return m_nMode; }
  // 10 makes the modelling database current, 20 the result database; other codes are refused.
  BOOL SetMode(int nMode);
  BOOL IsPreMode() const { return m_nMode == MODE_PRE ? TRUE : FALSE; }
  BOOL IsPostMode() const { return m_nMode == MODE_POST ? TRUE : FALSE; }

  // TRUE while a command of the library executes.
  BOOL IsExcuted() const { return m_bExcuted ? TRUE : FALSE; }
  void SetExcuted(BOOL bExcuted) { m_bExcuted = bExcuted != FALSE; }

  // Hands the code to the document's views (but the sender), then to every update connector.
  void UpdateAllViews(CView* pSender, long lHint = 0, CObject* pHint = nullptr) override;

  // An empty model: no stories, no records, modelling mode, no undo history.
  BOOL OnNewDocument() override;
  // Reads the whole file first; only a sound file replaces the model. A failure shows the
  // reason with the file's path and leaves the open model, its undo lists and mode as they were.
  BOOL OnOpenDocument(const std::string& path) override;
  // Writes the model file (safely, see CModelFile::Write); a failure shows a message.
  BOOL OnSaveDocument(const std::string& path) override;
  // Empties both databases, the undo lists and the selection; modelling mode, no results.
  void DeleteContents() override;

  // What a save appends after the model (the preview picture and its record). One for the
  // process; empty by default.
  static void SetSaveTrailerHook(CModelFile::TrailerHook fn);
  static const CModelFile::TrailerHook& GetSaveTrailerHook();

  static std::string GetProgramPath();

 private:
  CMDBCtrl m_mdb;
  CViewCtrl m_viewCtrl;
  CDlgModelessMgr m_dlgCtrl;
  CPostCtrl m_postCtrl;
  int m_nMode = MODE_PRE;
  bool m_bExcuted = false;
};

// Replaces the first "%s" of a message text with arg ("%%" gives "%"); used for texts that
// come from the catalogue, which are never handed to printf.
std::string DBFormatMessage(const std::string& text, const std::string& arg);
