// The window of the tracing-line strip (CMainTracingMoveDlg): "수직위치", the level types, the
// offset edit with its unit and OK in one caption-less row. The offset and its unit are enabled
// exactly for the level type with an offset; OK (or Enter in the edit) answers the selection and
// the offset, and does nothing while no story uses the line.
#pragma once

#include <wx/button.h>
#include <wx/choice.h>

#include <map>
#include <string>

#include "platform/base/modal.h"
#include "platform/ui/dlgmove.h"
#include "platform/ui/editunit.h"

class CTracingMoveWnd : public MDlgMove {
 public:
  CTracingMoveWnd(wxWindow* parent, const ModalRequest& req);

  const std::map<std::string, std::string>& GetValues() const { return m_values; }
  wxChoice* GetLevelTypeCtrl() const { return m_pType; }
  CEditUnit* GetOffsetCtrl() const { return m_pOffset; }
  CTextUnit* GetUnitCtrl() const { return m_pUnit; }
  // The window that is up, or null (for tests).
  static CTracingMoveWnd* GetShown();

 protected:
  LRESULT OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnLevelTypeChanged();
  void OnOK();

  wxChoice* m_pType = nullptr;
  CEditUnit* m_pOffset = nullptr;
  CTextUnit* m_pUnit = nullptr;
  bool m_bCanWrite = false;
  std::map<std::string, std::string> m_values;
};

void RegisterTracingMoveWindow();
