// The member-list writer as the design-result pages use it: the sheets of one member kind (its
// stem, "RC_Beam", "Crane_Girder" ...) as picture files in sheet order, and the sheets of one
// truss group. CReportSheetListsDwgObj answers from the report's member-list writer; tests put a
// recording one in its place.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class IReportSheetLists {
 public:
  virtual ~IReportSheetLists() = default;
  // The sheets of the stem appended to files; FALSE for a stem that is not known or a list that
  // failed.
  virtual BOOL MakeDwgList(const std::string& stem, std::vector<std::string>& files, const std::string& folder) = 0;
  virtual BOOL MakeDwgList_Truss_List(std::vector<std::string>& files, const std::string& folder, UINT nTrussGroup,
                                      int nDivision) = 0;
};
