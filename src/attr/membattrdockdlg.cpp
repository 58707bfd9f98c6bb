/*
 * Fills a property list from the selected members or nodes and sends an edited row to the
 * operations bound to its name. UpdatePropList reloads keys and records, works out the captions
 * and then builds the groups; the captions come first because they set m_bMixed and m_strMatl,
 * which the row builders read. A builder leaves its row out where it does not apply and shows
 * "various" where the members differ. Edits return through the list's callbacks. m_bBusy holds
 * back refreshes while an operation runs, until UnselectAndReselect selects the same keys again.
 */
#include "membattrdockdlg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "attrlabels.h"
#include "attrmembtypes.h"
#include "attrunits.h"
#include "platform/base/mainframeservice.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/base/wndmsg.h"
#include "platform/db/classclwz.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classmemg.h"
#include "platform/db/classpgrp.h"
#include "platform/db/classpont.h"
#include "platform/db/classsdir.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/flagctrl.h"
#include "src/dialogs/unitdlg.h"

using namespace attrtext;

// One matching name is enough. A SUBSTRING rule accepts its name anywhere inside the row label, so
// a single rule can serve several rows.
bool T_ATTR_APPLY_RULE::Matches(const std::string& rowName) const {
  for (const char* n : names) {
    if (nMatch == EXACT ? rowName == n : rowName.find(n) != std::string::npos) return true;
  }
  return false;
}

const std::vector<T_ATTR_APPLY_RULE>& CMembAttrDockDlg::GetApplyRules() {
  using R = T_ATTR_APPLY_RULE;
  // Built once on the first call and kept, so the returned reference stays valid. The fields are
  // the names, the way to match, the mode (1 for members, 0 for nodes), the operation, and whether
  // it belongs to a button. kName appears twice, and the mode tells the two apart.
  static const std::vector<R> rules = {
      {{kSection, kThickness}, R::EXACT, 1, "ApplySection", false},
      {{kDepthJ}, R::EXACT, 1, "ApplyJEndDepth", false},
      {{kNodeSub}, R::SUBSTRING, 1, "ApplyNodeLevel", false},
      {{kBetaAngle}, R::EXACT, 1, "ApplyBetaAngle", false},
      {{kStepCount}, R::EXACT, 1, "ApplyStepCount", false},
      {{kCrane}, R::EXACT, 1, "ApplyCrane", false},
      {{kLength}, R::EXACT, 1, "ApplyLength", false},
      {{kPileCount}, R::EXACT, 1, "ApplyPileCount", false},
      {{kPileRowsLeft}, R::EXACT, 1, "ApplyPileRowsLeft", false},
      {{kPileRowsRight}, R::EXACT, 1, "ApplyPileRowsRight", false},
      {{kMatlName}, R::EXACT, 1, "ApplyMaterial", false},
      {{kUnitWeight}, R::EXACT, 1, "ApplyUnitWeight", false},
      {{kOpeningBottom, kOpeningSize}, R::EXACT, 1, "ApplyOpening", false},
      {{kFrameEnd}, R::EXACT, 1, "ApplyEndRelease", false},
      {{kEccentricitySub}, R::SUBSTRING, 1, "ApplyEccentricity", false},
      {{kRefMemberSub}, R::SUBSTRING, 1, "ApplyRefMember", false},
      {{kRefDirectionSub}, R::SUBSTRING, 1, "ApplyRefDirection", false},
      {{kLevelDiff}, R::EXACT, 1, "ApplyLevelDiff", false},
      // Both names contain "레벨".
      {{kLevelMoveDirSub, kLevelMoveDistSub}, R::SUBSTRING, 1, "ApplyLevelMove", false},
      {{kFrameStiff}, R::EXACT, 1, "ApplyFrameStiffFactor", false},
      {{kWallStiff}, R::EXACT, 1, "ApplyWallStiffFactor", false},
      {{kSlabStiff}, R::EXACT, 1, "ApplySlabStiffFactor", false},
      {{kMomentRedist}, R::EXACT, 1, "ApplyMomentRedist", false},
      {{kEffLength}, R::EXACT, 1, "ApplyEffLengthFactor", false},
      {{kUnbraced}, R::EXACT, 1, "ApplyUnbracedLength", false},
      {{kSlenderLimit}, R::EXACT, 1, "ApplySlenderLimit", false},
      {{kRebarDir}, R::EXACT, 1, "ApplyRebarDirection", false},
      {{kSlabRebarType}, R::EXACT, 1, "ApplySlabRebarType", false},
      {{kRibDir}, R::EXACT, 1, "ApplyRibDirection", false},
      {{kSupport}, R::EXACT, 1, "ApplySupportFlag", false},
      {{kMembColor}, R::EXACT, 1, "ApplyMembColor", false},
      {{kBorderColor}, R::EXACT, 1, "ApplyBorderColor", false},
      {{kTransparency}, R::EXACT, 1, "ApplyTransparency", false},
      {{kSupportCond}, R::EXACT, 0, "ApplySupportCond", false},
      {{kName}, R::EXACT, 1, "ApplyMembName", false},
      {{kName}, R::EXACT, 0, "ApplyNodeName", false},
      {{kOpeningSub}, R::SUBSTRING, 1, "DeleteOpeningItem", true},
      {{kSlabLinkSub}, R::SUBSTRING, 1, "SlabUnlink", true},
  };
  return rules;
}

// The system hands out the number for a registered name at run time and returns the same one for
// the same name. These ids are therefore not constants and cannot be switch cases, hence the chain
// of comparisons in OnMessage.
UINT CMembAttrDockDlg::WM_PROPLIST2_CHANGE_VALUE() { return RegisterWindowMessage("WM_PROPLIST2_CHANGE_VALUE"); }
UINT CMembAttrDockDlg::ID_ATTR_ITEM_DEL() { return RegisterWindowMessage("ID_ATTR_ITEM_DEL"); }
UINT CMembAttrDockDlg::ID_ATTR_LINK_DEL() { return RegisterWindowMessage("ID_ATTR_LINK_DEL"); }
UINT CMembAttrDockDlg::ID_ATTR_PILE_REDUCE() { return RegisterWindowMessage("ID_ATTR_PILE_REDUCE"); }

CMembAttrDockDlg::CMembAttrDockDlg() {
  RegisterWindowMessage("WM_PROPLIST2_COMMAND");
  // The list notifies through these two callbacks: the first for a changed value, the second for a
  // button's message. Both hold this, so the dialog must keep its address while the list can call
  // them.
  m_list.SetNotifyWindow([this]() { OnPropListChangeValue(); }, [this](UINT nMessage) { OnMessage(nMessage); });
  m_fnShowBar = [](BOOL bShow) {
    if (I_MainFrameBase* p = I_MainFrameBase::GetMySelf()) p->ShowMembAttrBar(bShow);
  };
  m_fnCommand = [](const std::string& text) {
    if (I_MainFrameBase* p = I_MainFrameBase::GetMySelf()) p->RunCommandKeyword(text);
  };
  // These defaults look up the main frame at each call instead of keeping a pointer, so they
  // notice when it is gone.
  m_fnMainWindow = []() { return I_MainFrameBase::GetMySelf() != nullptr; };
}

