// The editing commands over the real model: stories Base, 1F and 2F (heights 1000, 3000,
// 3000), 1F current in a plan view of the model database, a concrete beam section, a column
// section and a wall thickness; members made through the geometry service, the selection set
// on the database's view control, answers typed into the interpreter.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "command/commandtestfixture.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modeler2.h"
#include "platform/db/viewctrl.h"
#include "src/create/clcreatemembmanager.h"

class EditTest : public CommandTest {
 protected:
  static constexpr UINT k1F = 200001;
  static constexpr UINT k2F = 200002;
  static constexpr UINT kBeamSect = 1;
  static constexpr UINT kColSect = 2;

  void SetUp() override {
    CommandTest::SetUp();
    CCLCreateMembManager::GetInstance()->ResetForTest();
    {
      CDBCommandGuard step(DB(), "fixture");
      for (const auto& [key, name] : {std::pair{k1F, "1F"}, std::pair{k2F, "2F"}}) {
        T_STOR_D s;
        s.dHeight = 3000;
        s.strName = name;
        DB()->GetClassStor()->PrivateAdd(key, s);
      }
      AddSection(kBeamSect, 201);
      AddSection(kColSect, 101);
    }
    DB()->GetClassStor()->SetCurStor(k1F);
    view.SetDatabase(DB());
    DB()->GetUndoCtrl()->Clear();
  }
  void TearDown() override {
    CCLCreateMembManager::GetInstance()->ResetForTest();
    CommandTest::TearDown();
  }

  DB_CDataBase* DB() { return doc.GetMDBCtrl()->GetDB(); }
  void AddSection(UINT key, int type) {
    T_SECT_D s;
    s.nID = static_cast<int>(key);
    s.nKind = 1;
    s.nMembType = type;
    s.strName = "SB";
    s.strShape = "SB";
    s.dSize = {500, 300, 0, 0, 0, 0};
    DB()->GetTable<CClassSect>()->PrivateAdd(key, s);
  }

  // A line member of 1F in the plan: a beam, or a wall of height 3000 and thickness 200.
  UINT LineMemb(double x1, double y1, double x2, double y2, int type = 201) {
    T_MODELER2_PARAM_MEMB p;
    p.nViewKind = 1;
    p.nStorK = k1F;
    p.nMembType = type;
    if (type == 201) {
      p.nSectK = kBeamSect;
    } else {
      p.nSectK = DB()->GetTable<CClassThik>()->TR_GetOrCreateThikKByThickness(type, 200);
      p.dTopHeight1 = p.dTopHeight2 = 3000;
    }
    std::vector<UINT> keys;
    EXPECT_TRUE(CModeler2::Instance().TR_CreateLineMemberBy2Pos({x1, y1, 0}, {x2, y2, 0}, p, 0, nullptr, 0, 0, 0, 0,
                                                                0, &keys));
    return keys.empty() ? 0 : keys.front();
  }
  UINT Beam(double x1, double y1, double x2, double y2) { return LineMemb(x1, y1, x2, y2, 201); }
  // A column of 1F standing at the point, 3000 high.
  UINT Column(double x, double y) {
    T_MODELER2_PARAM_MEMB p;
    p.nViewKind = 1;
    p.nStorK = k1F;
    p.nMembType = 101;
    p.nSectK = kColSect;
    p.dTopHeight1 = 3000;
    std::vector<UINT> keys;
    EXPECT_TRUE(CModeler2::Instance().TR_CreateColumnByPos({x, y, 0}, p, keys, 1));
    return keys.empty() ? 0 : keys.front();
  }
  // A node of 1F alone.
  UINT Node(double x, double y) {
    T_MODELER2_PARAM_PONT p;
    p.nStorK = k1F;
    UINT key = 0;
    EXPECT_TRUE(CModeler2::Instance().TR_CreatePoint({x, y, 0}, p, key));
    return key;
  }
  // Everything made so far is the fixture: no undo entry counts.
  void Settle() { DB()->GetUndoCtrl()->Clear(); }

  void Select(const std::vector<UINT>& ponts, const std::vector<UINT>& membs) {
    DB()->GetViewCtrl()->Select(nullptr, &ponts, &membs, nullptr, nullptr, 0, 0, TRUE);
  }
  void TypeAll(std::initializer_list<const char*> answers) {
    for (const char* a : answers) Type(a);
  }

  std::vector<UINT> Membs(int type) {
    std::vector<UINT> out;
    for (const auto& [k, r] : DB()->GetClassMemb()->GetRecords())
      if (r.nMembType == type) out.push_back(k);
    return out;
  }
  // The plan ends of a line member, rounded to whole millimetres: {x1, y1, x2, y2}.
  std::vector<long> PlanEnds(UINT key) {
    std::vector<T_POINT3D> pts;
    DB()->GetClassMemb()->GetPontDList3D(key, pts);
    std::vector<long> out;
    for (const T_POINT3D& p : pts) {
      out.push_back(std::lround(p.x));
      out.push_back(std::lround(p.y));
    }
    return out;
  }
  // The plan ends of every member of a type, in key order.
  std::vector<std::vector<long>> AllPlanEnds(int type) {
    std::vector<std::vector<long>> out;
    for (UINT k : Membs(type)) out.push_back(PlanEnds(k));
    return out;
  }
  int Undos() { return DB()->GetUndoCtrl()->GetUndoCount(); }
  std::string LastUndoName() { return DB()->GetUndoCtrl()->GetCmdUndo(0); }
  std::string Prompt() { return Line()->GetPrompt(); }
  bool HistoryEndsWith(const std::string& line) const {
    const std::vector<std::string> h = History();
    return !h.empty() && h.back() == line;
  }
  std::vector<UINT> SelectedMembs() {
    std::vector<UINT> keys;
    DB()->GetViewCtrl()->GetAllSelectedMemb(keys);
    return keys;
  }
};
