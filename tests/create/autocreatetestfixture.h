// A model for the automatic creation commands, driven through the interpreter: stories Base,
// 1F and 2F (heights 1000, 3000, 3000), 1F current in a plan view whose work plane lies at 1F's
// level (1000), concrete sections current for beams, sub-beams, columns and footings, a line
// foundation section, wall, mat and slab thicknesses, and helpers that place columns, beams, walls
// and a shown tracing drawing through the geometry service.
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "command/commandtestfixture.h"
#include "platform/db/classdmln.h"
#include "platform/db/classdmpt.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/classtrln.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/geomtypes.h"
#include "platform/db/modeler2.h"
#include "src/create/clcreatemembmanager.h"

class AutoCreateTest : public CommandTest {
 protected:
  static constexpr UINT kBase = 200000;
  static constexpr UINT k1F = 200001;
  static constexpr UINT k2F = 200002;
  static constexpr UINT kBeamSect = 1;     // concrete "SB" 400 x 600, beams
  static constexpr UINT kSteelBeamSect = 2;  // steel "H", beams
  static constexpr UINT kColumnSect = 3;   // concrete "SB", columns
  static constexpr UINT kSubBeamSect = 4;  // concrete "SB", sub-beams
  static constexpr UINT kFootingSect = 5;  // concrete "SB", isolated footings
  static constexpr UINT kLineFoundSect = 6;  // concrete "SB", line foundations
  static constexpr UINT kWallThik = 1;
  static constexpr UINT kMatThik = 2;
  static constexpr UINT kSlabThik = 3;
  static constexpr UINT kDrawing = 1;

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
      AddSection(kBeamSect, 201, T_SECT_D::KIND_CONCRETE, "SB", "G1");
      AddSection(kSteelBeamSect, 201, T_SECT_D::KIND_STEEL, "H", "H-500");
      AddSection(kColumnSect, 101, T_SECT_D::KIND_CONCRETE, "SB", "C1");
      AddSection(kSubBeamSect, 205, T_SECT_D::KIND_CONCRETE, "SB", "B1");
      AddSection(kFootingSect, 103, T_SECT_D::KIND_CONCRETE, "SB", "F1");
      AddSection(kLineFoundSect, 215, T_SECT_D::KIND_CONCRETE, "SB", "WF1");
      AddThickness(kWallThik, 202, 200);
      AddThickness(kMatThik, 310, 600);
      AddThickness(kSlabThik, 301, 150);
    }
    DB()->GetClassStor()->SetCurStor(k1F);
    for (const auto& [key, type] : {std::pair{kBeamSect, 201}, std::pair{kColumnSect, 101},
                                    std::pair{kSubBeamSect, 205}, std::pair{kFootingSect, 103},
                                    std::pair{kLineFoundSect, 215}})
      Sections()->SetCurSectK(key, type);
    DB()->GetTable<CClassThik>()->SetCurThikK(kWallThik, 202);
    DB()->GetTable<CClassThik>()->SetCurThikK(kMatThik, 310);
    DB()->GetTable<CClassThik>()->SetCurThikK(kSlabThik, 301);
    DB()->GetUndoCtrl()->Clear();
    view.SetDatabase(DB());
  }
  void TearDown() override {
    CCLCreateMembManager::GetInstance()->ResetForTest();
    CommandTest::TearDown();
  }

  DB_CDataBase* DB() { return doc.GetMDBCtrl()->GetDB(); }
  CClassSect* Sections() { return DB()->GetTable<CClassSect>(); }
  CClassMemb* Membs() { return DB()->GetClassMemb(); }
  void AddSection(UINT key, int type, int kind, const char* shape, const char* name) {
    T_SECT_D s;
    s.nID = static_cast<int>(key);
    s.nKind = kind;
    s.nMembType = type;
    s.strName = name;
    s.strShape = shape;
    s.dSize = {600, 400, 10, 15, 0, 0};
    Sections()->PrivateAdd(key, s);
  }
  void AddThickness(UINT key, int type, double t) {
    T_THIK_D th;
    th.nID = static_cast<int>(key);
    th.nMembType = type;
    th.dThickness = t;
    DB()->GetTable<CClassThik>()->PrivateAdd(key, th);
  }

  // A column of 1F standing at (x, y); its key.
  UINT AddColumn(double x, double y) {
    T_MODELER2_PARAM_MEMB p;
    p.nMembType = 101;
    p.nStorK = k1F;
    p.nSectK = kColumnSect;
    p.dTopHeight1 = 3000;
    std::vector<UINT> keys;
    EXPECT_TRUE(CModeler2::Instance().TR_CreateColumnByPos({x, y, 1000}, p, keys, 1));
    return keys.empty() ? 0 : keys.front();
  }
  // A line member of 1F's plane; its key.
  UINT AddBeam(double x1, double y1, double x2, double y2, int type = 201, UINT sect = kBeamSect) {
    T_MODELER2_PARAM_MEMB p;
    p.nMembType = type;
    p.nStorK = k1F;
    p.nSectK = sect;
    std::vector<UINT> keys;
    EXPECT_TRUE(CModeler2::Instance().TR_CreateLineMemberBy2Pos({x1, y1, 0}, {x2, y2, 0}, p, 1, nullptr, 0, 0, 0, 0,
                                                                0, &keys));
    return keys.empty() ? 0 : keys.front();
  }
  // A wall of the story standing on its level, 3000 high; its key.
  UINT AddWall(UINT story, double x1, double y1, double x2, double y2) {
    T_MODELER2_PARAM_MEMB p;
    p.nMembType = 202;
    p.nStorK = story;
    p.nSectK = kWallThik;
    p.dThickness = 200;
    p.dTopHeight1 = p.dTopHeight2 = 3000;
    const double z = DB()->GetClassStor()->GetStorStartLevel(story);
    std::vector<UINT> keys;
    EXPECT_TRUE(CModeler2::Instance().TR_CreateWallByPoints({{x1, y1, z}, {x2, y2, z}}, p, 1, nullptr, 1, 0, &keys));
    return keys.empty() ? 0 : keys.front();
  }
  // A tracing drawing shown by 1F and by the view, with lines x = xs[i] and y = ys[j] reaching
  // 1000 beyond the others.
  void AddTracingGrid(const std::vector<double>& xs, const std::vector<double>& ys) {
    const auto [x0, x1] = std::minmax_element(xs.begin(), xs.end());
    const auto [y0, y1] = std::minmax_element(ys.begin(), ys.end());
    std::vector<std::array<double, 4>> lines;
    for (double x : xs) lines.push_back({x, *y0 - 1000, x, *y1 + 1000});
    for (double y : ys) lines.push_back({*x0 - 1000, y, *x1 + 1000, y});
    AddTracingLines(lines);
  }
  // A tracing drawing shown by 1F and by the view, with the lines (x1, y1, x2, y2).
  void AddTracingLines(const std::vector<std::array<double, 4>>& lines) {
    CDBCommandGuard step(DB(), "tracing");
    T_TRLN_D drawing;
    drawing.strName = "grid";
    drawing.nKind = T_TRLN_D::KIND_LAYERED;
    drawing.nShow = 1;
    DB()->GetTable<CClassTrln>()->PrivateAdd(kDrawing, drawing);
    UINT pt = 1, line = 1;
    for (const auto& [ax, ay, bx, by] : lines) {
      DB()->GetTable<CClassDmpt>()->PrivateAdd(pt, {ax, ay});
      DB()->GetTable<CClassDmpt>()->PrivateAdd(pt + 1, {bx, by});
      DB()->GetTable<CClassDmln>()->PrivateAdd(line++, {kDrawing, 0, 0, pt, pt + 1});
      pt += 2;
    }
    T_STOR_D story = *DB()->GetClassStor()->Find(k1F);
    story.nTrlnK = kDrawing;
    DB()->GetClassStor()->PrivateModify(k1F, story);
    step.Commit();
    view.ShowTracingLine(kDrawing, TRUE);
    DB()->GetUndoCtrl()->Clear();
  }
  void Select(const std::vector<UINT>& membs) { doc.GetViewCtrl()->SelectMemb(nullptr, membs); }

  // The members of a type, in key order.
  std::vector<UINT> Of(int type) {
    std::vector<UINT> out;
    for (const auto& [k, r] : Membs()->GetRecords())
      if (r.nMembType == type) out.push_back(k);
    return out;
  }
  // The plan ends of a line member, the lower end first.
  std::pair<T_POINT2D, T_POINT2D> PlanEnds(UINT key) {
    T_POINT3D a, b;
    Membs()->GetLineInfo(key, a, b);
    T_POINT2D p{a.x, a.y}, q{b.x, b.y};
    if (std::pair{q.x, q.y} < std::pair{p.x, p.y}) std::swap(p, q);
    return {p, q};
  }
  std::string SectName(UINT key) {
    T_SECT_D s;
    return Sections()->Get(key, s) ? s.strName : std::string();
  }
  // The names of the sections of a type, in key order.
  std::vector<std::string> SectNames(int type) {
    std::vector<std::string> out;
    for (const auto& [k, s] : Sections()->GetRecords())
      if (s.nMembType == type) out.push_back(s.strName);
    return out;
  }
  int Undos() { return DB()->GetUndoCtrl()->GetUndoCount(); }
  void TypeAll(std::initializer_list<const char*> answers) {
    for (const char* a : answers) Type(a);
  }
};