// FALSE means the message is not one of the panel's own.
BOOL CMembAttrDockDlg::OnMessage(UINT nMessage) {
  if (nMessage == WM_PROPLIST2_CHANGE_VALUE())
    OnPropListChangeValue();
  else if (nMessage == ID_ATTR_ITEM_DEL())
    OnAttrItemDel();
  else if (nMessage == ID_ATTR_LINK_DEL())
    OnAttrLinkDel();
  else if (nMessage == ID_ATTR_PILE_REDUCE())
    OnAttrPileReduce();
  else
    return FALSE;
  return TRUE;
}

void CMembAttrDockDlg::OnInitDialog() {
  // The start goes through the same path as a click, so target, text and rows are set up together.
  OnClickedRadioMode(MODE_MEMB);
}

void CMembAttrDockDlg::OnClickedRadioMode(int nMode) {
  // Any value other than MODE_NODE is taken as member mode.
  m_nMode = nMode == MODE_NODE ? MODE_NODE : MODE_MEMB;
  m_sel.SetTarget(m_nMode == MODE_MEMB ? CSelectUpdator::TARGET_MEMB : CSelectUpdator::TARGET_NODE);
  // The text is refreshed here as well, since UpdatePropList may return early when there is no
  // document or an operation is running.
  m_sel.UpdateText(m_sel.GetTarget(), 0);
  UpdatePropList();
}

bool CMembAttrDockDlg::HaveDocument() const {
  // The document remembered at the last refresh must still be the current one. Otherwise m_pDB and
  // m_pMemb could point into a document that has gone.
  return m_pDoc && m_pDoc == CDBDoc::m_pDBDoc && m_pDB && m_pMemb;
}

// Drops the pointers together with everything that was read through them. With m_pDoc null
// HaveDocument fails, so an edit that arrives later does nothing.
void CMembAttrDockDlg::ForgetDocument() {
  m_pDoc = nullptr;
  m_pDB = nullptr;
  m_pMemb = nullptr;
  m_keys.clear();
  m_membs.clear();
  m_bMixed = FALSE;
  m_strMatl.clear();
  m_strTypeCaption.clear();
  m_strStoryCaption.clear();
  m_list.RemoveAll();
  m_sel.SetDatabase(nullptr);
  if (m_fnRefreshed) m_fnRefreshed();
}

void CMembAttrDockDlg::OnUpdate(CView* /*pSender*/, long lHint, CObject* /*pHint*/) {
  // A document that goes is forgotten even when the main window is already gone: its tables
  // must never be read again.
  if (lHint == UPDATE_DOCUMENT_DETACHED) {
    ForgetDocument();
    return;
  }
  if (!m_fnMainWindow || !m_fnMainWindow()) return;
  switch (lHint) {
    // Attaching only notes the document. The tables are looked up at the next refresh, and until
    // then HaveDocument also fails if m_pDB or m_pMemb is null.
    case UPDATE_DOCUMENT_ATTACHED: m_pDoc = CDBDoc::m_pDBDoc; break;
    case UPDATE_RECORDS_COMMITTED:
    case 5:
    case UPDATE_SELECTION_CHANGED:
    case UPDATE_DOC_SETTINGS:
      // An operation's own commits may raise these hints. Refreshing in the middle of it would
      // replace the keys and rows it is working on.
      if (!m_bBusy) UpdatePropList();
      break;
    case UPDATE_MODELLING_MODE:
      if (m_fnShowBar) m_fnShowBar(TRUE);
      break;
    case UPDATE_RESULT_MODE:
    case UPDATE_RESULT_MODE_2:
      if (m_fnShowBar) m_fnShowBar(FALSE);
      break;
    default: break;
  }
}

void CMembAttrDockDlg::UpdatePropList() {
  if (m_bBusy) return;
  // Without a document nothing is read: the keys, records and tables of a document that is
  // gone must never be used.
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) {
    // The test on m_pDoc makes the cleanup, and the notice it sends, happen once and not at each
    // further hint.
    if (m_pDoc) ForgetDocument();
    return;
  }
  // Counts the refreshes that go through; the early returns above do not add to it.
  ++m_nRefreshes;
  m_pDoc = pDoc;
  m_pDB = pDoc->GetMDBCtrl()->GetDB();
  m_pMemb = m_pDB->GetClassMemb();
  m_sel.SetDatabase(m_pDB);
  if (m_nMode == MODE_MEMB) {
    m_pDB->GetViewCtrl()->GetAllSelectedMemb(m_keys);
    // m_membs runs parallel to m_keys. Each key gets a slot first, so a member that cannot be read
    // still holds its place and the indexes keep matching.
    m_membs.assign(m_keys.size(), T_MEMB_D{});
    for (size_t i = 0; i < m_keys.size(); ++i) m_pMemb->Get(m_keys[i], m_membs[i]);
  } else {
    // m_membs is not touched in node mode, so code for nodes must go by m_keys and m_nMode.
    m_pDB->GetViewCtrl()->GetAllSelectedPont(m_keys);
  }
  // Reset here because UpdateMemberTypeCaption returns before it sets the flag when nodes are
  // shown or nothing is selected.
  m_bMixed = FALSE;

  UpdateMemberTypeCaption();
  UpdateStoryCaption();

  m_list.RemoveAll();
  AddShapeGroup();
  if (m_nMode == MODE_MEMB) AddMaterialGroup();
  AddOpeningGroup();
  AddBoundaryGroup();
  AddDesignGroup();
  m_list.AddGroup(kGroupLook, 0);
  // The heading is always added, but the rows describe a single member type and so need a
  // selection that is neither empty nor mixed.
  if (m_nMode == MODE_MEMB && !m_membs.empty() && !m_bMixed) {
    AddFillColorProp();
    AddEdgeColorProp();
    AddTransparencyProp();
  }
  AddSlabLinkGroup();
  m_list.ExpandAll(TRUE);
  m_sel.UpdateText(m_sel.GetTarget(), 0);
  if (m_fnRefreshed) m_fnRefreshed();
}

// Turns the material code into the panel's label. A code not listed here, such as the empty one of
// an unreadable member, leaves the text empty.
void CMembAttrDockDlg::GetMatlTypeText(UINT nMembK, std::string& text) const {
  text.clear();
  if (!m_pMemb) return;
  const std::string t = attrtypes::GetMatlType(*m_pMemb, nMembK);
  if (t == "C")
    text = kMatlRC;
  else if (t == "S")
    text = kMatlSteel;
  else if (t == "SRC")
    text = kMatlSRC;
  else if (t == "U")
    text = kMatlUser;
}

// Two special uses are recognised by the attribute record: type 201 with kind 2 and value 1 counts
// as 251, and type 206 with kind 5 and value 1 as 252. Without a readable record the plain type
// stands.
int CMembAttrDockDlg::EffectiveType(const T_MEMB_D& m) const {
  CClassMbtp* pMbtp = Table<CClassMbtp>();
  T_MBTP_D a;
  const bool bAttr = pMbtp && pMbtp->Get(m.nMbtpK, a);
  if (m.nMembType == 201 && bAttr && a.nKind == 2 && a.nValue == 1) return 251;
  if (m.nMembType == 206 && bAttr && a.nKind == 5 && a.nValue == 1) return 252;
  return m.nMembType;
}

