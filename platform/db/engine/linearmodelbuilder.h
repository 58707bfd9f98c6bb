// The linear-static input of the analysis model: the analysis model of the result database as a
// frame model of the solver in SI units (N, m, Pa, rad), and one load case per static load case
// with the loads of the modelling database. Also the analysis loads in the layout of the result
// database's load tables (PCNLD, PBMLD, PWLLD, PSDSP, PPRES) and the warning lines of what the solver
// model takes otherwise than given. Nothing is written to a table here.
//
// - Frame elements (101) and trusses (102) become solver elements under their own keys; a
//   curved element becomes straight pieces of at most kMaxSweepDegrees of sweep each, between
//   inner nodes of the solver model. Sections (CSectionProperties) are scaled by the member's
//   stiffness factors (axial: A; bending: Iy, Iz; torsion: J); frames have no shear
//   deformation. Local z comes from CGeomCtrl::CalcFrameLocalVector with the element's beta;
//   offsets are the rigid ends, releases the flags of T_PFRLS_D ('1' released; a component with
//   a partial-fixity value is released fully, with one warning line per member).
// - A wall is a row of wide columns: each run of full-height panels between openings and ends
//   is a pier, one frame element from the middle of its bottom edge to the middle of its top
//   edge (A = l·t, I in the wall's plane t·l³/12, across it l·t³/12, J = l·t³/3, shear areas
//   5/6·l·t, scaled by the wall's stiffness factors: axial A, shear the shear areas, bending the
//   two I), joined to every analysis node on those edges by rigid arms: frame elements of the
//   pier's section kArmStiffness times over, without shear deformation. Wall-beams, panels
//   below openings and plates add no stiffness; nodes that no element, pier or link uses are
//   left out.
// - Supports restrain their '1' components and put ground springs on the '0' ones; a one-way
//   support is taken as two-way (a warning line). Elastic links become springs in the link's
//   axes (rigid ones rigid links, the J node following the I node); a tension- or
//   compression-only link is taken as two-way (a warning line).
// - Loads per case: point loads on nodes, column loads at the column's top node, beam and free
//   line loads on the elements under them (a trapezoid split at element ends), wall loads on the
//   top-edge nodes of the wall by the lever rule, self weight (γ·A per metre on every frame
//   element and pier; a truss's, a wall-beam's and a lower panel's weight shared out over its
//   corners), specified displacements of restrained components.
// - Floor loads per case (CFloorLoadDistributor): on each slab (301, 306, 314 to 316) its self
//   weight (thickness × unit weight × the case's −Z self-weight factor), its slab load type
//   (dead to the first dead case, live to the first live case), the finishes of the rooms (312)
//   of its story, the area loads (313, in the case their number names) and the Z pressures over
//   it, less the openings (302) of its story whose centre lies inside it, go down onto the frame
//   elements and wall top edges along its edges as slab loads (load kind 9); a loaded slab with
//   none fails the build. Each plate element of the slab lists the pressure over it (the
//   sources' loads over its area shared out by area) as a PPRES record that the solver does not
//   take: the slab's plates carry no load of their own. With snow loads considered, the snow
//   wizard's slabs carry its snow load in the balanced snow case.
//
// Solver ids: an analysis node's id is its key, an element's its key, a case's its key; inner
// nodes and the pieces, piers and arms take ids above the largest key of their kind.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/db/results/resultloads.h"
#include "platform/solver/framemodel.h"

class DB_CDataBase;

// What a solver element stands for.
struct T_LINEAR_ELEM_REF {
  enum ERole { ELEMENT, PIECE, PIER, ARM };
  ERole role = ELEMENT;
  UINT nPElemK = 0;  // the analysis element (a piece's curved element; a pier's first panel)
  UINT nPMembK = 0;  // its analysis member (a pier's or an arm's wall)
  bool operator==(const T_LINEAR_ELEM_REF&) const = default;
};

// The analysis loads of every case, as the result database's load tables hold them: each record
// names its case and the kind of load it came from; values in the database's current units, as
// the loads were given; distances along the element from its first node. Self weight has no
// record.
struct T_LINEAR_ANALYSIS_LOADS {
  CClassPCnld::RecordMap cnld;
  CClassPBmld::RecordMap bmld;
  CClassPWlld::RecordMap wlld;
  CClassPSdsp::RecordMap sdsp;
  CClassPPres::RecordMap ppres;  // a slab's floor loads on its plate elements, for showing only
};

struct T_LINEAR_MODEL {
  CFrameModel model;
  std::map<int, UINT> nodeKeys;               // solver node id → analysis node; inner nodes absent
  std::map<int, T_LINEAR_ELEM_REF> elemRefs;  // every solver element
  T_LINEAR_ANALYSIS_LOADS loads;
  std::vector<std::string> warnings;  // one line each, without a prefix
  std::string strFailure;             // why the build failed; empty after a build
};

class CLinearModelBuilder {
 public:
  static constexpr double kArmStiffness = 1000.0;
  static constexpr double kMaxSweepDegrees = 10.0;

  // Builds from the analysis model of post and the loads of model (the modelling database, for
  // the loads and the numbers of members and nodes). False, with out.strFailure, when it cannot
  // be built: no analysis model, a section without a rule or a missing section or material, a
  // load with nothing to carry it, a specified displacement of a free component.
  static bool Build(const DB_CDataBase& post, const DB_CDataBase& model, T_LINEAR_MODEL& out);
};
