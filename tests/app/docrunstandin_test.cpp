// The document's run target answers the design-model operation and the automatic member-type
// mode from the analysis-model generator.
#include <gtest/gtest.h>

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classprel.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/unitctrl.h"
#include "src/app/doctargets.h"
#include "tests/platform/db/analysis/analysisfixture.h"

namespace {

using Quiet = analysistest::LinePrinter;

// The automatic mode is asked for three times: before the run, after it and after one undo. It
// goes false, true, false, so the answer follows the database contents and not a flag kept in the
// run target.
TEST(DocRunStandIn, GeneratesTheDesignModelAndFollowsItsAutomaticMode) {
  CUnitCtrl::ResetDocSettings();
  Quiet quiet;
  CDBDoc doc;
  doc.OnNewDocument();
  DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
  {
    // The inner block ends the guard's lifetime before the generator runs, so building the model
    // and running the generator are kept apart.
    CDBCommandGuard step(db, "model");
    db->GetTable<CClassMdul>()->PrivateAdd(1, {"Module", 0.0});
    T_STOR_D s;
    s.dHeight = 3000;
    s.strName = "1F";
    db->GetClassStor()->PrivateAdd(200000, s);
    T_SECT_D sect;
    sect.strShape = "SB";
    sect.nMembType = 101;
    sect.dSize = {500, 500};
    db->GetTable<CClassSect>()->PrivateAdd(1, sect);
    T_PONT_D p;
    p.nStorK = 200000;
    db->GetClassPont()->PrivateAdd(1, p);
    T_MEMB_D m;
    m.nMembType = 101;
    m.nSectK = 1;
    // The member refers by key to the section and storey added just above, and its type 101
    // matches the section's type.
    m.nStorK = 200000;
    m.nodes.push_back(1);
    db->GetClassMemb()->UpdateCoords(m);
    db->GetClassMemb()->PrivateAdd(1, m);
  }
  CDocRunStandIn rc;
  EXPECT_TRUE(rc.HasOperation(ERunKind::GenerateDesignModel));
  EXPECT_FALSE(rc.HasOperation(ERunKind::ColumnMound));
  EXPECT_FALSE(rc.IsAutoMembTypeMode(&doc));
  EXPECT_NE(rc.Run(&doc, ERunKind::GenerateDesignModel, FALSE), 0);
  // One member on one storey gives exactly one record.
  EXPECT_EQ(db->GetTable<CClassPrel>()->GetCount(), 1u);
  EXPECT_TRUE(rc.IsAutoMembTypeMode(&doc));
  ASSERT_TRUE(db->GetUndoCtrl()->Undo());
  EXPECT_FALSE(rc.IsAutoMembTypeMode(&doc));
}

}  // namespace