void CMembAttrDockDlg::UpdateMemberTypeCaption() {
  m_strTypeCaption.clear();
  m_strMatl.clear();
  if (m_nMode == MODE_NODE || m_keys.empty()) return;
  CClassMbtp* pMbtp = Table<CClassMbtp>();
  std::vector<int> types;
  for (const T_MEMB_D& m : m_membs) {
    // Effective types are compared, so a plain 201 next to one that counts as 251 is a mixed
    // selection. Two different types settle the matter, and the search ends there.
    const int t = EffectiveType(m);
    if (std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
    if (types.size() >= 2) break;
  }
  if (types.size() >= 2) {
    m_bMixed = TRUE;
    m_strTypeCaption = kVarious;
    return;
  }
  m_bMixed = FALSE;
  const int nType = types.front();
  std::string name;
  bool bConnected = true;
  CClassMemg* pMemg = Table<CClassMemg>();
  // The connected beam name needs every member to qualify: type 201 or 205, an attribute record
  // with value 0, and a group of the connected beam kind. The first one that fails brings back the
  // ordinary type name.
  for (size_t i = 0; i < m_membs.size() && bConnected; ++i) {
    const T_MEMB_D& m = m_membs[i];
    T_MBTP_D a;
    T_MEMG_D g;
    const UINT nGroup = pMemg ? pMemg->GetKeyByMembK(m_keys[i]) : 0;
    bConnected = (m.nMembType == 201 || m.nMembType == 205) && pMbtp && pMbtp->Get(m.nMbtpK, a) && a.nValue == 0 &&
                 nGroup && pMemg->Get(nGroup, g) && g.nKind == T_MEMG_D::KIND_CONNECTED_BEAM;
  }
  if (bConnected)
    name = CMsgDll::pfuncLoadStr("IDS_MAIN_MEMB_CONNECTED_BEAM");
  else
    name = CClassMemb::GetMembTypeName(static_cast<UINT>(nType));
  if (nType == 101) {
    T_MBTP_D a;
    // The suffix is decided by the first member's attribute record alone.
    if (pMbtp && pMbtp->Get(m_membs.front().nMbtpK, a) && a.nKind == 1 && a.nValue == 1)
      name += std::string("-") + kPedestal;
  }
  const std::string first = attrtypes::GetMatlType(*m_pMemb, m_keys.front());
  bool bSame = true;
  // The codes are compared, not the labels, and the label is then made once from the first member.
  for (size_t i = 1; i < m_keys.size() && bSame; ++i) bSame = attrtypes::GetMatlType(*m_pMemb, m_keys[i]) == first;
  if (!bSame)
    m_strMatl = kVarious;
  else
    GetMatlTypeText(m_keys.front(), m_strMatl);
  // This wall type shows its name without a material in front. It has to be cleared before the
  // caption is put together.
  if (attrtypes::IsNonbrWall(static_cast<UINT>(nType))) m_strMatl.clear();
  m_strTypeCaption = m_strMatl.empty() ? name : m_strMatl + " " + name;
}

void CMembAttrDockDlg::UpdateStoryCaption() {
  m_strStoryCaption.clear();
  if (m_keys.empty()) return;
  bool bHaveRef = false;
  UINT nRef = 0;
  for (size_t i = 0; i < m_keys.size(); ++i) {
    UINT nStor = 0;
    if (m_nMode == MODE_MEMB) {
      nStor = m_pMemb->GetStorK(m_keys[i]);
    } else {
      T_PONT_D p;
      // An unreadable node is passed over. If it comes first, the reference becomes story 0, and a
      // later node on any other story makes the caption "various".
      if (!m_pDB->GetClassPont()->Get(m_keys[i], p)) {
        if (i == 0) bHaveRef = true;  // the reference story is then 0
        continue;
      }
      nStor = p.nStorK;
    }
    if (!bHaveRef) {
      nRef = nStor;
      bHaveRef = true;
    } else if (nStor != nRef) {
      m_strStoryCaption = kVarious;
      return;
    }
  }
  // A story that cannot be read shows an empty caption, never the previous selection's.
  T_STOR_D s;
  if (m_pDB->GetClassStor()->Get(nRef, s)) m_strStoryCaption = s.strName;
}

// ---- Shape ---------------------------------------------------------------------------------

void CMembAttrDockDlg::AddShapeGroup() {
  m_list.AddGroup(kGroupShape, 0);
  if (m_nMode == MODE_NODE) {
    AddNodeCoordProps();
    AddNameProp();
    return;
  }
  // The builders below read m_membs[0] and choose their rows by the first member's type, so
  // neither an empty nor a mixed selection may reach them.
  if (m_membs.empty() || m_bMixed) return;
  AddSectionProp();
  AddSizeProps();
  AddBeamDepthProps();
  AddNodeLevelProps();
  AddBetaAngleProp();
  AddStepCountProp();
  AddPileCountProp();
  AddPileRowsProp(true);
  AddPileRowsProp(false);
  AddNameProp();
}

void CMembAttrDockDlg::AddNameProp() {
  if (m_keys.empty()) return;
  std::vector<std::string> names;
  if (m_nMode == MODE_NODE) {
    const CClassPont* pPont = m_pDB->GetClassPont();
    for (UINT k : m_keys) {
      const T_PONT_D* p = pPont->Find(k);
      // A node that cannot be found drops the whole row, so no name is shown on behalf of a partly
      // read selection.
      if (!p) return;
      names.push_back(p->strName);
    }
  } else {
    for (const T_MEMB_D& m : m_membs) names.push_back(m.strName);
  }
  // m_keys is not empty here, so names has at least one entry to compare with.
  const bool bVaries = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n != names[0]; });
  m_list.AddTextItem(kName, bVaries ? std::string(kVarious) : names[0], 0, FALSE);
}

void CMembAttrDockDlg::AddNodeCoordProps() {
  if (m_keys.empty()) return;
  const double tol = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
  T_POINT3D p0;
  // The rows are added after the loop, so a single unreadable position leaves out all three of
  // them.
  if (!m_pDB->GetClassPont()->Get3DPos(m_keys[0], p0)) return;
  bool bVar[3] = {false, false, false};
  for (size_t i = 1; i < m_keys.size(); ++i) {
    T_POINT3D p;
    if (!m_pDB->GetClassPont()->Get3DPos(m_keys[i], p)) return;
    // Each axis is judged on its own: nodes at (0, 0, 3) and (0, 5, 3) show numbers for X and Z
    // and "various" for Y.
    bVar[0] = bVar[0] || std::fabs(p.x - p0.x) > tol;
    bVar[1] = bVar[1] || std::fabs(p.y - p0.y) > tol;
    bVar[2] = bVar[2] || std::fabs(p.z - p0.z) > tol;
  }
  const char* labels[3] = {kCoordX, kCoordY, kCoordZ};
  const double values[3] = {attrunits::LengthToShown(p0.x), attrunits::LengthToShown(p0.y),
                            attrunits::LengthToShown(p0.z)};
  for (int k = 0; k < 3; ++k) {
    if (bVar[k])
      m_list.AddTextItem(labels[k], kVarious, 0, TRUE);
    else
      m_list.AddDoubleItem(labels[k], values[k], 0, TRUE);
  }
}

