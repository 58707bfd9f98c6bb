// The labels that the views draw for boundary, mass and load items of the works tree, the
// Display / Undisplay command, and the filters that keep a plan view's selection on its stories.
// Every label change reads the display settings whole, changes them and writes them back.
#include <algorithm>
#include <initializer_list>
#include <set>

#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "src/graphic/exportdisplaysetting.h"
#include "treeworksactions.h"
#include "treeworksctrl.h"
#include "treeworkshost.h"

namespace {

using Lbl = GDisplaySettingLabels;

constexpr UINT kMassBranch = 1393, kMassCode = 1394;

// The load label that a load-kind item switches; null for a code without one. Slab loads and
// the snow label exist in result mode only.
int* KindLabel(GDisplaySetting& s, UINT nCode, bool bPost, bool bSnowCase) {
  // Callers get a pointer into their own copy of the settings, so a change takes effect only when
  // they write that copy back. Null tells them that no label goes with this item in this mode.
  switch (nCode) {
    case TreeCode::POINT_LOADS:
      return &s.m_nPointLoad;
    case TreeCode::COLUMN_LOADS:
      return &s.m_nColumnLoad;
    case TreeCode::LINE_LOADS:
      return &s.m_nLineLoad;
    case TreeCode::BEAM_LOADS:
      return &s.m_nBeamLoad;
    case TreeCode::WALL_LOADS:
      return &s.m_nWallLoad;
    case TreeCode::SPECIFIED_DISPS:
      return &s.m_nSpecifiedDisp;
    case TreeCode::AREA_LOADS:
      // Area loads of a snow case have a label of their own in the results; in modelling mode they
      // share the area label with every other case.
      return bPost && bSnowCase ? &s.m_nSnowLoad : &s.m_nAreaLoad;
    case TreeCode::SLAB_LOADS:
    case 1442:
      return bPost ? &s.m_nSlabLoad : nullptr;
    default:
      return nullptr;
  }
}

bool IsOneOf(const std::string& type, std::initializer_list<const char*> types) {
  return std::any_of(types.begin(), types.end(), [&type](const char* t) { return type == t; });
}

bool IsSnowType(const std::string& type) { return IsOneOf(type, {"BS", "US"}); }

// The load labels that a whole case of the type switches.
std::vector<int Lbl::*> CaseLabels(const std::string& type, bool bPost) {
  // The result is a list of member pointers, which the caller applies to its own copy of the
  // settings. The order of the labels has no effect, as each is switched by itself.
  if (IsOneOf(type, {"EP", "EH", "EV"})) return {&Lbl::m_nEarthPressure};
  if (IsOneOf(type, {"WP", "WH", "WV"})) return {&Lbl::m_nWaterPressure};
  if (IsOneOf(type, {"D", "L", "LR"})) {
    std::vector<int Lbl::*> v{&Lbl::m_nPointLoad, &Lbl::m_nColumnLoad, &Lbl::m_nLineLoad,
                              &Lbl::m_nBeamLoad,  &Lbl::m_nWallLoad,   &Lbl::m_nSpecifiedDisp};
    if (bPost) v.push_back(&Lbl::m_nSlabLoad);
    return v;
  }
  // Wind and snow types take the area label in place of the line label that dead and live types
  // have.
  if (IsOneOf(type, {"W", "WA", "BS", "US"})) {
    std::vector<int Lbl::*> v{&Lbl::m_nPointLoad, &Lbl::m_nColumnLoad,    &Lbl::m_nBeamLoad,
                              &Lbl::m_nWallLoad,  &Lbl::m_nSpecifiedDisp, &Lbl::m_nAreaLoad};
    if (bPost && IsSnowType(type)) v.push_back(&Lbl::m_nSnowLoad);
    return v;
  }
  if (IsOneOf(type, {"E", "EVT"})) return {&Lbl::m_nPointLoad, &Lbl::m_nSpecifiedDisp};
  if (IsOneOf(type, {"TU", "TD"})) return {&Lbl::m_nMembTempLoad};
  // Types not named above get the broad set, temperature loads included.
  std::vector<int Lbl::*> v{&Lbl::m_nPointLoad, &Lbl::m_nColumnLoad,   &Lbl::m_nLineLoad,     &Lbl::m_nBeamLoad,
                            &Lbl::m_nWallLoad,  &Lbl::m_nMembTempLoad, &Lbl::m_nSpecifiedDisp};
  if (bPost) v.push_back(&Lbl::m_nSlabLoad);
  return v;
}

void ChooseLoadCase(UINT nCase) {
  if (I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) pView->SetLoadCase(1, nCase);
}

}  // namespace

