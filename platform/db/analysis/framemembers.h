// Frame members of the analysis model: columns, pedestals, beams, braces, truss members and
// line foundations become analysis members made of frame (or truss) elements, cut at story
// levels, at crossings and at the analysis nodes inside them.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/db/analysis/analysisbuild.h"

struct T_MEMB_D;
struct T_MBTP_D;

// How a modelling member becomes analysis members: one row per modelling type (and, where it
// matters, the value of its member-type record). docs/results.md lists the rows.
struct T_FRAME_TYPE_RULE {
  int nMembType = 0;       // modelling type
  int nMbtpValue = -1;     // the member-type record's value it needs; -1 any
  int nPMembType = 0;      // analysis member type
  int nElemType = 0;       // T_PELEM_D::TYPE_FRAME or TYPE_TRUSS
  bool bColumn = false;    // a vertical point member from its base to its node
  bool bPedestal = false;  // CClassPMemb::IsPedestal
  bool bCrossing = false;  // meets the other beam-family members and line foundations where they cross
  bool bEndsOnly = false;  // connects only at its ends
};

class CAnalysisFrameStep : public IAnalysisBuildStep {
 public:
  // The rule of a member; null for a member that is no frame member.
  static const T_FRAME_TYPE_RULE* FindRule(int nMembType, const T_MBTP_D* pMbtp);

  bool MakeNodes(CAnalysisBuild& build) override;
  bool MakeMembers(CAnalysisBuild& build) override;

 private:
  // The checks of a member's records; false (after Fail) when one is missing.
  bool Check(CAnalysisBuild& build, UINT nKey, const T_MEMB_D& m) const;
  bool MakeColumnNodes(CAnalysisBuild& build, UINT nKey, const T_MEMB_D& m);
  void MakeCrossings(CAnalysisBuild& build, UINT nKey, const T_MEMB_D& m);
  bool MakeMember(CAnalysisBuild& build, UINT nKey, const T_MEMB_D& m, const T_FRAME_TYPE_RULE& rule);
  // The node run of an arc: its ends and segment nodes in order along it, with the arc's centre
  // and sweep.
  bool ArcNodes(CAnalysisBuild& build, const T_MEMB_D& m, std::vector<UINT>& nodes, T_POINT3D& centre,
                double& dSweep) const;

  // A member that meets others where they cross, as the crossing search reads it: its end
  // nodes and their positions.
  struct CrossLine {
    T_POINT3D a, b;
    UINT nI = 0, nJ = 0;
    bool bUsed = false;
  };
  // Reads every such member once, so that the search for one member's crossings looks its
  // candidates up in a vector by key (in a map when the keys lie too far apart).
  void ReadCrossLines(const CAnalysisBuild& build);
  const CrossLine* FindCrossLine(UINT nMembK) const;
  // The candidates of the crossing search in the rectangle of a story: the crossing members
  // that the member table's plan index answers there, from the story's grid below (from the
  // index itself for a story without one); each once, in no order.
  void CrossCandidates(const CAnalysisBuild& build, UINT nStorK, double x0, double y0, double x1, double y1,
                       std::vector<UINT>& keys) const;

  // The crossing members of a story in the cells of the member table's plan index, kept in one
  // array over the cells they cover. A member is listed in every cell it covers with its first
  // cell, so that a search over several cells takes it once, in the first cell both cover.
  struct CrossItem {
    UINT nKey;
    std::int64_t ix0, iy0;
  };
  struct CrossGrid {
    std::int64_t ix0 = 0, iy0 = 0, nx = 0, ny = 0;
    std::vector<UINT> start;  // per cell (x fastest), its first item; one more at the end
    std::vector<CrossItem> items;
    std::vector<UINT> unplaced;  // members the index answers for every rectangle of the story
    bool bIndex = false;         // too many cells: ask the member table's index
  };
  void BuildCrossGrids(const CAnalysisBuild& build);

  std::vector<CrossLine> m_crossLines;
  std::unordered_map<UINT, CrossLine> m_crossLinesFar;
  std::unordered_map<UINT, CrossGrid> m_crossGrids;  // by story
  // Buffers of one member's turn, kept so that they allocate once.
  std::vector<UINT> m_run, m_part, m_cands;
  std::vector<size_t> m_cuts;
  std::vector<std::pair<double, T_POINT3D>> m_crossings;
  std::vector<double> m_levels;                 // story levels and tops, rising
  std::map<UINT, std::vector<UINT>> m_columns;  // column: base, story cuts, top
  std::set<UINT> m_storyCuts;                   // the nodes of story-level cuts
};