namespace {

// The kernel keeps a section's depth as its first size value.
double SectDepth(const T_SECT_D& s) { return s.dSize[0]; }

// Makes a comma list in the short %g form: 1, 0.5 and 0.7 become "1, 0.5, 0.7", and no values give
// an empty text.
std::string JoinG(const std::vector<double>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) text += ", ";
    text += FormatC("%g", values[i]);
  }
  return text;
}

}  // namespace

void CMembAttrDockDlg::AddBeamDepthProps() {
  const UINT t = static_cast<UINT>(FirstType());
  if (!CClassMemb::IsBeam(t, 0) || CClassMemb::IsPurlinGirth(t)) return;
  CClassSect* pSect = Table<CClassSect>();
  if (!pSect) return;
  const double tol = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
  auto depths = [&](const T_MEMB_D& m, double& dI, double& dJ) {
    T_SECT_D s;
    if (!pSect->Get(m.nSectK, s)) return false;
    dI = SectDepth(s);
    // Tapered types carry the J depth in the member record. Other beams take the section's depth
    // at both ends, so their two rows show the same number.
    dJ = attrtypes::IsTaperedBeam(static_cast<UINT>(m.nMembType)) ? m.dJEndHeight : dI;
    return true;
  };
  double dI0 = 0.0, dJ0 = 0.0;
  if (!depths(m_membs[0], dI0, dJ0)) return;
  bool bVarI = false, bVarJ = false, bCurved = m_membs[0].bCurved != 0;
  for (size_t i = 1; i < m_membs.size(); ++i) {
    double dI = 0.0, dJ = 0.0;
    if (!depths(m_membs[i], dI, dJ)) return;
    bVarI = bVarI || std::fabs(dI0 - dI) > tol;
    bVarJ = bVarJ || std::fabs(dJ0 - dJ) > tol;
    bCurved = bCurved || m_membs[i].bCurved != 0;
    // Each of the three flags can only go from false to true, so nothing can change once they are
    // all set.
    if (bVarI && bVarJ && bCurved) break;
  }
  if (bVarI)
    m_list.AddTextItem(kDepthI, kVarious, 0, TRUE);
  else
    m_list.AddDoubleItem(kDepthI, attrunits::LengthToShown(dI0), 0, TRUE);
  // The J depth can be edited only under the test setting, and one curved beam in the selection is
  // enough to lock it.
  const bool bJEditable = CProduct::GetTestEnvValue("Ovra210") == "yes" && !bCurved;
  if (bVarJ)
    m_list.AddTextItem(kDepthJ, kVarious, 0, bJEditable ? FALSE : TRUE);
  else
    m_list.AddDoubleItem(kDepthJ, attrunits::LengthToShown(dJ0), 0, bJEditable ? FALSE : TRUE);
}

void CMembAttrDockDlg::AddBetaAngleProp() {
  const UINT t = static_cast<UINT>(FirstType());
  if (!(attrtypes::IsFrameType(t) || t == 105) || t == 224) return;
  const double a0 = m_membs[0].dAngle;
  for (size_t i = 1; i < m_membs.size(); ++i) {
    // Angles up to 1.0 away from the first count as equal: 10 and 11 show 10, while 10 and 11.5
    // show "various".
    if (std::fabs(a0 - m_membs[i].dAngle) > 1.0) {
      m_list.AddTextItem(kBetaAngle, kVarious, 0, FALSE);
      return;
    }
  }
  m_list.AddDoubleItem(kBetaAngle, a0, 0, FALSE);
}

void CMembAttrDockDlg::AddStepCountProp() {
  const UINT t = static_cast<UINT>(FirstType());
  if (!attrtypes::IsStair(t) && !attrtypes::IsSteelStair(t)) return;
  CClassSinf* pSinf = Table<CClassSinf>();
  if (!pSinf) return;
  auto steps = [&](UINT k) {
    T_SINF_D s;
    // A stair without a record takes the defaults of a fresh one, so the row is still shown and
    // can be filled in.
    if (!pSinf->Get(k, s)) s = T_SINF_D{};
    // The step count is kept in a floating-point field and cut to a whole number. The same field
    // serves as the rib direction in AddDeckRibDirProp, so its meaning depends on the member type.
    return static_cast<int>(s.dValue1);
  };
  const int n0 = steps(m_keys[0]);
  for (size_t i = 1; i < m_keys.size(); ++i)
    if (steps(m_keys[i]) != n0) {
      m_list.AddTextItem(kStepCount, kVarious, 0, FALSE);
      return;
    }
  m_list.AddIntItem(kStepCount, n0, 0, FALSE);
}

void CMembAttrDockDlg::AddPileCountProp() {
  if (!attrtypes::IsFilteredMemberType(static_cast<UINT>(FirstType()), 51)) return;
  CClassPgrp* pPgrp = Table<CClassPgrp>();
  if (!pPgrp) return;
  T_PGRP_D g0;
  if (!pPgrp->Get(m_keys[0], g0)) return;
  bool bVar = false;
  for (size_t i = 1; i < m_keys.size(); ++i) {
    T_PGRP_D g;
    // Each member needs a readable pile group; one without it drops the row instead of counting as
    // a difference.
    if (!pPgrp->Get(m_keys[i], g)) return;
    bVar = bVar || g.nCount != g0.nCount;
  }
  if (bVar)
    m_list.AddTextItem(kPileCount, kVarious, 0, FALSE);
  else
    m_list.AddIntItem(kPileCount, g0.nCount, 0, FALSE);
}

void CMembAttrDockDlg::AddPileRowsProp(bool bLeft) {
  if (!attrtypes::IsFilteredMemberType(static_cast<UINT>(FirstType()), 17)) return;
  CClassPgrp* pPgrp = Table<CClassPgrp>();
  CClassPgrw* pRows = Table<CClassPgrw>();
  if (!pPgrp || !pRows) return;
  auto rows = [&](UINT k, int& n) {
    T_PGRP_D g;
    // The pile group record is required, but the record of the rows is optional and falls back to
    // its defaults.
    if (!pPgrp->Get(k, g)) return false;
    T_PGRW_D r;
    if (!pRows->Get(k, r)) r = T_PGRW_D{};
    n = bLeft ? r.nRowsLeft : r.nRowsRight;
    return true;
  };
  int n0 = 0;
  if (!rows(m_keys[0], n0)) return;
  bool bVar = false;
  for (size_t i = 1; i < m_keys.size(); ++i) {
    int n = 0;
    if (!rows(m_keys[i], n)) return;
    bVar = bVar || n != n0;
  }
  std::vector<std::string> options = {CMsgDll::pfuncLoadStr("IDS_MAIN_WORKSTREE_AUTO")};
  // The automatic entry has the code of -1 seen as unsigned, and the counts 0 to 10 follow with
  // their own value as code.
  std::vector<UINT> codes = {0xFFFFFFFFu};
  for (int k = 0; k <= 10; ++k) {
    options.push_back(std::to_string(k));
    codes.push_back(static_cast<UINT>(k));
  }
  // The automatic entry takes position 0, so positions run one ahead of the counts: -1 selects
  // index 0, and 3 rows select index 4.
  int nSel = n0 + 1;
  if (bVar) {
    options.insert(options.begin(), kVarious);
    codes.insert(codes.begin(), 0u);
    nSel = 0;
  }
  m_list.AddComboItem(bLeft ? kPileRowsLeft : kPileRowsRight, options, &codes, nSel, TRUE);
}