// Finds the load case behind an item, and its place among its sibling cases counted from 1. A kind
// item hangs under its case, so the search starts from its parent. With no case found both results
// are 0.
UINT CTreeWorksCtrl::CaseOfLabelItem(HTREEITEM hItem, BOOL bKindItem, int& nPos) const {
  ITreeKit* pTree = GetTreeKit();
  nPos = 0;
  if (!pTree || !hItem) return 0;
  // The case comes from the branch's item-to-case map, never from the item's place.
  const HTREEITEM hCase = bKindItem ? pTree->GetParentItem(hItem) : hItem;
  const UINT nCase = FindKey(m_loadCaseItems, hCase);
  if (!nCase) return 0;
  for (HTREEITEM h = pTree->GetChildItem(pTree->GetParentItem(hCase)); h; h = pTree->GetNextSiblingItem(h)) {
    // Siblings that are not load cases do not count. If one such item comes first and cases A and
    // B follow, B gets position 2.
    if (m_loadCaseItems.count(h)) ++nPos;
    if (h == hCase) break;
  }
  return nCase;
}

// Shows or hides the label of one boundary item, after putting the boundary labels back to their
// defaults. An item with another code still has that reset written.
void CTreeWorksCtrl::SetBoundaryLabels(HTREEITEM hItem, int nOn) {
  GDisplaySetting s;
  ExportDisplaySetting::GET(s);
  s.SetDefaultBndr();
  switch (GetItemCode(hItem)) {
    case TreeCode::SUPPORTS:
      s.m_nSupport = nOn;
      break;
    case TreeCode::RELEASES:
      s.m_nFrameRelease = nOn;
      break;
    case TreeCode::OFFSETS:
      s.m_nMembOffset = nOn;
      break;
    case TreeCode::ELASTIC_LINKS:
      s.m_nElasticLink = s.m_nElasticLinkAttr = nOn;
      break;
    default:
      break;
  }
  ExportDisplaySetting::SET(s);
}

void CTreeWorksCtrl::SetMassLabels(HTREEITEM hItem, int nOn) {
  GDisplaySetting s;
  ExportDisplaySetting::GET(s);
  s.SetDefaultMisc();
  if (GetItemCode(hItem) == kMassCode) s.m_nMass = s.m_nMassValue = nOn;
  ExportDisplaySetting::SET(s);
}

// Shows or hides the labels of a load case, or of one load kind under it. The load labels are
// reset to their defaults first, so nothing switched on earlier for another case is carried over.
// An item without a case changes nothing at all.
void CTreeWorksCtrl::SetLoadLabels(HTREEITEM hItem, int nOn, BOOL bKindItem) {
  int nPos = 0;
  const UINT nCase = CaseOfLabelItem(hItem, bKindItem, nPos);
  if (!nCase) return;
  GDisplaySetting s;
  ExportDisplaySetting::GET(s);
  s.SetDefaultLd();
  ChooseLoadCase(nCase);
  const bool bPost = IsPost();
  if (bKindItem) {
    s.m_nLdCaseChosen = 1;
    s.m_nLdCaseKey = nCase;
    s.m_nLdCasePos = nPos;
    s.m_nLdCaseOn = nOn;
    const UINT nCode = GetItemCode(hItem);
    // Show knows the kinds a modelling case holds; hide also the area loads.
    const bool bHandled = nCode == TreeCode::POINT_LOADS || nCode == TreeCode::COLUMN_LOADS ||
                          nCode == TreeCode::LINE_LOADS || nCode == TreeCode::BEAM_LOADS ||
                          nCode == TreeCode::WALL_LOADS || nCode == TreeCode::SPECIFIED_DISPS ||
                          (nOn == 0 && nCode == TreeCode::AREA_LOADS);
    const std::string type = GetLoadCaseType(GetTreeKit()->GetParentItem(hItem));
    // In the results, hiding the area loads of a "BS" case clears the snow label and leaves the
    // area label at its default. An unhandled kind changes no label, but the chosen case is still
    // stored below.
    if (int* pLabel = bHandled ? KindLabel(s, nCode, bPost, IsSnowType(type)) : nullptr) *pLabel = nOn;
    ExportDisplaySetting::SET(s);
    return;
  }
  // Hiding a whole case needs no further step, as the reset above is what gets written.
  if (nOn) {
    const std::string type = GetLoadCaseType(hItem);
    // Without a type the stored settings stay as they were; only the view's load case has been
    // changed by then.
    if (type.empty()) return;
    // Pressure cases switch their single label and do not record a chosen case.
    if (IsOneOf(type, {"EP", "EH", "EV"})) {
      s.m_nEarthPressure = 1;
    } else if (IsOneOf(type, {"WP", "WH", "WV"})) {
      s.m_nWaterPressure = 1;
    } else {
      s.m_nLdCaseChosen = 1;
      s.m_nLdCaseKey = nCase;
      s.m_nLdCasePos = nPos;
      s.m_nLdCaseOn = 1;
      for (int Lbl::*p : {&Lbl::m_nPointLoad, &Lbl::m_nColumnLoad, &Lbl::m_nLineLoad, &Lbl::m_nBeamLoad,
                          &Lbl::m_nWallLoad, &Lbl::m_nSpecifiedDisp, &Lbl::m_nAreaLoad})
        s.*p = 1;
    }
  }
  ExportDisplaySetting::SET(s);
}

