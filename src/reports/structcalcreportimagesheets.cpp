// The member design-result pages of the picture writer (contents entries 4001 to 4022): per member
// kind its member-list sheets, one a page, with the crane and truss pictures in front of theirs
// and the fixed figure of the basement walls in shear.
#include <algorithm>

#include "platform/base/filectrl.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/db/classmemg.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/database.h"
#include "platform/db/results/resultcopies.h"
#include "platform/db/results/resultmodel.h"
#include "src/reports/reportsheetlistsdwgobj.h"
#include "src/reports/structcalcreportimagedb.h"

namespace report_image_sheets_local {
namespace {

// The same number as kCraneGirder but from another field: this one filters member groups, the
// other is compared with the type of an analysis member. Keep them apart when changing either.
constexpr int kCraneGroup = 231;
constexpr int kCraneGirder = 231;
constexpr int kTrussUgrp = 251;
constexpr int kTrussChord = 201;
constexpr int kTrussBrace = 206;
constexpr int kTrussListDivision = 5;

// Single-stem entries.
struct T_STEM_ENTRY {
  int nID;
  const char* pszStem;
};
// WriteDesignResultPages searches this table before its switch, so an ID entered here would hide a
// case with the same number there.
constexpr T_STEM_ENTRY kSingleStems[] = {
    {4001, "RC_Slab"},  {4002, "Deck_Slab"}, {4009, "BoltConn"},     {4010, "BPlate"},
    {4011, "EPlate"},   {4013, "RC_Wall"},   {4014, "RC_WallCol"},   {4016, "RC_Foun"},
    {4017, "RC_Stair"}, {4019, "RC_DryW"},   {4021, "Stl_PurlGirt"}, {4022, "Stl_Stair"},
};

// Used by the concrete-only form of entry 4003 and by sub-item 4005, so both show the same sheets.
// The order of the stems is the order of the pages.
const std::vector<std::string> kRcBeamStems = {"RC_Beam", "RC_TaperedBeam", "RC_LBeam", "RC_HG", "RC_HorColm"};
const std::vector<std::string> kRcColumnStems = {"RC_Colm", "RC_GenColm"};

// How a sub-item entry ends: always with EndPage, or when one of its stems gave no sheet.
constexpr int END_ALWAYS = 0;
constexpr int END_WHEN_ANY_EMPTY = 1;

}  // namespace
}  // namespace report_image_sheets_local

using namespace report_image_sheets_local;

// A source set in m_pSheets is preferred on each call, even after an own one was made. The own one
// is built at first need from m_dwgObj and then kept, so later calls work with the same object.
IReportSheetLists& CStructCalcReportImageDB::Sheets() {
  if (m_pSheets) return *m_pSheets;
  if (!m_pOwnSheets) m_pOwnSheets = std::make_unique<CReportSheetListsDwgObj>(m_dwgObj);
  return *m_pOwnSheets;
}

// Returns the number of sheets written; the callers compare it with 0 to decide whether they must
// end the page themselves.
int CStructCalcReportImageDB::WriteStemSheets(const std::string& stem) {
  std::vector<std::string> files;
  Sheets().MakeDwgList(stem, files, m_strImagePath);
  for (const std::string& f : files) WriteImagePage(f, 0, 0, 0, 0);
  return static_cast<int>(files.size());
}

BOOL CStructCalcReportImageDB::WriteSingleStemPages(const std::string& title, const std::string& stem) {
  WriteStyleTitle2(title, 1, 0, 0);
  // Ended here only when the stem gave no sheet, when the page holds nothing of this entry but its
  // title.
  if (WriteStemSheets(stem) == 0) EndPage();
  return TRUE;
}

BOOL CStructCalcReportImageDB::WriteSubItemPages(const std::string& title, int bSubItem,
                                                 const std::vector<std::string>& stems, int nEnd) {
  if (bSubItem) WriteStyleText(title, 1, 0, 0, 0);
  bool bAnyEmpty = false;
  // The call stands on the left of the || so that it runs for every stem. With the operands
  // swapped, the first empty stem would short-circuit the rest and their sheets would be lost.
  for (const std::string& stem : stems) bAnyEmpty = WriteStemSheets(stem) == 0 || bAnyEmpty;
  if (nEnd == END_ALWAYS || bAnyEmpty) EndPage();
  return TRUE;
}