// ---- Material ------------------------------------------------------------------------------

void CMembAttrDockDlg::AddMaterialGroup() {
  m_list.AddGroup(kGroupMaterial, 0);
  if (m_membs.empty() || m_bMixed) return;
  const UINT t = static_cast<UINT>(FirstType());
  // Structural members show the material text that UpdateMemberTypeCaption worked out. The others
  // get a fixed word by type, and a type without such a word gets no kind row.
  if (!CClassMemb::IsNonStructural(t)) {
    m_list.AddTextItem(kMatlKind, m_strMatl, 0, TRUE);
  } else {
    const char* kind = nullptr;
    if (attrtypes::IsNonbrWall(t))
      kind = kMatlRC;
    else if (attrtypes::IsBrickWall(t))
      kind = kBrick;
    else if (attrtypes::IsBlockWall(t))
      kind = kBlock;
    else if (attrtypes::IsUserWall(t) || t == 314)
      kind = kUserDefined;
    else if (t == 316)
      kind = kMatlSteel;
    if (kind) m_list.AddTextItem(kMatlKind, kind, 0, TRUE);
  }
  AddMaterialNameProp();
  AddUnitWeightProp();
  AddCraneProp();
}

void CMembAttrDockDlg::AddMaterialNameProp() {
  const UINT t = static_cast<UINT>(FirstType());
  // Types 314 and 219 have no material to pick; AddUnitWeightProp gives them an editable weight
  // instead.
  if (!attrtypes::IsNeedMaterial(t) || t == 314 || t == 219) return;
  CClassMatl* pMatl = Table<CClassMatl>();
  if (!pMatl) return;
  std::vector<UINT> keys;
  pMatl->GetKeyList(keys);
  std::vector<std::string> options;
  std::vector<UINT> codes;
  for (UINT k : keys) {
    T_MATL_D m;
    const bool bRead = pMatl->Get(k, m);
    // An unreadable material keeps its place with an empty name and code 0, so that options, codes
    // and keys stay aligned.
    options.push_back(bRead ? m.strName : std::string());
    codes.push_back(bRead ? k : 0u);
  }
  const UINT k0 = m_membs[0].nMatlK;
  bool bVar = false;
  for (size_t i = 1; i < m_membs.size() && !bVar; ++i) bVar = m_membs[i].nMatlK != k0;
  AddKeyChoiceRow(kMatlName, keys, options, codes, k0, bVar);
}

void CMembAttrDockDlg::AddKeyChoiceRow(const char* szName, const std::vector<UINT>& keys,
                                       std::vector<std::string> options, std::vector<UINT> codes, UINT k0,
                                       bool bVaries) {
  // Options and codes are taken by value because an entry may be put in front of both. The
  // position found in keys is therefore valid only in the branch that inserts nothing.
  int nSel = 0;
  if (bVaries) {
    options.insert(options.begin(), kVarious);
    codes.insert(codes.begin(), 0u);
  } else {
    // With keys 4, 7 and 9 and k0 equal to 7 the selection is index 1. If k0 were 5, the
    // "undefined" entry with code 0 would go in front and be selected.
    auto it = std::find(keys.begin(), keys.end(), k0);
    if (it == keys.end()) {
      // A key the list does not hold is shown as such, never as the first one listed.
      options.insert(options.begin(), kUndefined);
      codes.insert(codes.begin(), 0u);
    } else {
      nSel = static_cast<int>(it - keys.begin());
    }
  }
  m_list.AddComboItem(szName, options, &codes, nSel, TRUE);
}

void CMembAttrDockDlg::AddUnitWeightProp() {
  const UINT t = static_cast<UINT>(FirstType());
  const bool bMasonry = attrtypes::IsBrickWall(t) || attrtypes::IsBlockWall(t);
  const bool bUser = attrtypes::IsUserWall(t) || t == 314 || t == 316;
  if (!bMasonry && !bUser) return;
  CClassMasn* pMasn = Table<CClassMasn>();
  CClassUswl* pUswl = Table<CClassUswl>();
  auto weight = [&](UINT k) {
    // Masonry walls get their weight from the masonry table's own lookup, the other types from a
    // record typed by the user. A missing table or record counts as 0.
    if (bMasonry) return pMasn ? pMasn->GetMembDensity(k) : 0.0;
    T_USWL_D u;
    return pUswl && pUswl->Get(k, u) ? u.dValue : 0.0;
  };
  const double w0 = weight(m_keys[0]);
  // Weights are compared exactly and as stored; the conversion is left to the shown value.
  for (size_t i = 1; i < m_keys.size(); ++i)
    if (weight(m_keys[i]) != w0) {
      m_list.AddTextItem(kUnitWeight, kVarious, 0, FALSE);
      return;
    }
  // A masonry weight is derived and therefore read-only, while the user's own weight can be
  // edited.
  m_list.AddDoubleItem(kUnitWeight, attrunits::UnitWeightToShown(w0), 0, bMasonry ? TRUE : FALSE);
}

void CMembAttrDockDlg::AddCraneProp() {
  // Every member has to be a crane girder; a single other one leaves the row out.
  for (const T_MEMB_D& m : m_membs)
    if (!attrtypes::IsCraneGirder(static_cast<UINT>(m.nMembType))) return;
  CClassClwz* pClwz = Table<CClassClwz>();
  if (!pClwz) return;
  std::vector<UINT> keys;
  pClwz->GetKeyList(keys);
  std::vector<std::string> options;
  std::vector<UINT> codes;
  for (UINT k : keys) {
    T_CLWZ_D c;
    options.push_back(pClwz->Get(k, c) ? c.strName : std::string());
    codes.push_back(k);
  }
  // The link is looked up from the member through the crane table, not read from the member
  // record. Key 0 means that no crane is assigned.
  const UINT k0 = pClwz->GetKeyByMembK(m_keys[0]);
  bool bVar = false;
  for (size_t i = 1; i < m_keys.size() && !bVar; ++i) bVar = pClwz->GetKeyByMembK(m_keys[i]) != k0;
  int nSel = 0;
  if (bVar) {
    options.insert(options.begin(), kVarious);
    codes.insert(codes.begin(), 0u);
  }
  if (k0 == 0) {
    options.insert(options.begin(), kUndefined);
    codes.insert(codes.begin(), 0u);
  }
  // Nothing has been put in front of the options in this case, so the position in keys is also the
  // position in the list.
  if (!bVar && k0 != 0) {
    auto it = std::find(keys.begin(), keys.end(), k0);
    nSel = it == keys.end() ? 0 : static_cast<int>(it - keys.begin());
  }
  m_list.AddComboItem(kCrane, options, &codes, nSel, TRUE);
}

