// The group and attribute commands over the real model: the editing fixture with a second
// concrete beam section, a steel beam section and helpers for member-type records, groups and
// the lines written to the message output.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "edit/edittestfixture.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classthik.h"

class GroupTest : public EditTest {
 protected:
  static constexpr UINT kBeamSect2 = 10;
  static constexpr UINT kSteelBeamSect = 11;

  void SetUp() override {
    EditTest::SetUp();
    {
      CDBCommandGuard step(DB(), "fixture");
      AddSection(kBeamSect2, 201);
      AddSection(kSteelBeamSect, 201);
      T_SECT_D s;
      DB()->GetTable<CClassSect>()->Get(kSteelBeamSect, s);
      s.nKind = T_SECT_D::KIND_STEEL;
      DB()->GetTable<CClassSect>()->PrivateModify(kSteelBeamSect, s);
    }
    Settle();
  }

  // A beam (0, y)-(6000, y) of 1F with the section and member type.
  UINT BeamAt(double y, UINT nSect = kBeamSect, int nType = 201) {
    T_MODELER2_PARAM_MEMB p;
    p.nViewKind = 1;
    p.nStorK = k1F;
    p.nMembType = nType;
    p.nSectK = nSect;
    std::vector<UINT> keys;
    EXPECT_TRUE(CModeler2::Instance().TR_CreateLineMemberBy2Pos({0, y, 0}, {6000, y, 0}, p, 0, nullptr, 0, 0, 0, 0, 0,
                                                                &keys));
    return keys.empty() ? 0 : keys.front();
  }
  // A slab of the story over the rectangle, 200 thick.
  UINT Slab(double x0, double y0, double x1, double y1, int nType = 301, UINT nStorK = k1F) {
    T_MODELER2_PARAM_MEMB p;
    p.nViewKind = 1;
    p.nStorK = nStorK;
    p.nMembType = nType;
    p.nSectK = DB()->GetTable<CClassThik>()->TR_GetOrCreateThikKByThickness(nType, 200);
    std::vector<UINT> keys;
    EXPECT_TRUE(CModeler2::Instance().TR_CreateByRect({x0, y0, 0}, {x1, y1, 0}, p, 1, &keys));
    return keys.empty() ? 0 : keys.front();
  }

  CClassMgrp* Mgrp() { return DB()->GetTable<CClassMgrp>(); }
  CClassUgrp* Ugrp() { return DB()->GetTable<CClassUgrp>(); }
  CClassMbtp* MbtpTable() { return DB()->GetTable<CClassMbtp>(); }
  T_MBTP_D Mbtp(UINT memb) {
    T_MBTP_D r;
    MbtpTable()->Get(DB()->GetClassMemb()->GetSubMembTypeKey(memb), r);
    return r;
  }
  // Changes a member's member-type record outside the commands (no undo entry counts).
  void EditMbtp(UINT memb, const std::function<void(T_MBTP_D&)>& fn) {
    T_MBTP_D r = Mbtp(memb);
    fn(r);
    MbtpTable()->TR_Modify(DB()->GetClassMemb()->GetSubMembTypeKey(memb), r);
    Settle();
  }
  // The member groups as (name, members) in key order.
  std::vector<std::pair<std::string, std::vector<UINT>>> Groups() {
    std::vector<std::pair<std::string, std::vector<UINT>>> out;
    for (const auto& [k, r] : Mgrp()->GetRecords()) out.emplace_back(r.strName, r.membs);
    return out;
  }
  const std::vector<std::string>& Messages() const { return printer.lines; }
  bool Said(const std::string& text) const {
    return std::find(printer.lines.begin(), printer.lines.end(), text) != printer.lines.end();
  }
  std::string Fmt(const char* key, const std::string& arg) { return DBFormatMessage(T(key), arg); }
};