// Which kinds are present decides how much is written. With both, only the title appears here,
// since 4004 and 4005 or 4007 and 4008 bring the sheets. With one kind, its sheets follow directly
// under this title, which is why the sub-item flag is passed as 0. With neither, the result is
// FALSE after the title.
BOOL CStructCalcReportImageDB::WriteBeamOrColumnPages(const std::string& title, int bRC, int bSteel, bool bColumn) {
  WriteStyleTitle2(title, 1, 0, 0);
  if (!bRC && !bSteel) return FALSE;
  if (bRC && bSteel) return TRUE;  // the steel and concrete sub-items follow
  if (bSteel) {
    if (WriteStemSheets(bColumn ? "Stl_Colm" : "Stl_Beam") == 0) EndPage();
    return TRUE;
  }
  return bColumn ? WriteSubItemPages(title, 0, kRcColumnStems, END_WHEN_ANY_EMPTY)
                 : WriteSubItemPages(title, 0, kRcBeamStems, END_ALWAYS);
}

BOOL CStructCalcReportImageDB::WriteBasementWallPages(const std::string& title, int bShear) {
  WriteStyleTitle2(title, 1, 0, 0);
  const bool bOuterEmpty = WriteStemSheets("RC_Outer") == 0;
  std::vector<std::string> files;
  // Collected rather than written through WriteStemSheets, so that the fixed shear figure can be
  // added behind the wall sheets and go through the same loop.
  Sheets().MakeDwgList("RC_Bwal", files, m_strImagePath);
  // Must be taken before the shear figure is added; afterwards the list would no longer show that
  // the model gave no wall sheets.
  const bool bWallEmpty = files.empty();
  if (bShear) files.push_back(GetFixedPicturePath("BaseWall_Shear"));
  for (const std::string& f : files) WriteImagePage(f, 0, 0, 0, 0);
  if (bOuterEmpty || bWallEmpty) EndPage();
  return TRUE;
}

// The group pictures appear only when the CraneReport setting is "yes" and both tables exist. The
// crane girder sheets at the end are written in either case.
BOOL CStructCalcReportImageDB::WriteCranePages(const std::string& title) {
  if (CTestEnvMgr::IsTestEnvST("CraneReport", "yes") && m_pMgrp && m_pPMemb) {
    WriteStyleTitle2(title, 0, 0, 0);
    std::vector<UINT> groups;
    m_pMgrp->GetFilterdMemb(groups, kCraneGroup, 0);
    const CClassPSect* pSect = m_pDBPost ? m_pDBPost->GetTable<CClassPSect>() : nullptr;
    for (size_t g = 0; g < groups.size(); ++g) {
      T_MGRP_D group;
      if (!m_pMgrp->Get(groups[g], group)) continue;
      std::vector<UINT> pmembs;
      m_pMgrp->GetPMemberKeyList(groups[g], pmembs);
      for (UINT pm : pmembs) {
        const T_PMEMB_D* pMemb = m_pPMemb->Find(pm);
        if (!pMemb || pMemb->nMembType != kCraneGirder) continue;
        // The group name is the model's: made a file name so that it stays in the picture folder.
        const std::string stem = CFileCtrl::ConvertToValidFileName(group.strName);
        const std::string first = m_strImagePath + stem + "_gr.emf";
        const std::string second = m_strImagePath + stem + "_se.emf";
        // Both pictures show the whole group, so one girder is enough. If saving fails, the next
        // girder of the group is tried; after a success the break below prevents a second pair.
        if (!SaveCraneModelImages(pmembs, first, second)) continue;
        UINT nMatlK = 0, nSectK = 0, nThikK = 0;
        std::string section;
        // The section is that of the girder being handled. If it cannot be found, the caption is
        // still written with an empty name.
        if (m_pPMemb->GetMatlSectThik(pm, nMatlK, nSectK, nThikK) && pSect)
          if (const T_PSECT_D* s = pSect->Find(nSectK)) section = s->strName;
        const std::string caption1 = FormatC("Group Name : %s", group.strName.c_str());
        const std::string caption2 = FormatC("Section : %s", section.c_str());
        // The group at index 0 uses the page that already holds the title; the later ones start a
        // new page.
        if (g > 0) CreateHoriPage();
        if (WriteImagePage(caption1, first, 0, 0, 0, 0)) {
          EndPage();
          CreateHoriPage();
        }
        if (WriteImagePage(caption2, second, 0, 0, 0, 0)) EndPage();
        break;
      }
    }
  }
  return WriteSingleStemPages(title, "Crane_Girder");
}