// ---- Boundary ------------------------------------------------------------------------------

void CMembAttrDockDlg::AddBoundaryGroup() {
  m_list.AddGroup(kGroupBoundary, 0);
  if (m_keys.empty()) return;
  // Nodes get their support and the members that meet there. The remaining rows need member
  // records.
  if (m_nMode == MODE_NODE) {
    AddSupportProp();
    AddConnectedMembersProp();
    return;
  }
  if (m_bMixed || m_membs.empty()) return;
  AddFrameEndProp();
  AddEccentricityProps();
  AddReferenceMemberProps();
  AddLevelDiffProp();
  AddNodeLinkProps();
}

void CMembAttrDockDlg::AddConnectedMembersProp() {
  std::vector<UINT> membs;
  for (UINT k : m_keys) {
    std::vector<UINT> of;
    m_pDB->GetClassPont()->GetConnectedMemb(k, of);
    for (UINT m : of)
      if (std::find(membs.begin(), membs.end(), m) == membs.end()) membs.push_back(m);
  }
  std::string text;
  for (size_t i = 0; i < membs.size(); ++i) {
    if (i) text += ", ";
    // The keys are turned into member numbers for the text alone; duplicates are removed by key
    // before that.
    text += FormatC("%u", m_pMemb->GetMembNoByKey(membs[i]));
  }
  m_list.AddTextItem(kConnectedMembs, text, 0, TRUE);
}

void CMembAttrDockDlg::AddLevelDiffProp() {
  const UINT t = static_cast<UINT>(FirstType());
  if (!CClassMemb::IsBeam(t, 0) || CClassMemb::IsTrussBeam(t)) return;
  const double tol = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
  auto diff = [](const T_MEMB_D& m) {
    // Beams other than the two-line types have no level difference, so they show 0 whatever their
    // record holds.
    return attrtypes::IsTwoLineBeam(static_cast<UINT>(m.nMembType)) ? m.dLevelDiff : 0.0;
  };
  const double d0 = diff(m_membs[0]);
  for (size_t i = 1; i < m_membs.size(); ++i)
    if (std::fabs(diff(m_membs[i]) - d0) > tol) {
      m_list.AddTextItem(kLevelDiff, kVarious, 0, FALSE);
      return;
    }
  m_list.AddDoubleItem(kLevelDiff, attrunits::LengthToShown(d0), 0, FALSE);
}

// ---- Design --------------------------------------------------------------------------------

void CMembAttrDockDlg::AddDesignGroup() {
  m_list.AddGroup(kGroupDesign, 0);
  if (m_nMode != MODE_MEMB || m_membs.empty() || m_bMixed) return;
  const UINT t = static_cast<UINT>(FirstType());
  // Truss members, purlins and girths keep the heading but get no design rows.
  if (CClassMemb::IsTrussBeam(t) || CClassMemb::IsTrussBrtr(t) || CClassMemb::IsPurlinGirth(t)) return;
  if (attrtypes::IsFrameType(t) && t != 215 && t != 224) {
    std::vector<std::vector<double>> values;
    CClassFrsf* p = Table<CClassFrsf>();
    for (UINT k : m_keys) {
      T_FRSF_D r;
      // A member without a record is given the default factors, so it counts as equal to one that
      // stores those same values.
      if (!p || !p->Get(k, r)) r = T_FRSF_D{};
      // The factors are copied to a plain vector so that AddFactorsProp can serve tables with
      // different numbers of them.
      values.emplace_back(r.dFactor.begin(), r.dFactor.end());
    }
    AddFactorsProp(kFrameStiff, values);
  }
  if (t == 202) {
    std::vector<std::vector<double>> values;
    CClassWssf* p = Table<CClassWssf>();
    for (UINT k : m_keys) {
      T_WSSF_D r;
      if (!p || !p->Get(k, r)) r = T_WSSF_D{};
      values.emplace_back(r.dFactor.begin(), r.dFactor.end());
    }
    AddFactorsProp(kWallStiff, values);
  }
  if (t == 301 || t == 315) {
    std::vector<std::vector<double>> values;
    CClassSssf* p = Table<CClassSssf>();
    for (UINT k : m_keys) {
      T_SSSF_D r;
      if (!p || !p->Get(k, r)) r.Initialize();
      values.emplace_back(r.dFactor.begin(), r.dFactor.end());
    }
    AddFactorsProp(kSlabStiff, values);
  }
  // Each builder from here on tests the member type itself, so calling them all is right for any
  // type.
  AddMomentRedistProp();
  AddEffLengthFactorProp();
  AddUnbracedLengthProp();
  AddSlendernessLimitProp();
  AddRebarDirProp();
  AddSlabRebarTypeProp();
  AddDeckRibDirProp();
  AddDeckSupportProp();
}

// The factors are compared exactly, as whole sets: one different factor makes the row "various".
// The values must not be empty, which holds because the callers add one set per selected member.
void CMembAttrDockDlg::AddFactorsProp(const char* label, const std::vector<std::vector<double>>& values) {
  for (size_t i = 1; i < values.size(); ++i)
    if (values[i] != values[0]) {
      m_list.AddTextItem(label, kVarious, 0, FALSE);
      return;
    }
  m_list.AddTextItem(label, JoinG(values[0]), 0, FALSE);
}

namespace {

// The first record of a member in a table found by member key; FALSE when a listed record
// cannot be read (the row is then dropped). A member without a record gets the defaults.
template <class TABLE, class REC>
bool FirstOfMemb(const TABLE* p, UINT nMembK, REC& rec, bool& bFound) {
  // The defaults are set before anything can return, so a missing table or record leaves usable
  // values. bFound lets a caller tell those from a real record.
  rec.Initialize();
  bFound = false;
  if (!p) return true;
  std::vector<UINT> keys;
  p->GetKeyListByMembK(nMembK, keys);
  if (keys.empty()) return true;
  bFound = true;
  // If a member has several records, the first one listed stands for it.
  return p->Get(keys.front(), rec) != FALSE;
}

}  // namespace

void CMembAttrDockDlg::AddMomentRedistProp() {
  if (!CClassMemb::IsBeam(static_cast<UINT>(FirstType()), 0)) return;
  CClassMrft* p = Table<CClassMrft>();
  CClassCtrd* pCtrd = Table<CClassCtrd>();
  // The default comes from the design settings, or is 0 without their table.
  const double dDefault = pCtrd ? pCtrd->GetOrDefault().dMomentRedist : 0.0;
  std::vector<double> values;
  for (UINT k : m_keys) {
    T_MRFT_D r;
    bool bFound = false;
    if (!FirstOfMemb(p, k, r, bFound)) return;
    // A member without a record shows the settings' default and not the one of an initialized
    // record, which is why bFound is needed here.
    values.push_back(bFound ? r.dFactor : dDefault);
  }
  for (double v : values)
    if (v != values[0]) {
      m_list.AddTextItem(kMomentRedist, kVarious, 0, FALSE);
      return;
    }
  m_list.AddDoubleItem(kMomentRedist, values[0], 0, FALSE);
}

