// The records the analysis-model generation copies from the model: static load cases, stiffness
// factors of frame members and walls, elastic links and member groups.
//
// - T_STLD_D → T_PSTLD_D under the same keys (type text, name).
// - T_FRSF_D → T_PFRSF_D on every analysis member of its member; T_WSSF_D → T_PWSSF_D the same.
// - T_ELNK_D → T_PELNK_D under the same key, between the analysis nodes of its two nodes; a link
//   whose node has no analysis node is left out.
// - T_MEMG_D → T_PMEMG_D under the same key: the analysis members of its members in the group's
//   order; a group none of whose members has an analysis member is left out.
//
// The copies know the generated model only through the map from each modelling member to its
// analysis members in order along it, and the analysis node of each model node.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultcopies.h"

class DB_CDataBase;
class CResultWriter;

// Modelling member key → its analysis member keys, in order along it.
using T_PMEMB_PIECES = std::map<UINT, std::vector<UINT>>;

struct T_ANALYSIS_COPIES {
  CClassPStld::RecordMap stlds;
  CClassPFrsf::RecordMap frsfs;
  CClassPWssf::RecordMap wssfs;
  CClassPElnk::RecordMap elnks;
  CClassPMemg::RecordMap memgs;
};

class CAnalysisCopies {
 public:
  // The analysis node of a model node; 0 when it has none.
  using PNodeOfPont = std::function<UINT(UINT)>;

  // Whether Build reads the pieces at all: only when the model has stiffness factors or member
  // groups.
  static bool NeedsPieces(const DB_CDataBase& mdb);
  // Makes the copies from the modelling database (a table it lacks copies nothing). Without
  // fnPNode a model node's analysis node has the node's own key.
  static void Build(const DB_CDataBase& mdb, const T_PMEMB_PIECES& pieces, const PNodeOfPont& fnPNode,
                    T_ANALYSIS_COPIES& out);
  // Writes the copies through an open writer, each table holding exactly its copies. FALSE
  // when the writer refused one.
  static BOOL Write(CResultWriter& w, const T_ANALYSIS_COPIES& copies);
};