// Applies the Display or Undisplay command to every selected item. The parent's code decides which
// labels are meant, and items under other parents are passed over.
void CTreeWorksCtrl::SetSelectedItemLabels(int nOn) {
  ITreeKit* pTree = GetTreeKit();
  std::vector<HTREEITEM> sel;
  if (!pTree || !m_pDoc || GetSelectedTreeItems(sel) == 0) return;
  for (HTREEITEM h : sel) {
    const UINT nParent = GetItemCode(pTree->GetParentItem(h));
    // The range takes in the boundary branch and the groups under it, so an item is accepted at
    // either depth.
    if (nParent >= TreeCode::BOUNDARIES && nParent <= 1293)
      SetBoundaryLabels(h, nOn);
    else if (nParent == kMassBranch)
      SetMassLabels(h, nOn);
    else if (nParent == TreeCode::STATIC_LOADS)
      SetLoadLabels(h, nOn, FALSE);
    else if (nParent == TreeCode::LOAD_CASE)
      SetLoadLabels(h, nOn, TRUE);
  }
}

// Flips load labels. m_nLoadLabelMode remembers the last kind of toggle, 1 for a whole case and 2
// for a single load kind, because labels left by one must not mix with the other.
void CTreeWorksCtrl::ToggleLoadLabels(HTREEITEM hItem, BOOL bKindItem) {
  int nPos = 0;
  const UINT nCase = CaseOfLabelItem(hItem, bKindItem, nPos);
  if (!nCase) return;
  GDisplaySetting s;
  ExportDisplaySetting::GET(s);
  ChooseLoadCase(nCase);
  const bool bPost = IsPost();
  const bool bOtherCase = s.m_nLdCaseKey != nCase;
  if (bKindItem) {
    // Another case, or a whole-case toggle before this one, starts again from the defaults. A
    // second kind under the same case is added to the first instead.
    if (bOtherCase || m_nLoadLabelMode == 1) s.SetDefaultLd();
    m_nLoadLabelMode = 2;
    s.m_nLdCaseChosen = 1;
    s.m_nLdCaseKey = nCase;
    s.m_nLdCasePos = nPos;
    const std::string type = GetLoadCaseType(GetTreeKit()->GetParentItem(hItem));
    if (int* pLabel = KindLabel(s, GetItemCode(hItem), bPost, IsSnowType(type))) *pLabel = *pLabel ? 0 : 1;
    ExportDisplaySetting::SET(s);
    return;
  }
  // Toggling the same case again skips this reset, so the labels switched by the first click are
  // still there to be switched back.
  if (bOtherCase || m_nLoadLabelMode == 2) {
    s.SetDefaultLd();
    m_nLoadLabelMode = 0;
  }
  const std::string type = GetLoadCaseType(hItem);
  if (type.empty()) return;
  m_nLoadLabelMode = 1;
  s.m_nLdCaseChosen = 1;
  s.m_nLdCaseKey = nCase;
  s.m_nLdCasePos = nPos;
  // Each label flips from its own value. For type "E" with both labels at 0, the first toggle sets
  // point loads and specified displacements to 1 and the second returns them to 0.
  for (int Lbl::*p : CaseLabels(type, bPost)) s.*p = s.*p ? 0 : 1;
  ExportDisplaySetting::SET(s);
}