void CMembAttrDockDlg::AddEffLengthFactorProp() {
  if (!CClassMemb::IsColumn(static_cast<UINT>(FirstType()), 0)) return;
  CClassKfac* p = Table<CClassKfac>();
  std::vector<std::vector<double>> values;
  for (UINT k : m_keys) {
    T_KFAC_D r;
    bool bFound = false;
    if (!FirstOfMemb(p, k, r, bFound)) return;
    // The two factors are passed as a pair, so members differ if either one does.
    values.push_back({r.dKx, r.dKy});
  }
  AddFactorsProp(kEffLength, values);
}

void CMembAttrDockDlg::AddUnbracedLengthProp() {
  const UINT t = static_cast<UINT>(FirstType());
  if (!attrtypes::IsFrameType(t) || t == 224) return;
  CClassLeng* p = Table<CClassLeng>();
  std::vector<T_LENG_D> recs;
  for (UINT k : m_keys) {
    T_LENG_D r;
    bool bFound = false;
    if (!FirstOfMemb(p, k, r, bFound)) return;
    recs.push_back(r);
  }
  const T_LENG_D& r0 = recs[0];
  for (size_t i = 1; i < recs.size(); ++i) {
    const T_LENG_D& r = recs[i];
    // The third length counts only when three values are in use. The first test has already made
    // sure that both records agree on that, so asking r0 is enough.
    const bool bDiff = r.nTwoValues != r0.nTwoValues || r.dLength[0] != r0.dLength[0] ||
                       r.dLength[1] != r0.dLength[1] || (!r0.nTwoValues && r.dLength[2] != r0.dLength[2]);
    if (bDiff) {
      m_list.AddTextItem(kUnbraced, kVarious, 0, FALSE);
      return;
    }
  }
  std::vector<double> v = {attrunits::LengthToShown(r0.dLength[0]), attrunits::LengthToShown(r0.dLength[1])};
  // The text holds two or three numbers, depending on the same flag.
  if (!r0.nTwoValues) v.push_back(attrunits::LengthToShown(r0.dLength[2]));
  m_list.AddTextItem(kUnbraced, JoinG(v), 0, FALSE);
}

void CMembAttrDockDlg::AddSlendernessLimitProp() {
  if (!CClassMemb::IsColumn(static_cast<UINT>(FirstType()), 0)) return;
  CClassLtsr* p = Table<CClassLtsr>();
  std::vector<std::vector<double>> values;
  for (UINT k : m_keys) {
    T_LTSR_D r;
    bool bFound = false;
    if (!FirstOfMemb(p, k, r, bFound)) return;
    // Both limits form one set, shown as "a, b" by AddFactorsProp.
    values.push_back({r.dLimit1, r.dLimit2});
  }
  AddFactorsProp(kSlenderLimit, values);
}

namespace {
// Both rebar rows ask this test, so they appear for the same members: slabs and type 310, less
// three slab-like types.
bool IsRebarSlab(UINT t) { return (CClassMemb::IsSlab(t) || t == 310) && t != 314 && t != 315 && t != 316; }
}  // namespace

void CMembAttrDockDlg::AddRebarDirProp() {
  if (!IsRebarSlab(static_cast<UINT>(FirstType()))) return;
  CClassSdir* p = Table<CClassSdir>();
  auto dir = [&](UINT k) {
    T_SDIR_D r;
    if (!p || !p->Get(k, r)) r.Initialize();
    return r;
  };
  const T_SDIR_D r0 = dir(m_keys[0]);
  for (size_t i = 1; i < m_keys.size(); ++i) {
    const T_SDIR_D r = dir(m_keys[i]);
    // The angle matters only for kind 1. An angle left in an automatic record is ignored, so two
    // automatic slabs never differ by it.
    if (r.nKind != r0.nKind || (r0.nKind == 1 && r.dAngle != r0.dAngle)) {
      m_list.AddTextItem(kRebarDir, kVarious, 0, FALSE);
      return;
    }
  }
  m_list.AddTextItem(kRebarDir, r0.nKind == 1 ? FormatC("%g", r0.dAngle) : std::string(kAuto), 0, FALSE);
}

void CMembAttrDockDlg::AddSlabRebarTypeProp() {
  if (!IsRebarSlab(static_cast<UINT>(FirstType()))) return;
  CClassSrtp* p = Table<CClassSrtp>();
  CClassCtrd* pCtrd = Table<CClassCtrd>();
  const int nDefault = pCtrd ? pCtrd->GetOrDefault().nSlabRebarType : 0;
  auto code = [&](UINT k) {
    T_SRTP_D r;
    // Without a record of its own a slab follows the design settings, and so matches a slab that
    // stores the same type.
    return p && p->Get(k, r) ? r.nType : nDefault;
  };
  const int c0 = code(m_keys[0]);
  for (size_t i = 1; i < m_keys.size(); ++i)
    if (code(m_keys[i]) != c0) {
      m_list.AddTextItem(kSlabRebarType, kVarious, 0, FALSE);
      return;
    }
  const std::vector<std::string> options = {kRebarTypeA, kRebarTypeB, kRebarTypeC};
  const std::vector<UINT> codes = {0, 1, 2};
  // The codes 0, 1 and 2 equal their positions, so the type code is passed directly as the
  // selection.
  m_list.AddComboItem(kSlabRebarType, options, &codes, c0, FALSE);
}

void CMembAttrDockDlg::AddDeckRibDirProp() {
  if (FirstType() != 315) return;
  CClassSinf* p = Table<CClassSinf>();
  auto rib = [&](UINT k) {
    T_SINF_D r;
    return p && p->Get(k, r) ? r.dValue1 : 0.0;
  };
  const double d0 = rib(m_keys[0]);
  // The margin of 1e-12 takes up rounding alone; any real difference in direction shows as
  // "various".
  for (size_t i = 1; i < m_keys.size(); ++i)
    if (std::fabs(rib(m_keys[i]) - d0) > 1e-12) {
      m_list.AddTextItem(kRibDir, kVarious, 0, FALSE);
      return;
    }
  m_list.AddDoubleItem(kRibDir, d0, 0, FALSE);
}

void CMembAttrDockDlg::AddDeckSupportProp() {
  if (FirstType() != 315) return;
  CClassSinf* p = Table<CClassSinf>();
  auto flag = [&](UINT k) {
    T_SINF_D r;
    // Only a stored value of exactly 1.0 means yes; a missing record means no.
    return p && p->Get(k, r) && r.dValue2 == 1.0;
  };
  const bool b0 = flag(m_keys[0]);
  bool bVar = false;
  for (size_t i = 1; i < m_keys.size() && !bVar; ++i) bVar = flag(m_keys[i]) != b0;
  std::vector<std::string> options = {kYes, kNo};
  // "Yes" is the first option, so a set flag selects 0. When the flags differ, the extra entry
  // takes over position 0.
  int nSel = b0 ? 0 : 1;
  if (bVar) {
    options.insert(options.begin(), kVarious);
    nSel = 0;
  }
  m_list.AddComboItem(kSupport, options, nullptr, nSel, TRUE);
}

