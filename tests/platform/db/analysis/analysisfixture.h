// Shared set-up of the analysis-model tests: the message catalogue, a printer that keeps the
// message lines, and a document with helpers that write stories, sections, material, nodes,
// members and supports into its modelling database. Each test file builds its own model from
// these pieces.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/updatebus.h"
#include "platform/base/wndmsg.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classspts.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/unitctrl.h"
#include "shippedcatalogue.h"

namespace analysistest {

constexpr UINT kBase = 200000, k1F = 200001, k2F = 200002;

// Keeps every message line printed while it lives.
struct LinePrinter : CMsgPrinter {
  LinePrinter() : prev(CMsgPrinter::GetPrinter()) { CMsgPrinter::SetPrinter(this); }
  ~LinePrinter() override { CMsgPrinter::SetPrinter(prev); }
  LinePrinter(const LinePrinter&) = delete;
  LinePrinter& operator=(const LinePrinter&) = delete;
  void PrintMessage(const std::string& text, int) override { lines.push_back(text); }
  std::vector<std::string> lines;
  CMsgPrinter* prev;
};

// Keeps the hint of every update the document sends.
struct UpdateCodes : CDBUpdateConnector {
  void OnUpdate(CView*, long lHint, CObject*) override { codes.push_back(lHint); }
  std::vector<long> codes;
};

struct StoryDef {
  UINT nKey;
  double dHeight;
  const char* name;
};

// A solid rectangular section of the given size.
inline T_SECT_D SolidSection(int nID, const std::string& name, int nMembType, double dWidth, double dDepth) {
  T_SECT_D s;
  s.nID = nID;
  s.strName = name;
  s.strShape = "SB";
  s.nMembType = nMembType;
  s.dSize = {dWidth, dDepth};
  return s;
}

// Loads the catalogue, then lets the test build its model into doc.
class AnalysisFixture : public ::testing::Test {
 public:
  void SetUp() override {
    CUnitCtrl::ResetDocSettings();
    CMsgQueue::Clear();
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    BuildModel();
  }
  void TearDown() override {
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
    CMsgQueue::Clear();
  }

  virtual void BuildModel() = 0;

  DB_CDataBase* Model() { return doc.GetMDBCtrl()->GetDB(); }
  DB_CDataBase* Post() { return doc.GetMDBCtrl()->GetDBPost(); }
  template <class Table>
  const typename Table::RecordMap& Recs() {
    return Post()->GetTable<Table>()->GetRecords();
  }
  // fn inside a step of its own.
  template <class F>
  void Edit(F fn) {
    CDBCommandGuard step(Model(), "edit");
    fn();
  }

  // The writers below work inside the caller's step.
  void PutModuleAndPlan() {
    Model()->GetTable<CClassMdul>()->PrivateAdd(1, {"Module", 0.0});
    Model()->GetTable<CClassPlan>()->PrivateAdd(1, {"Plan", 0, 0});
  }
  void PutStories(std::initializer_list<StoryDef> stories) {
    for (const StoryDef& d : stories) {
      T_STOR_D s;
      s.dHeight = d.dHeight;
      s.strName = d.name;
      Model()->GetClassStor()->PrivateAdd(d.nKey, s);
    }
  }
  // Concrete material 1.
  void PutConcrete() { Model()->GetTable<CClassMatl>()->PrivateAdd(1, {"C24", "C", 25000.0, 0.167, 24e-6}); }
  // Node k with number nNo at the top of story s.
  void PutNode(UINT k, double x, double y, UINT s, UINT nNo) {
    T_PONT_D p;
    p.x = x;
    p.y = y;
    p.nStorK = s;
    p.nNo = nNo;
    Model()->GetClassPont()->PrivateAdd(k, p);
  }
  // Member k with number nNo of material 1 on story s; fn edits the record before it is added.
  template <class F = void (*)(T_MEMB_D&)>
  void PutMember(UINT k, int type, const std::vector<UINT>& nodes, UINT sect, UINT nNo, UINT s,
                 F fn = [](T_MEMB_D&) {}) {
    T_MEMB_D m;
    m.nMembType = type;
    m.nNo = nNo;
    m.nSectK = sect;
    m.nMatlK = 1;
    m.nStorK = s;
    for (UINT n : nodes) m.nodes.push_back(n);
    fn(m);
    Model()->GetClassMemb()->UpdateCoords(m);
    Model()->GetClassMemb()->PrivateAdd(k, m);
  }
  // The tables of a frame: module and plan, stories Base (1000), 1F and 2F (3000), a solid
  // section "S<key>" of 600 x 400 per key and member type, concrete.
  void PutFrameTables(std::initializer_list<std::pair<UINT, int>> sections) {
    PutModuleAndPlan();
    PutStories({{kBase, 1000.0, "Base"}, {k1F, 3000.0, "1F"}, {k2F, 3000.0, "2F"}});
    for (auto [k, type] : sections) {
      const T_SECT_D s = SolidSection(static_cast<int>(k), "S" + std::to_string(k), type, 600, 400);
      Model()->GetTable<CClassSect>()->PrivateAdd(k, s);
    }
    PutConcrete();
  }
  // The tables of the portal: module and plan, stories Base (1000) and 1F (3000), column
  // section 1 "C1" of 500 x 500, beam section 2 "B1" of 600 x 400, concrete and slab thickness 1.
  void PutPortalTables() {
    PutModuleAndPlan();
    PutStories({{kBase, 1000.0, "Base"}, {k1F, 3000.0, "1F"}});
    T_SECT_D col = SolidSection(1, "C1", 101, 500, 500);
    ASSERT_TRUE(CSectUtil::CalcSectData(col));
    T_SECT_D beam = SolidSection(2, "B1", 201, 600, 400);
    ASSERT_TRUE(CSectUtil::CalcSectData(beam));
    Model()->GetTable<CClassSect>()->PrivateAdd(1, col);
    Model()->GetTable<CClassSect>()->PrivateAdd(2, beam);
    PutConcrete();
    Model()->GetTable<CClassThik>()->PrivateAdd(1, {1, "S200", 200.0, 301});
  }
  void PutFixedSupport(UINT node) { Model()->GetTable<CClassSpts>()->PrivateAdd(node, {"111111"}); }

  // The closing line of the analysis-model check.
  static std::string Summary(int nErrors, int nWarnings) {
    return "[알림] 해석모델 검토 완료: 오류 " + std::to_string(nErrors) + "개, 경고 " + std::to_string(nWarnings) + "개";
  }

  CDBDoc doc;
};

}  // namespace analysistest
