// The tables of the result database (docs/results.md), in the order of its class list and of the
// model file.
#include "platform/db/results/classprept.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultcopies.h"
#include "platform/db/results/resultdwgtables.h"
#include "platform/db/results/resultdesign.h"
#include "platform/db/results/resultgroupdesign.h"
#include "platform/db/results/resulthinges.h"
#include "platform/db/results/resultloads.h"
#include "platform/db/results/resultmodal.h"
#include "platform/db/results/resultlslb.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultmodes.h"
#include "platform/db/results/resultnonlinear.h"
#include "platform/db/results/resultplates.h"
#include "platform/db/results/resultpslab.h"
#include "platform/db/results/resultreserved.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/results/resultstory.h"
#include "platform/db/results/resultvalues.h"
#include "platform/db/tableregistry.h"

void RegisterResultTables(CTableRegistrar& r) {
  // The analysis model.
  r.Add<CClassPStor>();
  r.Add<CClassPMdul>();
  r.Add<CClassPNode>();
  r.Add<CClassPElem>();
  r.Add<CClassPMemb>();
  r.Add<CClassPSect>();
  r.Add<CClassPThik>();
  r.Add<CClassPMatl>();
  r.Add<CClassPCons>();
  r.Add<CClassPFrls>();
  r.Add<CClassPOffs>();
  r.Add<CClassPPofs>();
  r.Add<CClassPCurv>();
  r.Add<CClassPWall>();
  r.Add<CClassPSemap>();
  r.Add<CClassPNdtf>();
  r.Add<CClassPBmtf>();
  r.Add<CClassPCmtf>();
  r.Add<CClassPWltf>();
  r.Add<CClassPLslb>();
  // Load cases and combinations.
  r.Add<CClassPStld>();
  r.Add<CClassPLcom>();
  r.Add<CClassPSplc>();
  // Runs and the set directory.
  r.Add<CClassPRun>();
  r.Add<CClassPRset>();
  // Result values.
  r.Add<CClassDisp>();
  r.Add<CClassReac>();
  r.Add<CClassStrg>();
  r.Add<CClassMbcl>();
  r.Add<CClassMbbr>();
  r.Add<CClassMbwc>();
  r.Add<CClassMbwg>();
  r.Add<CClassStrp>();
  // Strength ratios and checker results.
  r.Add<CClassPRstr>();
  r.Add<CClassPChkr>();
  // Modes, construction stages, pushover and time-history cases; the eigen-analysis cases.
  r.Add<CClassPEigv>();
  r.Add<CClassPErsq>();
  r.Add<CClassPolc>();
  r.Add<CClassThnl>();
  // Input of the nonlinear analyses.
  r.Add<CClassInld>();
  r.Add<CClassPofc>();
  r.Add<CClassPhgt>();
  r.Add<CClassPhge>();
  r.Add<CClassThnf>();
  r.Add<CClassIehp>();
  r.Add<CClassIehe>();
  r.Add<CClassPEclc>();
  // Loads of the analysis model.
  r.Add<CClassPCnld>();
  r.Add<CClassPBmld>();
  r.Add<CClassPWlld>();
  r.Add<CClassPPres>();
  r.Add<CClassPSpres>();
  r.Add<CClassPSdsp>();
  // Copied onto the analysis model: stiffness factors, elastic links, member groups.
  r.Add<CClassPElnk>();
  r.Add<CClassPFrsf>();
  r.Add<CClassPWssf>();
  r.Add<CClassPMemg>();
  // Story results.
  r.Add<CClassPDsp>();
  r.Add<CClassPDft>();
  r.Add<CClassPSsfr>();
  r.Add<CClassTSld>();
  r.Add<CClassTSwt>();
  r.Add<CClassTSms>();
  // Plastic hinges: the lists, the types' curves and surfaces, and the result rows.
  r.Add<CClassPPhgt>();
  r.Add<CClassPIehp>();
  r.Add<CClassPPmlt>();
  r.Add<CClassPFema>();
  r.Add<CClassPYlds>();
  r.Add<CClassHgsm>();
  r.Add<CClassHgst>();
  r.Add<CClassWhsv>();
  r.Add<CClassWhst>();
  // Design results by owner.
  r.Add<CClassRbem>();
  r.Add<CClassRcol>();
  r.Add<CClassRcolElse>();
  r.Add<CClassRsrc>();
  r.Add<CClassRwal>();
  r.Add<CClassRwalElse>();
  r.Add<CClassRfnd>();
  r.Add<CClassRslb>();
  r.Add<CClassRumd>();
  r.Add<CClassRsbp>();
  // Group design records and the lower-mat design areas.
  r.Add<CClassGdwl>();
  r.Add<CClassGdbw>();
  r.Add<CClassGdco>();
  r.Add<CClassGdsl>();
  r.Add<CClassGdds>();
  r.Add<CClassGdbe>();
  r.Add<CClassGdfm>();
  r.Add<CClassGdfc>();
  r.Add<CClassGdfp>();
  r.Add<CClassGdfl>();
  r.Add<CClassGdcb>();
  r.Add<CClassGdcg>();
  r.Add<CClassGdpg>();
  r.Add<CClassClmd>();
  // Analysis-model tables that only the drawing-data file reads.
  r.Add<CClassPPgrp>();
  r.Add<CClassPSinf>();
  // The slab data of the plate members.
  r.Add<CClassPSlab>();
  // The reports produced from the results.
  r.Add<CClassPRept>();
}
