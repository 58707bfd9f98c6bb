// Walls, area members and foundations of the analysis model: the steps of the generation that
// use the wall panels, the slab mesher and the foundation rules.
#pragma once

#include <map>
#include <vector>

#include "platform/db/analysis/analysisbuild.h"
#include "platform/db/analysis/wallpanels.h"

// Walls (202, 216 to 219): one analysis member of the wall's type with its four corners and its
// 201 panels, and a wall-beam member (210, one 211 element per stretch) over each opening; then
// the wall sequence ids of T_PWALL_D over walls and wall-beams in key order.
class CAnalysisWallStep : public IAnalysisBuildStep {
 public:
  bool MakeNodes(CAnalysisBuild& build) override;
  bool MakeMembers(CAnalysisBuild& build) override;

 private:
  // Per wall: its corners (bottom start, bottom end, top start, top end), its panels and the
  // analysis node of each of their points.
  std::map<UINT, std::vector<UINT>> m_corners;
  std::map<UINT, std::vector<UINT>> m_nodeOf;
  std::map<UINT, T_WALLPANELS> m_panels;
};

// Slabs, stairs, mats and the other area members (301, 306, 310, 314, 315, 316): one analysis
// member each under the member's key, its outline's nodes, its plate elements less its openings.
class CAnalysisAreaStep : public IAnalysisBuildStep {
 public:
  // The analysis type of an area member; 0 for a member that is no area member of the model.
  // A concrete stair (306) becomes a slab (301) marked as a stair; a steel stair stays 316.
  static int AnalysisTypeOf(int nMembType);

  bool MakeNodes(CAnalysisBuild& build) override;
  bool MakeMembers(CAnalysisBuild& build) override;
};

// Isolated footings, pile caps and piles.
class CAnalysisFoundationStep : public IAnalysisBuildStep {
 public:
  bool MakeNodes(CAnalysisBuild& build) override;
  bool MakeMembers(CAnalysisBuild& build) override;
};
