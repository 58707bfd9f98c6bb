// Divide (DIV): straight beams or walls divided where reference members cross them or at
// reference points, into equal parts, or (walls) at their openings, where each opening becomes
// a lintel beam over it and a non-structural wall under it. Each run is one undo step.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classawop.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/flagctrl.h"
#include "platform/db/initctrl.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "platform/db/unitctrl.h"
#include "platform/db/viewctrl.h"
#include "src/command/commandhelper.h"
#include "src/edit/editselect.h"

namespace {

// Divides beams or walls in one of three ways, chosen by what the user answers: at reference
// members and points, into equal parts, or at wall openings. CmdEditDivide() is called once for
// each input and keeps its place in m_nStep and its targets in m_clDivide. The helpers before it
// find where a reference meets a member in plan and make the node there. Each way opens one
// database command, does its cuts inside it and ends it through the same closing step, so a run is
// kept or taken back as a whole.
constexpr int kSillWallType = 218;
constexpr int kLintelType = 201;
constexpr UINT kBeamCommandId = 122;

// Only the keys of the map are wanted, as the list of types for FilterByMembType.
std::vector<int> TypesOf(const std::map<int, int>& map) {
  std::vector<int> types;
  for (const auto& [t, n] : map) types.push_back(t);
  return types;
}

// The two ends of a member in 3-D (a point member: its bottom and top).
bool MemberEnds(const CClassMemb& memb, UINT nKey, T_POINT3D& p1, T_POINT3D& p2) {
  if (memb.GetLineInfo(nKey, p1, p2)) return true;
  std::vector<T_POINT3D> pts;
  // A member without exactly two points gives no line, and the caller then finds no crossing on
  // it.
  if (!memb.GetPontDList3D(nKey, pts) || pts.size() != 2) return false;
  p1 = pts[0];
  p2 = pts[1];
  return true;
}

// Zero for parallel vectors. Divided by the length of the first vector, it is the signed distance
// of the second one's tip from the line of the first.
double Cross2D(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Where the segment b1-b2 meets the member a1-a2 in plan (an end touching included, within
// tol), as a point of the member (its height on the member).
bool CrossingOnMember(const T_POINT3D& a1, const T_POINT3D& a2, const T_POINT3D& b1, const T_POINT3D& b2,
                      double tol, T_POINT3D& out) {
  const double dx = a2.x - a1.x, dy = a2.y - a1.y;
  const double ex = b2.x - b1.x, ey = b2.y - b1.y;
  const double len = std::hypot(dx, dy);
  // A member without length in plan, such as an upright one, cannot be crossed here, and t below
  // divides by len.
  if (len <= tol) return false;
  const double eLen = std::hypot(ex, ey);
  double t = 0.0;
  if (eLen <= tol) {
    // A vertical reference: its plan point.
    t = ((b1.x - a1.x) * dx + (b1.y - a1.y) * dy) / (len * len);
    // The cross product over the length is the distance from the member's line: for a member from
    // (0,0) to (10,0) and a point at (4,3) it is 30 / 10 = 3.
    if (std::fabs(Cross2D(dx, dy, b1.x - a1.x, b1.y - a1.y)) / len > tol) return false;
  } else {
    const double denom = Cross2D(dx, dy, ex, ey);
    // denom is len times eLen times the sine of the angle between the two, so the limit tests the
    // angle alone, whatever the lengths. Parallel lines have no single crossing.
    if (std::fabs(denom) <= 1e-12 * len * eLen) return false;
    // t and u are the fractions along the member and along the reference. For a member
    // (0,0)-(10,0) and a reference (4,-2)-(4,6), denom is 80, t is 32 / 80 = 0.4 and u is 20 / 80
    // = 0.25, so they meet at (4,0).
    t = Cross2D(b1.x - a1.x, b1.y - a1.y, ex, ey) / denom;
    const double u = Cross2D(b1.x - a1.x, b1.y - a1.y, dx, dy) / denom;
    // The fractions are turned into lengths so that tol is a distance. A reference that ends
    // within tol of the member still counts.
    if (u * eLen < -tol || (1.0 - u) * eLen < -tol) return false;
  }
  if (t * len < -tol || (1.0 - t) * len < -tol) return false;
  // t is not clamped, so the point may lie up to tol beyond an end. The height follows the
  // member's slope: from 0 to 5, t = 0.4 gives 2.
  out = {a1.x + t * dx, a1.y + t * dy, a1.z + t * (a2.z - a1.z)};
  return true;
}

// The node of the pattern's story at a global point: the one there, else a new one that copies
// the pattern's other fields. 0 when it cannot be made.
UINT NodeAt(const CClassPont& pont, const T_PONT_D& pattern, const T_POINT3D& pt) {
  T_PONT_D rec = pont.ConvertGCSToPosOfStory(pt.x, pt.y, pt.z, pattern.nStorK);
  T_PONT_D node = pattern;
  node.x = rec.x;
  node.y = rec.y;
  node.dOffset = rec.dOffset;
  node.nOffsetRef = rec.nOffsetRef;
  return CModeler2::Instance().TR_CreatePointFromRecord(node);
}

// A catalogue text shown in a message box; nothing for an empty one.
void ShowError(const std::string& key) {
  if (!key.empty()) AfxMessageBoxKey(key);
}

}  // namespace

// m_nStep carries the command from call to call: 1 and 2 collect the targets, 3 asks for
// references, 4 divides at them or moves to 5 on the answer "E", and 5 takes "O" or a count. A
// step that does not return runs on into the next one, so targets selected beforehand lead
// straight to the prompt for references.
int CCommandHelper::CmdEditDivide(const std::string* text) {
  DB_CDataBase* pDB = edit::ModelDB();
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  if (!AfxGetMainWnd() || !CDBDoc::m_pDBDoc || !pDB || !pView || !edit::ModelViewCtrl()) return FALSE;
  CClassMemb* pMemb = pDB->GetClassMemb();
  CClassPont* pPont = pDB->GetClassPont();
  CClassAwop* pAwop = pDB->GetTable<CClassAwop>();
  CClassThik* pThik = pDB->GetTable<CClassThik>();
  CClassSect* pSect = pDB->GetTable<CClassSect>();
  CClassStor* pStor = pDB->GetClassStor();
  if (!pMemb || !pPont || !pAwop || !pThik || !pSect || !pStor) return FALSE;
  // A reference into m_clDivide, because the targets chosen in step 2 have to last until a later
  // call divides them.
  std::vector<UINT>& keys = m_clDivide.aMembKeys;
  const std::string answer = text ? *text : std::string();
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  const int nViewKind = edit::ViewKind();

  // Resets m_clDivide too, which empties keys, so the targets must not be used after it.
  auto finish = [this] {
    edit::EndEdit(*this);
    m_clDivide.Reset();
    return TRUE;
  };
  // The step's end: kept, or taken back with the error shown.
  auto close = [&](CDBCommand& cmd, bool bOk, const std::string& error) {
    // All cuts of a run are made inside cmd, so a failure at the last member also takes back those
    // made before it.
    if (bOk) {
      pDB->CommitCommand(&cmd);
      edit::ClearModelSelection();
    } else {
      pDB->CancelCommand(&cmd);
      ShowError(error);
    }
    return finish();
  };

  if (m_nStep == 0) {
    m_clDivide.Reset();
    m_nStep = 1;
  }
  if (m_nStep == 1) {
    pView->GetSelectedMembers(keys, 1);
    m_nStep = 2;
    if (keys.empty()) {
      SetPrompt(edit::Text("IDS_MAIN_Select_Target"));
      m_bWaiting = TRUE;
      return TRUE;
    }
  }
  if (m_nStep == 2) {
    // Still empty when nothing was selected at the start; the user's selection is read now.
    if (keys.empty()) pView->GetSelectedMembers(keys, 1);
    if (keys.empty()) {
      m_bWaiting = TRUE;
      return TRUE;
    }
    std::vector<UINT> beams = keys, walls = keys;
    // The filters work on copies, so keys stays whole for the comparison below. Walls are counted
    // only when there is no beam, so a mixed selection falls short: 3 beams and 2 walls give 3
    // against 5 and are refused.
    m_clDivide.n1 = pMemb->FilterByMembType(TypesOf(CClassMemb::GetBeamTypeMap()), beams);
    m_clDivide.n2 = m_clDivide.n1 == 0 ? pMemb->FilterByMembType(TypesOf(CClassMemb::GetWallTypeMap()), walls) : 0;
    const int nAll = static_cast<int>(keys.size());
    const int nKind = m_clDivide.n1 > 0 ? m_clDivide.n1 : m_clDivide.n2;
    if (nKind != nAll) {
      AfxMessageBoxKey(nKind > 0 ? "IDS_MAIN_GROUP_MEMB_SELECT_NOT_ONETYPE" : "IDS_MAIN_GROUP_MEMB_SELECT_NOT_APLYTYPE");
      // A new selection is taken at the next Enter.
      keys.clear();
      m_bWaiting = TRUE;
      return FALSE;
    }
    m_nStep = 3;
  }
  if (m_nStep == 3) {
    // The targets are unselected so that step 4 reads only the references from the selection.
    edit::ModelViewCtrl()->UnselectAll(nullptr, 1);
    SetPrompt(std::string("기준 부재 지정 [균등 분할(E)]"));
    m_nStep = 4;
    m_bWaiting = TRUE;
    return TRUE;
  }

  // This comes before the division at references because both belong to step 4, and the answer
  // tells them apart.
  if (m_nStep == 4 && answer == "E") {
    if (m_clDivide.n1 > 0)
      SetPrompt(edit::Text("IDS_MAIN_Input_Count"));
    else
      SetPrompt(edit::Text("IDS_MAIN_Input_Count_with_Open"));
    m_nStep = 5;
    return TRUE;
  }

  if (m_nStep == 4) {
    // At the reference members and points selected now.
    std::vector<UINT> refMembs, refPonts;
    pView->GetSelectedMembers(refMembs, 1);
    pView->GetSelectedPoints(refPonts, 1);
    // Without a reference the command stays in step 4 and waits for another selection.
    if (refMembs.empty() && refPonts.empty()) {
      m_bWaiting = TRUE;
      return FALSE;
    }
    CDBCommand cmd(pDB);
    cmd.SetCmd("Divide Member", 2, 0, 1, CClassPont::UR_PONT_CMD);
    if (!pDB->BeginCommand(&cmd)) return FALSE;
    bool bOk = true;
    std::string error;
    for (UINT k : keys) {
      T_MEMB_D memb;
      if (!pMemb->Get(k, memb)) {
        pDB->CancelCommand(&cmd);
        finish();
        return FALSE;
      }
      // A wall with openings is refused here and stops the whole run; such walls are divided
      // through the answer "O".
      if (CClassMemb::IsWall(static_cast<UINT>(memb.nMembType)) && pAwop->Exist(k)) {
        bOk = false;
        error = "IDS_MAIN_GROUP_MEMB_SELECT_WALL_OPEN_EX";
        break;
      }
      T_POINT3D a1, a2;
      const bool bLine = MemberEnds(*pMemb, k, a1, a2);
      std::vector<T_POINT3D> crossings;
      for (UINT r : refMembs) {
        T_POINT3D b1, b2, pt;
        // A target can also be among the references, and it must not be crossed with itself.
        // Without a line a1 and a2 hold no ends, so bLine is tested first.
        if (r != k && bLine && MemberEnds(*pMemb, r, b1, b2) && CrossingOnMember(a1, a2, b1, b2, tol, pt))
          crossings.push_back(pt);
      }
      // A member that no reference member meets, with no reference points either, stays whole and
      // is no error.
      if (crossings.empty() && refPonts.empty()) continue;
      std::vector<UINT> ends;
      T_PONT_D pattern;
      // The first end node of the member is the pattern for the new nodes, which take its story
      // and other fields.
      if (!pMemb->GetPontDListOfLineType(k, ends) || ends.empty() || !pPont->Get(ends.front(), pattern)) {
        bOk = false;
        error = "IDS_MAIN_GROUP_MEMB_SELECT_PONT_NOTEXIST";
        break;
      }
      std::vector<UINT> nodes;
      for (const T_POINT3D& pt : crossings) {
        const UINT n = NodeAt(*pPont, pattern, pt);
        if (!n) {
          bOk = false;
          error = "IDS_MAIN_GROUP_MEMB_SELECT_PONT_NOTCREAT";
          break;
        }
        nodes.push_back(n);
      }
      if (!bOk) break;
      const bool bWall = CClassMemb::IsWall(static_cast<UINT>(memb.nMembType));
      for (UINT p : refPonts) {
        T_POINT3D pos, onMemb;
        // A reference point that is already among the nodes made from crossings is not added a
        // second time.
        if (std::find(nodes.begin(), nodes.end(), p) != nodes.end() || !bLine || !pPont->Get3DPos(p, pos)) continue;
        // Passing the position as both ends gives a reference without length, so
        // CrossingOnMember() tests the distance of the point from the member in plan.
        if (!CrossingOnMember(a1, a2, pos, pos, tol, onMemb)) continue;
        // On a wall the node takes the height of the wall's first end. On a beam it keeps the
        // height of the reference point.
        if (bWall) pos.z = a1.z;
        const UINT n = NodeAt(*pPont, pattern, pos);
        if (!n) {
          bOk = false;
          error = "IDS_MAIN_GROUP_MEMB_SELECT_PONT_NOTCREAT";
          break;
        }
        nodes.push_back(n);
      }
      if (!bOk) break;
      std::vector<UINT> parts;
      if (!CModeler2::Instance().TR_DivideMemberAtPoints(nViewKind, nodes, k, parts, 0)) {
        bOk = false;
        // With an empty key close() takes the step back without showing a message.
        error.clear();
        break;
      }
    }
    return close(cmd, bOk, error);
  }

  // Step 5: walls at their openings.
  if (answer == "O") {
    CDBCommand cmd(pDB);
    cmd.SetCmd("Divide Member", 2, 0, 1, CClassPont::UR_PONT_CMD);
    if (!pDB->BeginCommand(&cmd)) return FALSE;
    T_PREFERENCE pref;
    CInitCtrl::GetPreference(pref);
    const double lenTol = pref.dLengthTolerance;
    bool bOk = true;
    std::string error;
    // A failure does not leave the loops. The remaining openings and walls are still worked
    // through, then close() cancels everything and shows the error noted last.
    auto fail = [&](const char* key) {
      bOk = false;
      error = key;
    };
    for (UINT k : keys) {
      std::vector<T_AWOP_INFO> openings;
      // One wall without openings among the targets is enough to have the whole run taken back.
      if (!pAwop->Exist(k) || !pAwop->GetWallOpeningInfo(k, openings)) {
        fail("IDS_MAIN_GROUP_MEMB_SELECT_WALL_NO_OPEN");
        continue;
      }
      T_MEMB_D wall;
      if (!pMemb->Get(k, wall)) {
        fail("IDS_MAIN_GROUP_MEMB_SELECT_MEMB_NOTEXIST");
        continue;
      }
      T_PONT_D n1, n2;
      if (wall.nodes.size() != 2 || !pPont->Get(wall.nodes.front(), n1) || !pPont->Get(wall.nodes.back(), n2)) {
        fail("IDS_MAIN_GROUP_MEMB_SELECT_CANNOT_DIVIDE");
        continue;
      }
      const double dx = n2.x - n1.x, dy = n2.y - n1.y;
      const double len = std::hypot(dx, dy);
      UINT cur = k;  // the rest of the wall beyond the openings done
      // The node at a distance along the wall, and the wall split there.
      auto splitAt = [&](double d, T_POINT3D& pos) -> bool {
        // The new node copies the wall's first end and moves along the wall in plan: with ends at
        // (0,0) and (6000,0), d = 1500 puts it at (1500,0).
        T_PONT_D rec = n1;
        rec.x = n1.x + d * dx / len;
        rec.y = n1.y + d * dy / len;
        const UINT n = CModeler2::Instance().TR_CreatePointFromRecord(rec);
        UINT beyond = 0;
        if (!n || !CModeler2::Instance().TR_SplitMemberAtPoint(nViewKind, n, cur, beyond, 1, 0)) return false;
        // From here on cur is the piece behind the cut, so the next distance has to lie further
        // along the wall.
        cur = beyond;
        pos = pPont->ConvTo3DPos(rec);
        return true;
      };
      // The openings have to come in order of their distance from the first end, because cur holds
      // only what lies beyond the last cut.
      for (const T_AWOP_INFO& op : openings) {
        T_POINT3D left = pPont->ConvTo3DPos(n1), right = pPont->ConvTo3DPos(n2);
        // An opening that starts within the tolerance of the wall's end needs no cut there, and
        // left stays at that end.
        if (op.dDist > lenTol && !splitAt(op.dDist, left)) {
          fail("IDS_MAIN_GROUP_MEMB_SELECT_PONT_NOTCREAT");
          continue;
        }
        // part is taken before the second cut moves cur on, so it names the stretch that holds the
        // opening. In a wall 6000 long with an opening 2000 wide at 1500, the cuts fall at 1500
        // and 3500, and part is the piece between them.
        UINT part = cur;
        if (len - op.dDist - op.dWidth > lenTol && !splitAt(op.dDist + op.dWidth, right)) {
          fail("IDS_MAIN_GROUP_MEMB_SELECT_PONT_NOTCREAT");
          continue;
        }
        T_MEMB_D partRec;
        // The record, thickness and height are read before the piece is deleted, because the
        // lintel and the lower wall are built from them.
        if (!pMemb->Get(part, partRec)) continue;
        const UINT nThik = pMemb->GetThikK(part);
        const double thickness = nThik ? pThik->GetThickness(nThik) : 0.0;
        const double height = pMemb->calcWallHeight(part);
        if (!pMemb->PrivateDelWithAttached(part)) {
          fail("IDS_MAIN_GROUP_MEMB_SELECT_CANNOT_DIVIDE");
          continue;
        }
        // Both new pieces need the thickness, so without one nothing is built in place of the
        // deleted stretch.
        if (!nThik) continue;
        if (height <= lenTol) {
          fail("IDS_MAIN_GROUP_MEMB_SELECT_CANNOT_DIVIDE");
          continue;
        }
        // The lintel over the opening: a section of the wall's thickness and the depth above it,
        // an equal one when the model has it, else a new one.
        const double depth = height - op.dSill - op.dHeight;
        // In a wall 3000 high, an opening 1200 high with its sill at 900 leaves a depth of 3000 -
        // 900 - 1200 = 900. An opening that reaches the top leaves none and gets no lintel.
        if (thickness > lenTol && depth > lenTol) {
          T_SECT_D sect;
          sect.nKind = T_SECT_D::KIND_CONCRETE;
          sect.nMembType = kLintelType;
          sect.strShape = "SB";
          sect.strName = FormatC("%.0fX%.0f", CUnitCtrl::ConvertCurUnitData2TgtUnit(0, 0, 1, thickness),
                                 CUnitCtrl::ConvertCurUnitData2TgtUnit(0, 0, 1, depth));
          sect.nID = pSect->GetNewID(kLintelType, 1);
          sect.dSize[0] = depth;
          sect.dSize[1] = thickness;
          CSectUtil::CalcSectData(sect);
          UINT nSect = pSect->GetSameSectK(kLintelType, sect);
          if (!nSect) {
            nSect = pSect->GetNewKey();
            sect.nKey = nSect;
            if (!pSect->PrivateAdd(nSect, sect)) {
              fail("IDS_MAIN_GROUP_MEMB_SELECT_CANNOT_DIVIDE");
              continue;
            }
          }
          T_MODELER2_PARAM_MEMB param;
          param.Initialize();
          if (!m_util.FillMembParam(kBeamCommandId, param)) {
            fail("IDS_MAIN_GROUP_MEMB_SELECT_CANNOT_DIVIDE");
            continue;
          }
          // The ends are global positions of the wall's top.
          param.nViewKind = 2;
          // Section and material are set after FillMembParam, so they replace whatever it put in
          // these fields. The lintel keeps the material of the wall it came from.
          param.nSectK = nSect;
          param.nMatlK = partRec.nMatlK;
          if (!CModeler2::Instance().TR_CreateLineMemberBy2Pos(left, right, param, 0)) {
            fail("IDS_MAIN_GROUP_MEMB_SELECT_CANNOT_DIVIDE");
            continue;
          }
        }
        // The wall under the opening, up to the sill.
        const double lower = op.dHeight + (depth > 0.0 ? depth : 0.0);
        // lower is the distance from the wall's top down to the sill. In the case above it is 1200
        // + 900 = 2100, which leaves 900 of wall to build; an opening down to the floor leaves
        // nothing.
        if (height - lower > lenTol && thickness > lenTol) {
          T_MODELER2_PARAM_MEMB param;
          param.Initialize();
          param.nViewKind = 2;
          param.nStorK = pStor->GetCurStor();
          param.nMembType = kSillWallType;
          param.nMatlK = partRec.nMatlK;
          param.nSectK = pThik->TR_GetOrCreateThikKByThickness(kSillWallType, thickness);
          // Both ends are moved down from the wall's top to the height of the sill.
          const T_POINT3D l{left.x, left.y, left.z - lower}, r{right.x, right.y, right.z - lower};
          if (!CModeler2::Instance().TR_CreateLineMemberBy2Pos(l, r, param, 0)) fail("IDS_MAIN_GROUP_MEMB_SELECT_CANNOT_DIVIDE");
        }
      }
    }
    return close(cmd, bOk, error);
  }

  // Step 5: equal parts.
  int n = 0;
  {
    const auto [ptr, ec] = std::from_chars(answer.data(), answer.data() + answer.size(), n);
    // The whole answer has to be a number: "3a" stops at the "a", and empty or too large input
    // sets ec. Each of these becomes 0 and is refused below.
    if (ec != std::errc() || ptr != answer.data() + answer.size()) n = 0;
  }
  // m_nStep stays at 5, so the next answer is read as a count or "O" again.
  if (n <= 0) {
    AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_MEMBERID");
    return FALSE;
  }
  CDBCommand cmd(pDB);
  cmd.SetCmd("Divide Member", 2, 0, 1, CClassPont::UR_PONT_CMD);
  if (!pDB->BeginCommand(&cmd)) return FALSE;
  bool bOk = true;
  std::string error;
  for (UINT k : keys) {
    T_MEMB_D memb;
    // A target that no longer exists is passed over here, while the division at references cancels
    // the run for it.
    if (!pMemb->Get(k, memb)) continue;
    if (CClassMemb::IsWall(static_cast<UINT>(memb.nMembType)) && pAwop->Exist(k)) {
      bOk = false;
      error = "IDS_MAIN_GROUP_MEMB_SELECT_WALL_OPEN_EX";
      break;
    }
    // The points below are spaced along the straight line between the two ends, which a curved
    // member does not follow.
    if (memb.bCurved) {
      bOk = false;
      error = "IDS_MAIN_GROUP_MEMB_SELECT_MEMB_CURVED";
      break;
    }
    T_PONT_D n1, n2;
    if (memb.nodes.size() != 2 || !pPont->Get(memb.nodes.front(), n1) || !pPont->Get(memb.nodes.back(), n2)) continue;
    UINT cur = k;
    // n parts need n - 1 cuts, so a count of 1 changes nothing.
    for (int i = 1; i < n && bOk; ++i) {
      T_PONT_D rec = n1;
      // Each point is measured from the first end, so rounding does not add up from cut to cut.
      // Ends at x = 0 and 8 with n = 4 give 2, 4 and 6.
      rec.x = n1.x + i * (n2.x - n1.x) / n;
      rec.y = n1.y + i * (n2.y - n1.y) / n;
      // Every division point is made, or nothing is divided.
      const UINT node = CModeler2::Instance().TR_CreatePointFromRecord(rec);
      UINT beyond = 0;
      if (!node || !CModeler2::Instance().TR_SplitMemberAtPoint(nViewKind, node, cur, beyond, 1, 0)) {
        bOk = false;
        error = "IDS_MAIN_GROUP_MEMB_SELECT_PONT_NOTCREAT";
        break;
      }
      // The next point lies in the piece beyond this cut, so that piece is the one to split next.
      cur = beyond;
    }
    if (!bOk) break;
  }
  return close(cmd, bOk, error);
}
