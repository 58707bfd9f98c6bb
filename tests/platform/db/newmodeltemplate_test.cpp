// The records a new model starts with: every row current for its member type, the values in the
// model's units, and a model that already holds records left alone.
#include "platform/db/newmodeltemplate.h"

#include <gtest/gtest.h>

#include "platform/db/classmatl.h"
#include "platform/db/classsect.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/unitctrl.h"

namespace {

TEST(NewModelTemplate, EveryMemberTypeOfTheTableHasACurrentSectionOrThickness) {
  CUnitCtrl::ResetDocSettings();
  DB_CDataBase db;
  db.InitNewModel();
  CNewModelTemplate::Apply(&db);
  const CClassSect* pSect = db.GetTable<CClassSect>();
  const CClassThik* pThik = db.GetTable<CClassThik>();
  for (const auto& r : CNewModelTemplate::GetSections()) {
    SCOPED_TRACE(r.nMembType);
    const T_SECT_D* s = pSect->Find(pSect->GetCurSectK(r.nMembType));
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->dArea, 0.0);  // the derived values are there
    EXPECT_EQ(s->dSize[0], r.dSize[0]);
  }
  for (const auto& r : CNewModelTemplate::GetThicknesses()) {
    SCOPED_TRACE(r.nMembType);
    const T_THIK_D* t = pThik->Find(pThik->GetCurThikK(r.nMembType));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->dThickness, r.dThickness);
  }
  // Concrete first, then steel, in the current units (kN and mm): 25811 MPa, 24 kN/m³.
  const CClassMatl* pMatl = db.GetTable<CClassMatl>();
  EXPECT_EQ(pMatl->Find(pMatl->GetBSectMatlK())->strName, "C24");
  EXPECT_EQ(pMatl->Find(pMatl->GetLCSectMatlK())->strName, "SS275");
  EXPECT_NEAR(pMatl->Find(pMatl->GetBSectMatlK())->dElastic, 25.811, 1e-12);
  EXPECT_NEAR(pMatl->Find(pMatl->GetBSectMatlK())->dUnitWeight, 24e-9, 1e-20);
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 0);
}

TEST(NewModelTemplate, TablesThatHoldRecordsAreLeftAlone) {
  DB_CDataBase db;
  db.InitNewModel();
  T_MATL_D own;
  own.strName = "mine";
  db.GetTable<CClassMatl>()->TR_Add(5, own);
  CNewModelTemplate::Apply(&db);
  EXPECT_EQ(db.GetTable<CClassMatl>()->GetCount(), 1u);
  EXPECT_GT(db.GetTable<CClassSect>()->GetCount(), 0u);
}

}  // namespace
