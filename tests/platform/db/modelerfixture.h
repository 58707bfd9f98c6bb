// A small model for the geometry service: module 1 at level 0, stories Base (200000, height
// 1000), 1F (200001, 3000) and 2F (200002, 3000) with 1F current, and the service pointed at
// this database. Levels 0, 1000, 4000; tops 1000, 4000, 7000.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/msgprinter.h"
#include "platform/base/updatebus.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modeler2.h"
#include "platform/db/unitctrl.h"

// Keeps the lines the service writes through the message output.
struct LinePrinter : CMsgPrinter {
  LinePrinter() : prev(CMsgPrinter::GetPrinter()) { CMsgPrinter::SetPrinter(this); }
  ~LinePrinter() override { CMsgPrinter::SetPrinter(prev); }
  void PrintMessage(const std::string& text, int) override { lines.push_back(text); }
  std::vector<std::string> lines;
  CMsgPrinter* prev;
};

class ModelerFixture : public ::testing::Test {
 protected:
  static constexpr UINT kBase = 200000;
  static constexpr UINT k1F = 200001;
  static constexpr UINT k2F = 200002;

  void SetUp() override {
    CUnitCtrl::ResetDocSettings();
    {
      CDBCommandGuard step(&db, "fixture");
      db.GetTable<CClassMdul>()->PrivateAdd(1, {"Module", 0.0});
      db.GetTable<CClassPlan>()->PrivateAdd(1, {"Plan", 0, 0});
      auto story = [](double h, const char* name) {
        T_STOR_D s;
        s.dHeight = h;
        s.strName = name;
        return s;
      };
      db.GetClassStor()->PrivateAdd(kBase, story(1000, "Base"));
      db.GetClassStor()->PrivateAdd(k1F, story(3000, "1F"));
      db.GetClassStor()->PrivateAdd(k2F, story(3000, "2F"));
    }
    db.GetClassStor()->SetCurStor(k1F);
    db.GetUndoCtrl()->Clear();
    CModeler2::Instance().SetDataBase(&db);
    CModeler::Instance().SetDataBase(&db);
  }
  void TearDown() override {
    CModeler2::Instance().SetDataBase(nullptr);
    CModeler::Instance().SetDataBase(nullptr);
  }

  // A member parameter for the current story in a plan view.
  T_MODELER2_PARAM_MEMB Param(int type, UINT sect = 1, UINT matl = 1) const {
    T_MODELER2_PARAM_MEMB p;
    p.nViewKind = 1;
    p.nStorK = k1F;
    p.nMembType = type;
    p.nSectK = sect;
    p.nMatlK = matl;
    return p;
  }
  std::vector<UINT> Keys(const CClassBase* t) const {
    std::vector<UINT> k;
    t->GetKeyList(k);
    return k;
  }
  T_POINT3D Pos(UINT pont) const {
    T_POINT3D p;
    db.GetClassPont()->Get3DPos(pont, p);
    return p;
  }
  CModeler2& M() { return CModeler2::Instance(); }

  DB_CDataBase db;
};
