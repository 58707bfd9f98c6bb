// The tables of the modelling database, in the order of its class list and of the model file.
#include "platform/db/classawop.h"
#include "platform/db/classbwtp.h"
#include "platform/db/classllct.h"
#include "platform/db/classmctl.h"
#include "platform/db/classrefd.h"
#include "platform/db/classbdgn.h"
#include "platform/db/classbsmt.h"
#include "platform/db/classbdif.h"
#include "platform/db/classcdln.h"
#include "platform/db/classchek.h"
#include "platform/db/classchkn.h"
#include "platform/db/classclwz.h"
#include "platform/db/classdmln.h"
#include "platform/db/classdmpt.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classelnk.h"
#include "platform/db/classfgrp.h"
#include "platform/db/classfmat.h"
#include "platform/db/classftlt.h"
#include "platform/db/classfnld.h"
#include "platform/db/classgrnd.h"
#include "platform/db/classbdif.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classllct.h"
#include "platform/db/classloads.h"
#include "platform/db/classmadj.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classmemg.h"
#include "platform/db/classmems.h"
#include "platform/db/classimdr.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classoffs.h"
#include "platform/db/classpgrp.h"
#include "platform/db/classpjcf.h"
#include "platform/db/classplld.h"
#include "platform/db/classpnum.h"
#include "platform/db/classpreg.h"
#include "platform/db/classprel.h"
#include "platform/db/classsdir.h"
#include "platform/db/classsect.h"
#include "platform/db/classsset.h"
#include "platform/db/classseis.h"
#include "platform/db/classsegm.h"
#include "platform/db/classsprs.h"
#include "platform/db/classspts.h"
#include "platform/db/classthik.h"
#include "platform/db/classtrln.h"
#include "platform/db/classtwop.h"
#include "platform/db/classdwgtables.h"
#include "platform/db/classulcm.h"
#include "platform/db/classwlwz.h"
#include "platform/db/modeltables.h"
#include "platform/db/tableregistry.h"

void RegisterModelTables(CTableRegistrar& r) {
  r.Add<CClassMdul>();
  r.Add<CClassPlan>();
  r.Add<CClassStor>();
  r.Add<CClassPont>();
  r.Add<CClassMemb>();
  r.Add<CClassActl>();
  r.Add<CClassSect>();
  r.Add<CClassThik>();
  r.Add<CClassMatl>();
  r.Add<CClassOffs>();
  r.Add<CClassMbtp>();
  r.Add<CClassTrln>();
  r.Add<CClassDmln>();
  r.Add<CClassDmpt>();
  r.Add<CClassAwop>();
  r.Add<CClassTwop>();
  r.Add<CClassClwz>();
  r.Add<CClassMemg>();
  r.Add<CClassMems>();
  // Member and user groups, soil and water pressures, ground data, static load cases and the
  // member attributes that matching copies.
  r.Add<CClassMgrp>();
  r.Add<CClassUgrp>();
  r.Add<CClassSprs>();
  r.Add<CClassWprs>();
  r.Add<CClassGrnd>();
  r.Add<CClassStld>();
  r.Add<CClassFrls>();
  r.Add<CClassFrsf>();
  r.Add<CClassWssf>();
  r.Add<CClassMcor>();
  r.Add<CClassSinf>();
  r.Add<CClassUswl>();
  r.Add<CClassLcug>();
  r.Add<CClassLdct>();
  r.Add<CClassStnd>();
  // Slab rebar directions and rebar types, grouping precision, preliminary design, wind
  // directions of the wind load cases and the wind and snow wizards' data.
  r.Add<CClassSdir>();
  r.Add<CClassSrtp>();
  r.Add<CClassPreg>();
  r.Add<CClassPrdg>();
  r.Add<CClassWind>();
  r.Add<CClassWlwz>();
  r.Add<CClassSnwz>();
  // Seismic data, spectrum functions and cases, seismic result parameters, building information
  // and general building data.
  r.Add<CClassSeis>();
  r.Add<CClassSpfc>();
  r.Add<CClassSplc>();
  r.Add<CClassRstp>();
  r.Add<CClassBdif>();
  r.Add<CClassBdgn>();
  // The design model: analysis members and their relations to the modelling members.
  r.Add<CClassAmem>();
  r.Add<CClassPrel>();
  // Area loads, finishes, finish materials and their groups, pile groups and pile numbers.
  r.Add<CClassPlld>();
  r.Add<CClassFnld>();
  r.Add<CClassFmat>();
  r.Add<CClassFgrp>();
  r.Add<CClassPgrp>();
  r.Add<CClassPnum>();
  r.Add<CClassSssf>();
  r.Add<CClassKfac>();
  r.Add<CClassLtsr>();
  r.Add<CClassMrft>();
  r.Add<CClassLeng>();
  r.Add<CClassCtrd>();
  r.Add<CClassDctl>();
  r.Add<CClassMasn>();
  r.Add<CClassPgrw>();
  // Elastic links between nodes.
  r.Add<CClassElnk>();
  // Supports, by node key.
  r.Add<CClassSpts>();
  // Member adjustments, check notes and the check settings.
  r.Add<CClassMadj>();
  r.Add<CClassChkn>();
  r.Add<CClassChek>();
  // Static loads, slab load types and their slabs, the response spectrum and the erection
  // sequence.
  r.Add<CClassSwgt>();
  r.Add<CClassPtld>();
  r.Add<CClassCmld>();
  r.Add<CClassLnld>();
  r.Add<CClassPres>();
  r.Add<CClassSdsp>();
  r.Add<CClassSltp>();
  r.Add<CClassSbla>();
  r.Add<CClassSpkr>();
  r.Add<CClassErsq>();
  // The user's load combinations.
  r.Add<CClassUlcm>();
  // Slab segments and their edge conditions.
  r.Add<CClassSegm>();
  // The reference titles of the result figures.
  r.Add<CClassFtlt>();
  // The calculation report's options.
  r.Add<CClassImdr>();
  // The curves of curved tracing lines.
  r.Add<CClassCdln>();
  // The project's title data, the live-load reduction and the basement marks of the stories.
  r.Add<CClassPjcf>();
  r.Add<CClassLlct>();
  r.Add<CClassBsmt>();
  // The model control, the beam and wall load types and the header of a reference file being
  // written.
  r.Add<CClassRefd>();
  r.Add<CClassMctl>();
  r.Add<CClassBwtp>();
  // The curves, tracing-line bubbles and design sections the drawing-data file carries.
  r.Add<CClassCurv>();
  r.Add<CClassBble>();
  r.Add<CClassDecs>();
  // The stair sets of the stair groups.
  r.Add<CClassSset>();
  // Records keyed by member key, and the member-type records, go with their member.
  CClassMemb::RegisterAttachedTable(CClassOffs::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassAwop::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassMems::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassSprs::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassWprs::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassFrls::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassFrsf::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassWssf::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassMcor::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassSinf::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassUswl::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassSdir::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassSrtp::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassPlld::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassFnld::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassPgrp::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassPnum::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassSssf::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassMasn::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassPgrw::m_nClassID);
  CClassMemb::RegisterAttachedTable(CClassSbla::m_nClassID);
  CClassMemb::RegisterMbtpTable(CClassMbtp::m_nClassID);
}
