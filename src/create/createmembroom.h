// FA: floor finishes (rooms, member type 312 with their finish record) over a rectangle or a
// closed polygon of the current story, or on selected members. The finish comes from the
// dialog "CCmdFinishMatl_AssignDlg"; the creator keeps its own creation state, as AL's does.
#pragma once

#include <string>
#include <vector>

#include "platform/db/classfnld.h"
#include "platform/db/lineg.h"
#include "src/create/clcreatemembbase.h"
#include "src/create/clcreatemembmanager.h"
#include "src/create/createmembarea.h"

class CCreateMembRoom : public CCreateMembRegion {
 public:
  static CCreateMembRoom* GetInstance();

  int Execute(UINT /*nCmdID*/, const std::string& /*text*/, void* /*pTarget*/) override { return TRUE; }
  void Reset() override {}

  // One step of FA after SetCommandInput: TRUE goes on, FALSE ends the command.
  BOOL Run();
  // Starts the rectangle input (the first-corner prompt with bPrompt) and prints the current
  // finish; TRUE when its material exists.
  BOOL StartRect(BOOL bPrompt);
  int AssignByRect();
  int AssignByLines(std::vector<T_LINE_G> lines) override;

  const T_FNLD_D& GetFinish() const { return m_finish; }
  int GetInputKind() const { return m_nInputKind; }
  void ResetForTest();

 private:
  CCreateMembRoom();

  int m_nInputKind = -1;
  T_FNLD_D m_finish;
};