// With bSubItem set, no title, picture or text goes on the page, yet the model images are still
// saved and the sheet lists still made. Otherwise the pictures are stacked in quarter-page slots.
BOOL CStructCalcReportImageDB::WriteTrussPages(const std::string& title, int bSubItem) {
  const bool bOwn = bSubItem == 0;
  if (bOwn) WriteStyleTitle2(title, 1, 0, 0);
  const PAGE_OPTION_D* pOpt = GetPageOption();
  const double dBottom = pOpt ? CReportPage::FrameOf(*pOpt, false).bottom : 0.0;
  // A quarter of the body height that remains after the title line and two gaps. If 240 remains, a
  // slot is 60 high and a double picture takes 120.
  const double Q = (dBottom - GetBodyTop() - 1.1 * TRUSS_LINE_HEIGHT - 2.0 * TRUSS_GAP) * 0.25;

  const CClassUgrp* pUgrp = m_pDB ? m_pDB->GetTable<CClassUgrp>() : nullptr;
  const CClassPrel* pPrel = m_pDB ? m_pDB->GetTable<CClassPrel>() : nullptr;
  const CClassMemg* pMemg = m_pDB ? m_pDB->GetTable<CClassMemg>() : nullptr;
  const CClassPMemg* pPMemg = m_pDBPost ? m_pDBPost->GetTable<CClassPMemg>() : nullptr;
  if (!m_pMgrp || !pUgrp || !pPrel || !pMemg || !pPMemg || !m_pPMemb) return FALSE;

  // The truss groups whose first analysis member belongs to an analysis member group come first.
  std::vector<UINT> trusses;
  pUgrp->GetFilterdMemb(trusses, kTrussUgrp, 1);
  if (!trusses.empty()) {
    // Split into two lists and joined again, so the trusses keep their order within each half.
    // Those without a usable group or first analysis member are dropped.
    std::vector<UINT> first, second;
    for (UINT u : trusses) {
      T_UGRP_D ugrp;
      std::vector<UINT> mgrps, pmembs;
      if (!pUgrp->Get(u, ugrp) || m_pMgrp->GetGroupListByUgrp(u, mgrps, ugrp.nType, 1) < 1 ||
          !m_pMgrp->GetPMemberKeyList(mgrps[0], pmembs) || pmembs.empty() || !m_pPMemb->Find(pmembs[0]))
        continue;
      bool bInGroup = false;
      for (const auto& [k, g] : pPMemg->GetRecords())
        if (std::find(g.pmembs.begin(), g.pmembs.end(), pmembs[0]) != g.pmembs.end()) bInGroup = true;
      (bInGroup ? first : second).push_back(u);
    }
    trusses = first;
    trusses.insert(trusses.end(), second.begin(), second.end());
  }

  // Counts the quarter slots used, not the pictures: a double-height model image adds 2.
  int n = 0;
  for (UINT u : trusses) {
    T_UGRP_D ugrp;
    std::vector<UINT> mgrps;
    T_MGRP_D mgrp;
    if (!pUgrp->Get(u, ugrp) || m_pMgrp->GetGroupListByUgrp(u, mgrps, ugrp.nType, 1) < 1 ||
        !m_pMgrp->Get(mgrps[0], mgrp) || (mgrp.prels.empty() && mgrp.membs.empty()))
      continue;
    UINT nMembK = 0;
    for (UINT prel : mgrp.prels)
      if ((nMembK = pPrel->GetMembK(prel)) != 0) break;
    // Falls back on the group's own members only when it lists no prels at all. If it has some and
    // none leads to a member, the truss is skipped.
    if (nMembK == 0 && mgrp.prels.empty() && !mgrp.membs.empty()) nMembK = mgrp.membs[0];
    if (nMembK == 0) continue;
    T_MEMG_D memg;
    if (!pMemg->Get(pMemg->GetKeyByMembK(nMembK), memg)) {
      if (bOwn) WriteStyleText("트러스 ", 0, 0, 0, 0);
    } else {
      std::vector<UINT> prels, pmembs, chords, braces;
      // The one member found above is widened to its whole member group: each member gives its
      // prels, those give the analysis members, and the member type sorts these into chords and
      // braces.
      for (UINT m : memg.membs) {
        std::vector<UINT> p;
        pPrel->GetKeyListFromMembK(m, p);
        prels.insert(prels.end(), p.begin(), p.end());
      }
      pPrel->GetPMembKeyListFromPrel(prels, pmembs);
      for (UINT pm : pmembs)
        if (const T_PMEMB_D* p = m_pPMemb->Find(pm)) {
          if (p->nMembType == kTrussChord) chords.push_back(pm);
          if (p->nMembType == kTrussBrace) braces.push_back(pm);
        }
      // Leaves the whole pass, so a truss with neither chords nor braces gets no sheet list
      // either.
      if (chords.empty() && braces.empty()) continue;
      const std::string name = FormatC("%s", ugrp.strName.c_str());
      const std::string path = m_strImagePath + CFileCtrl::ConvertToValidFileName(name) + "_Model.emf";
      int nSquare = 0;
      const BOOL bMade = SavePlaneModelImage(chords, braces, path, &nSquare);
      if (bOwn) {
        if (bMade) {
          double dHeight = nSquare == 1 ? Q : 2.0 * Q;
          n += nSquare == 1 ? 1 : 2;
          WriteImageHeight(path, dHeight, name, 1);
        } else {
          // The text stands in for the picture and takes no slot, so the count is not raised.
          WriteStyleText(FormatC("%s 의 트러스 이미지를 그릴 수 없습니다.", name.c_str()), 0, 0, 0, 0);
        }
      }
    }
    std::vector<std::string> sheets;
    Sheets().MakeDwgList_Truss_List(sheets, m_strImagePath, u, kTrussListDivision);
    if (bOwn) {
      for (const std::string& sheet : sheets) {
        double dHeight = Q;
        WriteImageHeight(sheet, dHeight, "", 0);
        ++n;
      }
      // Tested once per truss, after its sheets: a double-height model and two sheets make 2 + 2 =
      // 4 and end the page.
      if (n % 4 == 0) EndPage();
    }
  }
  if (bOwn) EndPage();
  return TRUE;
}

