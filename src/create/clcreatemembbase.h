// The base of the creators: the objects that turn the answers of a creation command into model
// members. The manager hands every answer to InputText, which stores the point or number it
// carries in the shared creation state; the step function then runs Execute, which creates
// members once enough points are there, and reads the creator's input mode back as the
// command's next step. One instance of each creator lives as long as the process; none owns
// the state.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/geomtypes.h"
#include "src/command/clcreatemembutil.h"
#include "src/create/clcreatemembmanager.h"

class CCLCreateMembBase {
 public:
  explicit CCLCreateMembBase(T_CLCREATE_STATE* pState) : m_pState(pState) {}
  virtual ~CCLCreateMembBase() = default;
  CCLCreateMembBase(const CCLCreateMembBase&) = delete;
  CCLCreateMembBase& operator=(const CCLCreateMembBase&) = delete;

  // Stores the id and the text; mode 3 takes member numbers then a count, mode 35 a spacing,
  // every other mode points (relative, polar and repeated answers from ptCurrent). 0 only when
  // the text was an object-snap keyword (posted; the snapped point comes back as an answer).
  virtual int InputText(UINT nCmdID, const std::string& text);
  // Creates what the points taken so far allow. Non-zero when the step succeeded or needs more
  // input, 0 when nothing was created. pTarget is null from the step functions.
  virtual int Execute(UINT nCmdID, const std::string& text, void* pTarget) = 0;
  // The polyline creator's step; nothing here.
  virtual int StepPolyline() { return 0; }
  // The state's nInputMode: the command's next step.
  virtual int GetInputMode() const { return m_pState->nInputMode; }
  // Id 0, text emptied, then the state's points, segments and option text.
  virtual void Reset();

  // Id and text stored, the state's mode set: for creators driven without the manager.
  void SetCommandInput(UINT nCmdID, const std::string& text, int nInputMode);

  // Geometry of the outline-drawn columns (autocreategeometry.cpp); none keeps state, none
  // writes to the model, and output arrays are appended to.
  // The plan rectangle around P1 and P2 aligned with the outline's rotation (degrees), widened
  // by the margin: four corners, counter-clockwise in the rotated frame.
  static void MakeSearchPolygon(std::vector<T_POINT2D>& polygon, const T_POINT3D& p1, const T_POINT3D& p2,
                                double dAngle, double dMargin);
  // The crossings of the tracing lines with one another (each pair once) that lie in the
  // polygon; the number of points in the output.
  static int CollectTracingIntersections(std::vector<T_POINT2D>& out, const std::vector<UINT>& lines,
                                         const std::vector<T_POINT2D>& polygon);
  // The centres of the chords of the lines that cross the four-corner polygon's outline exactly
  // twice; the number of points in the output, 0 when a line cannot be read.
  static int CollectTracingCrossCentres(std::vector<T_POINT2D>& out, const std::vector<UINT>& lines,
                                        const std::vector<T_POINT2D>& polygon);

  UINT GetCommandID() const { return m_nCmdID; }
  const std::string& GetInputString() const { return m_strInput; }
  T_CLCREATE_STATE* GetState() const { return m_pState; }

 protected:
  UINT m_nCmdID = 0;
  std::string m_strInput;
  T_CLCREATE_STATE* m_pState = nullptr;
  CCLCreateMembUtil m_util;
};