// Switches the display of one item by its code, trying three ways in turn: the point numbers
// directly, then a command of the main window, then the load labels. A code that has a command
// never reaches the switch below.
void CTreeWorksCtrl::ToggleItemDisplay(HTREEITEM hItem) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_pDoc) return;
  pTree->DeselectAllItems();
  const UINT nCode = GetItemCode(hItem);
  if (nCode == 1011) {
    GDisplaySetting s;
    ExportDisplaySetting::GET(s);
    s.m_view.m_nPointNum = s.m_view.m_nPointNum ? 0 : 1;
    ExportDisplaySetting::SET(s);
    return;
  }
  if (const UINT nID = CTreeWorksActions::FindDisplayCommand(nCode)) {
    if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, nID, 0);
    return;
  }
  switch (nCode) {
    case TreeCode::SLAB_LOADS:
    case 1442:
      // Outside result mode these codes have no label, and going on would still store the case and
      // perhaps reset the other load labels.
      if (IsPost()) ToggleLoadLabels(hItem, TRUE);
      return;
    case TreeCode::POINT_LOADS:
    case TreeCode::COLUMN_LOADS:
    case TreeCode::SPECIFIED_DISPS:
    case TreeCode::BEAM_LOADS:
    case TreeCode::WALL_LOADS:
    case TreeCode::LINE_LOADS:
    case TreeCode::AREA_LOADS:
      ToggleLoadLabels(hItem, TRUE);
      return;
    case TreeCode::LOAD_CASE:
      // The item is itself the case, so it is passed with FALSE and its parent is not consulted.
      ToggleLoadLabels(hItem, FALSE);
      return;
    case 1427:
    case 1441:
      if (ITreeWorksHost* pHost = ITreeWorksHost::Get()) pHost->ToggleSlabLoadLabels();
      return;
    default:
      return;
  }
}

namespace {

// The stories a plan view keeps: those of the current story's plan and the story below the
// current one. FALSE outside a plan view or without the story table.
bool PlanViewStories(const DB_CDataBase* pDB, std::set<UINT>& stories) {
  const I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  if (!pView || !pView->IsKVWPlaneViewMode() || !pStor) return false;
  const UINT nCur = pStor->GetCurStor();
  std::vector<UINT> keys;
  // If stories 5, 6 and 7 share a plan, 5 is current and 4 lies below it, the set becomes 4, 5, 6
  // and 7.
  pStor->GetKeyListByPlanK(pStor->GetPlanKey(nCur), keys);
  stories.insert(keys.begin(), keys.end());
  // A key of 0 means that there is no lower story, and it must not enter the set.
  if (const UINT nLower = pStor->GetLowerStory(nCur)) stories.insert(nLower);
  return true;
}

// Removes the keys whose record is on none of the stories, keeps the order of the rest and returns
// how many remain.
template <class TABLE>
int KeepOnStories(const TABLE* pTable, const std::set<UINT>& stories, std::vector<UINT>& keys) {
  // Running from the back keeps the indices still to be visited valid after an erase. With keys
  // 11, 12, 13 and only 12 elsewhere, 12 goes at index 1, then 11 is checked at index 0, and 2 is
  // returned. An empty list ends at once.
  for (size_t i = keys.size(); i-- > 0;) {
    const auto* rec = pTable->Find(keys[i]);
    // A key without a record is dropped as well, since it has no story to match.
    if (!rec || !stories.count(rec->nStorK)) keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return static_cast<int>(keys.size());
}

}  // namespace

// Narrows a selection of members in place and returns its new size. Outside a plan view, or
// without the member table, the list is left whole, so the result is then simply its present size.
int CTreeWorksCtrl::FilterMembersToPlanView(std::vector<UINT>& membs) const {
  const DB_CDataBase* pDB = GetModelDB();
  std::set<UINT> stories;
  // The order of the tests matters: PlanViewStories fails for a null database, so pDB is only used
  // after it has succeeded.
  if (!PlanViewStories(pDB, stories) || !pDB->GetClassMemb()) return static_cast<int>(membs.size());
  return KeepOnStories(pDB->GetClassMemb(), stories, membs);
}

// Follows the same rule for points, judged by the story that each point's own record names.
int CTreeWorksCtrl::FilterPointsToPlanView(std::vector<UINT>& ponts) const {
  const DB_CDataBase* pDB = GetModelDB();
  std::set<UINT> stories;
  if (!PlanViewStories(pDB, stories) || !pDB->GetClassPont()) return static_cast<int>(ponts.size());
  return KeepOnStories(pDB->GetClassPont(), stories, ponts);
}
