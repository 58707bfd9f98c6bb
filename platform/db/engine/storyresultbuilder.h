// The story rows of a linear-static run (resultstory.h): made ready on the UI thread from the
// analysis model and the modelling database (MakePlan: the story nodes, the tops of the members
// that carry each story's shear, the story of every loaded node and element, and the weights and
// masses, which no case changes), then computed per case on the worker from the solver's results
// (Compute). Values in SI units.
//
// - A case's direction is X or Y, whichever horizontal resultant of all its loads is larger in
//   magnitude (X on a tie or with none).
// - Displacements and drifts at the story nodes (CStoryNodes) in that direction; drift 2 at the
//   node nearest the story's mass centre in plan (the middle of its nodes when it has no mass).
// - Shear: the forces along the direction that act on the top ends of the story's columns and
//   braces (frame) and of its wall piers (wall).
// - Loads: nodal and element loads of the case, each counted on the story of its node or member
//   (floor loads reach the members along the slabs' edges, self weight the members themselves).
// - Weights: γ·A·length (node to node) of columns, beams and braces; γ·t·l·h of walls; γ·t·area of
//   slabs (the modelling database's outlines). Masses: (weight + the dead load of each slab's
//   load type) ÷ g, each member and slab a point mass at its own centroid.
#pragma once

#include <Eigen/Core>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/engine/linearmodelbuilder.h"
#include "platform/db/results/resultstory.h"
#include "platform/solver/framesolver.h"

class CLinearRecovery;

struct T_STORY_PLAN {
  static constexpr double kGravity = 9.80665;  // m/s²

  struct T_NODE {
    int nIndex = -1;  // solver node index
    int nLowerIndex = -1;
    UINT nNodeK = 0;
    Eigen::Vector2d plan = Eigen::Vector2d::Zero();  // m
  };
  struct T_STORY {
    UINT nStorK = 0;
    UINT nMdulK = 0;
    std::string strMdul, strStor;
    double dHeight = 0.0;  // m
    std::vector<T_NODE> nodes;
    size_t nCentreNode = 0;  // the node nearest the mass centre
  };
  // The top end of a member that carries a story's shear.
  struct T_TOP {
    size_t nStory = 0;
    size_t nElemIndex = 0;  // solver element index
    bool bJ = true;         // the top is the element's J end
    bool bWall = false;
  };
  std::vector<T_STORY> stories;
  std::vector<T_TOP> tops;
  std::vector<int> storyOfNode;  // per solver node: index into stories, -1 none
  std::vector<int> storyOfElem;  // per solver element
  std::unordered_map<int, int> nodeIndex;  // solver node id → index
  std::unordered_map<int, int> elemIndex;  // solver element id → index
  CClassTSwt::RecordMap weights;
  CClassTSms::RecordMap masses;
};

// The story rows of one case, their set keys left 0.
struct T_STORY_ROWS {
  std::vector<T_PDSP_D> dsp;
  std::vector<T_PDFT_D> dft;
  std::vector<T_PSSFR_D> sfr;
  std::vector<T_TSLD_D> sld;
};

class CStoryResultBuilder {
 public:
  static T_STORY_PLAN MakePlan(const DB_CDataBase& post, const DB_CDataBase& model, const T_LINEAR_MODEL& lm);

  // The rows of the case of that index among the model's cases.
  static void Compute(const T_STORY_PLAN& plan, const CFrameModel& model, const CLinearRecovery& recovery,
                      const T_FRAME_RESULT& result, size_t nCaseIndex, T_STORY_ROWS& rows);
};
