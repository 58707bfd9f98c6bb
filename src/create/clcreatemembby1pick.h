// The one-point creator: input mode 1, where one picked or typed point makes one object: a
// node (CP), a column standing on the point (CC with a steel section, and its option P) or a
// vertical line member (truss diagonals, option P of CDI).
#pragma once

#include <string>

#include "platform/db/point3d.h"
#include "src/create/clcreatemembbase.h"

class CCLCreateMembBy1Pick : public CCLCreateMembBase {
 public:
  explicit CCLCreateMembBy1Pick(T_CLCREATE_STATE* pState) : CCLCreateMembBase(pState) {}

  // Nodes, columns and vertical members: CreateFromPoints; TRUE for any other member type.
  int Execute(UINT nCmdID, const std::string& text, void* pTarget) override;
  // No point: the input is prepared (TRUE). One point: the object is made and the input is
  // ready for the next point; the creation's result. More points: 0.
  virtual int CreateFromPoints();
  // The vertical member at the point (global coordinates): up or down by the dialog's height.
  int CreateVerticalMember(const T_POINT3D& point);

 private:
  UINT MembType() const;
  void PrepareInput();
};