// The two arguments change meaning with the entry: concrete and steel flags for 4003 and 4006, the
// sub-item flag for 4004, 4005, 4007 and 4008, the shear flag for 4015. The other entries ignore
// them. An ID found in neither the table nor the switch, such as 4012, gives FALSE.
BOOL CStructCalcReportImageDB::WriteDesignResultPages(int nID, const std::string& title, int nArg1, int nArg2) {
  for (const T_STEM_ENTRY& e : kSingleStems)
    if (e.nID == nID) return WriteSingleStemPages(title, e.pszStem);
  switch (nID) {
    case 4003:
      return WriteBeamOrColumnPages(title, nArg1, nArg2, false);
    case 4004:
      return WriteSubItemPages(title, nArg1, {"Stl_Beam"}, END_WHEN_ANY_EMPTY);
    case 4005:
      return WriteSubItemPages(title, nArg1, kRcBeamStems, END_ALWAYS);
    case 4006:
      return WriteBeamOrColumnPages(title, nArg1, nArg2, true);
    case 4007:
      return WriteSubItemPages(title, nArg1, {"Stl_Colm"}, END_WHEN_ANY_EMPTY);
    case 4008:
      return WriteSubItemPages(title, nArg1, kRcColumnStems, END_WHEN_ANY_EMPTY);
    case 4015:
      return WriteBasementWallPages(title, nArg1);
    case 4018:
      return WriteCranePages(title);
    case 4020:
      return WriteTrussPages(title, 0);
    default:
      return FALSE;
  }
}
