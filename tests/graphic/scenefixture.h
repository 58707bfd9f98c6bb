// The model of the picture tests: stories Base, 1F and 2F (1000, 3000, 3000; levels 0, 1000,
// 4000) with 1F current; nodes of 1F at (0, 0), (6000, 0) and (6000, 6000); the beam
// (0, 0)-(6000, 0); a 400 x 400 column at (6000, 6000); a slab through the three nodes; and the
// tracing drawing of 1F with two crossing kind-0 lines, y = -2000 and x = -1000.
//
// The camera looks down on an 800 x 800 window at scale 1/16 (exact in binary, so the pixels
// below are the scene's own) with its centre at (1500, 500): model (x, y) lands on pixel
// (400 + (x - 1500) / 16, 400 - (y - 500) / 16), truncated.
#pragma once

#include <gtest/gtest.h>

#include "platform/db/classdmln.h"
#include "platform/db/classdmpt.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classtrln.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/unitctrl.h"
#include "src/graphic/modelscene.h"

namespace scenefixture {

inline constexpr UINT kBase = 200000;
inline constexpr UINT k1F = 200001;
inline constexpr UINT k2F = 200002;
inline constexpr UINT kNode00 = 1, kNode60 = 2, kNode66 = 3;
inline constexpr UINT kBeam = 1, kColumn = 2, kSlab = 3;
inline constexpr UINT kDrawing = 1;
inline constexpr int kSize = 800;

inline T_PIXEL PixelOf(double x, double y) {
  return T_PIXEL{static_cast<int>(400 + (x - 1500) / 16), static_cast<int>(400 - (y - 500) / 16)};
}

inline T_PONT_D Node(double x, double y, UINT story, UINT no, int planFlag = 1) {
  T_PONT_D p;
  p.x = x;
  p.y = y;
  p.nStorK = story;
  p.nNo = no;
  p.nPlanFlag = planFlag;
  return p;
}

inline T_MEMB_D Member(int type, std::vector<UINT> nodes, UINT story, UINT no, int planFlag = 1) {
  T_MEMB_D m;
  m.nMembType = type;
  m.nodes = std::move(nodes);
  m.nStorK = story;
  m.nNo = no;
  m.nPlanFlag = planFlag;
  return m;
}

// Fills an empty modelling database with the model above.
inline void BuildModel(DB_CDataBase& db) {
  CUnitCtrl::ResetDocSettings();
  CDBCommandGuard step(&db, "fixture");
  db.GetTable<CClassMdul>()->PrivateAdd(1, {"Module", 0.0});
  db.GetTable<CClassPlan>()->PrivateAdd(1, {"Plan", 0, 0});
  auto story = [](double h, const char* name, UINT trln) {
    T_STOR_D s;
    s.dHeight = h;
    s.strName = name;
    s.nTrlnK = trln;
    return s;
  };
  db.GetClassStor()->PrivateAdd(kBase, story(1000, "Base", 0));
  db.GetClassStor()->PrivateAdd(k1F, story(3000, "1F", kDrawing));
  db.GetClassStor()->PrivateAdd(k2F, story(3000, "2F", 0));
  CClassPont* pPont = db.GetClassPont();
  pPont->PrivateAdd(kNode00, Node(0, 0, k1F, 1));
  pPont->PrivateAdd(kNode60, Node(6000, 0, k1F, 2));
  pPont->PrivateAdd(kNode66, Node(6000, 6000, k1F, 3));
  T_SECT_D sect;
  sect.strShape = "SB";
  sect.dSize[0] = 400;
  sect.dSize[1] = 400;
  db.GetTable<CClassSect>()->PrivateAdd(1, sect);
  CClassMemb* pMemb = db.GetClassMemb();
  pMemb->PrivateAdd(kBeam, Member(201, {kNode00, kNode60}, k1F, 1));
  T_MEMB_D column = Member(101, {kNode66}, k1F, 2);
  column.nSectK = 1;
  pMemb->PrivateAdd(kColumn, column);
  pMemb->PrivateAdd(kSlab, Member(301, {kNode00, kNode60, kNode66}, k1F, 3));
  T_TRLN_D drawing;
  drawing.strName = "drawing";
  db.GetTable<CClassTrln>()->PrivateAdd(kDrawing, drawing);
  CClassDmpt* pDmpt = db.GetTable<CClassDmpt>();
  pDmpt->PrivateAdd(1, T_DMPT_D{-3000, -2000, 0});
  pDmpt->PrivateAdd(2, T_DMPT_D{3000, -2000, 0});
  pDmpt->PrivateAdd(3, T_DMPT_D{-1000, -5000, 0});
  pDmpt->PrivateAdd(4, T_DMPT_D{-1000, 1000, 0});
  T_DMLN_D line;
  line.nTrlnK = kDrawing;
  line.nDmptK1 = 1;
  line.nDmptK2 = 2;
  db.GetTable<CClassDmln>()->PrivateAdd(1, line);
  line.nDmptK1 = 3;
  line.nDmptK2 = 4;
  db.GetTable<CClassDmln>()->PrivateAdd(2, line);
  step.Commit();
  db.GetClassStor()->SetCurStor(k1F);
  db.GetUndoCtrl()->Clear();
}

// The fixture's camera on a scene.
inline void LookDown(CModelScene& scene) {
  T3DG_VIEW_PARAM& cam = scene.GetCamera();
  cam.SetEyeDirection(C3DPoint(0, 0, 1));
  cam.target = C3DPoint(0, 0, 0);
  cam.scale = 0.0625;
  cam.center = C2DPoint(1500, 500);
  scene.SetClientSize(kSize, kSize);
  scene.SetPlanViewMode(true);
}

}  // namespace scenefixture