// ---- Apply ---------------------------------------------------------------------------------

BOOL CMembAttrDockDlg::GetCurSelNumber(double& dValue) const {
  // Works on the row that is selected in the list. On failure dValue is left as it was, so check
  // the result before using it.
  const int i = m_list.GetCurSel();
  if (i < 0) return FALSE;
  const T_PROP2_ITEM& item = m_list.GetItem(i);
  switch (item.nKind) {
    case T_PROP2_ITEM::INT: dValue = item.nValue; return TRUE;
    case T_PROP2_ITEM::DOUBLE:
    case T_PROP2_ITEM::DOUBLE_BUTTON: dValue = item.dValue; return TRUE;
    case T_PROP2_ITEM::TEXT:
    // A row that showed "various" is a text item, so the number typed over it arrives here as
    // text.
    case T_PROP2_ITEM::TEXT_BUTTON: {
      // Typed numbers are read in the C format whatever the locale.
      const std::string& t = item.strText;
      size_t b = t.find_first_not_of(" \t");
      const size_t e = t.find_last_not_of(" \t");
      if (b == std::string::npos) return FALSE;
      // std::from_chars does not accept a leading plus sign, so it is stepped over: "+3.5" reads
      // as 3.5.
      if (t[b] == '+') ++b;
      double d = 0.0;
      const auto [ptr, ec] = std::from_chars(t.data() + b, t.data() + e + 1, d);
      // The whole trimmed text has to be a number: " 12 " is accepted, while "12abc" and "1,200"
      // are refused.
      if (ec != std::errc() || ptr != t.data() + e + 1) return FALSE;
      dValue = d;
      return TRUE;
    }
    default: return FALSE;
  }
}

// The number is in the row's unit, so it has to pass through here before it can go into a record.
BOOL CMembAttrDockDlg::GetCurSelLength(double& dStored) const {
  double d = 0.0;
  if (!GetCurSelNumber(d)) return FALSE;
  dStored = attrunits::LengthToStored(d);
  return TRUE;
}

// Like GetCurSelLength, but the typed number is taken in the row's unit weight unit.
BOOL CMembAttrDockDlg::GetCurSelUnitWeight(double& dStored) const {
  double d = 0.0;
  if (!GetCurSelNumber(d)) return FALSE;
  dStored = attrunits::UnitWeightToStored(d);
  return TRUE;
}

BOOL CMembAttrDockDlg::GetCurSelOptionCode(UINT& nCode) const {
  const int i = m_list.GetCurSel();
  if (i < 0) return FALSE;
  const T_PROP2_ITEM& item = m_list.GetItem(i);
  // Codes and options must be of equal length, or the position found below would not lead to a
  // code.
  if (item.nKind != T_PROP2_ITEM::COMBO || item.codes.size() != item.options.size()) return FALSE;
  // The option is looked up by its text, so of two options with the same text the first one gives
  // the code. The entries that AddKeyChoiceRow puts in front yield 0.
  const auto it = std::find(item.options.begin(), item.options.end(), item.strText);
  if (it == item.options.end()) return FALSE;
  nCode = item.codes[static_cast<size_t>(it - item.options.begin())];
  return TRUE;
}

void CMembAttrDockDlg::UnselectAndReselect() {
  // The keys are copied: the reselection's update refreshes the panel, which replaces them.
  const std::vector<UINT> keys = m_keys;
  const int nMode = m_nMode;
  CViewCtrl* pView = m_pDB->GetViewCtrl();
  // m_bBusy is still set at this point, so the hint of an empty selection does not rebuild the
  // panel or clear it.
  pView->UnselectAll(nullptr, TRUE);
  // This must come between the two calls: the selection below has to find the panel free, or the
  // new values would not be shown.
  m_bBusy = FALSE;
  if (nMode == MODE_NODE)
    pView->Select(nullptr, &keys, nullptr, nullptr, nullptr, 0, 0, 0);
  else
    pView->Select(nullptr, nullptr, &keys, nullptr, nullptr, 0, 0, 0);
}

LRESULT CMembAttrDockDlg::OnPropListChangeValue(WPARAM, LPARAM) {
  // Nothing is applied to a mixed selection, whose members do not share the same rows.
  if (m_bBusy || m_bMixed || m_keys.empty() || !HaveDocument()) return 0;
  // The flag is cleared again in UnselectAndReselect, so every path after this line has to reach
  // that call; a return in between would leave the panel frozen.
  m_bBusy = TRUE;
  const std::string name = m_list.GetCurSelName();
  for (const T_ATTR_APPLY_RULE& rule : GetApplyRules()) {
    if (rule.bActionOnly || rule.nMode != m_nMode) continue;
    // The loop does not stop at the first match: each rule of the current mode that fits the row
    // name is applied, so a new rule must not overlap an existing name by accident.
    if (rule.Matches(name)) ApplyOperation(rule);
  }
  UnselectAndReselect();
  return 0;
}

LRESULT CMembAttrDockDlg::OnAttrItemDel(WPARAM, LPARAM) {
  if (m_bBusy || !HaveDocument()) return 0;
  m_bBusy = TRUE;
  if (m_nMode == MODE_MEMB) {
    // The rule is picked by its operation name, and the selected row must match it as well. A
    // changed value never gets here, because OnPropListChangeValue skips the rules for buttons.
    for (const T_ATTR_APPLY_RULE& rule : GetApplyRules())
      if (rule.bActionOnly && std::string(rule.szOperation) == "DeleteOpeningItem" && rule.Matches(m_list.GetCurSelName()))
        ApplyOperation(rule);
  }
  UnselectAndReselect();
  return 0;
}

LRESULT CMembAttrDockDlg::OnAttrLinkDel(WPARAM, LPARAM) {
  if (m_bBusy || !HaveDocument()) return 0;
  m_bBusy = TRUE;
  // The mode is tested after the flag is set, so in node mode no rule runs but the selection is
  // still restored and the flag cleared.
  if (m_nMode == MODE_MEMB && !m_keys.empty()) {
    for (const T_ATTR_APPLY_RULE& rule : GetApplyRules())
      if (rule.bActionOnly && std::string(rule.szOperation) == "SlabUnlink" && rule.Matches(m_list.GetCurSelName()))
        ApplyOperation(rule);
  }
  UnselectAndReselect();
  return 0;
}

LRESULT CMembAttrDockDlg::OnAttrPileReduce(WPARAM, LPARAM) {
  // No record is written here and m_bBusy stays clear: the button just starts a command, and the
  // panel follows through the usual update hints.
  if (m_fnCommand) m_fnCommand("PileLengthReduce");
  return 0;
}
