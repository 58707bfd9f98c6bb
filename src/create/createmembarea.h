// AL: area loads over a rectangle or a closed polygon of the current story, or on selected
// members. The load comes from the dialog "CCmdAreaLoad_AssignDlg"; the region is drawn here
// and handed with the load to the geometry service.
//
// The creator keeps its own creation state (not the manager's); polygons run through a
// polyline creator over that state, with the manager's option handling and prompts. Only the
// polyline fields (mode, points, current point, segments, option text) are exchanged with the
// manager's state, so the user's creation settings (thickness and the like) stay as they are.
#pragma once

#include <string>
#include <vector>

#include "platform/db/lineg.h"
#include "src/create/arealoaddlg.h"
#include "src/create/clcreatemembbase.h"
#include "src/create/clcreatemembmanager.h"

// The common ground of the region creators (AL, FA): their own creation state, registered at
// construction as the assigner of closed outlines of their member type, the members picked, the
// step count and the two steps of the rectangle input.
class CCreateMembRegion : public CCLCreateMembBase {
 public:
  virtual int AssignByLines(std::vector<T_LINE_G> lines) = 0;

 protected:
  explicit CCreateMembRegion(UINT nMembType);
  // The creation state, the members and the step count as at the program's start.
  void ResetRegionForTest();
  // The rectangle's first point: polyline tools reset, no base point, no picks, point input.
  void BeginRectInput();
  // The rectangle's diagonal corner from the first point; the step count goes to 2.
  void AskDiagonalCorner();

  std::vector<UINT> m_aMembs;
  int m_nStepCount = 0;

 private:
  T_CLCREATE_STATE m_ownState;
};

class CCreateMembArea : public CCreateMembRegion {
 public:
  static CCreateMembArea* GetInstance();

  int Execute(UINT /*nCmdID*/, const std::string& /*text*/, void* /*pTarget*/) override { return TRUE; }
  void Reset() override {}

  // One step of AL after SetCommandInput: TRUE goes on, FALSE ends the command.
  BOOL Run();
  int AssignByRect();
  int AssignByLines(std::vector<T_LINE_G> lines) override;

  AreaDataD& GetData() { return m_data; }
  int GetStepCount() const { return m_nStepCount; }
  // Back to the state of the program's start (tests).
  void ResetForTest();

  // The polyline fields of one creation state copied onto another; the settings stay.
  static void CopyPolylineFields(const T_CLCREATE_STATE& from, T_CLCREATE_STATE& to);
  // Lines whose ends coincide within the merge tolerance are dropped, last to first.
  static void DropZeroLines(std::vector<T_LINE_G>& lines);
  // Whether the answer is the command's own keyword.
  static bool IsOwnKeyword(const std::string& text, const char* keyword);

 private:
  CCreateMembArea();
  void StartRect();
  BOOL RunPolygon(const std::string& text);

  int m_nDialogValue = -1;
  AreaDataD m_data;
};

// The polygon step shared by AL and FA: the creator's polyline fields go to the manager's
// state, the manager applies the answer's options (or, at the first step, polyline mode 4
// with an empty outline), builds and shows the prompt, and a polyline creator over the
// creator's state takes the answer. The step count goes up.
void RunPolygonStep(T_CLCREATE_STATE& own, int& nStepCount, UINT nCmdID,
                    std::string text);
