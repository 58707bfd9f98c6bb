/*
 * Builds the structural calculation report as a tree of contents entries and a list of pages, then
 * numbers, browses and draws those pages. The constructor lays out the entries from the model, the
 * result checker and the skip switches. BuildContentPages then turns one entry at a time into
 * pages, sending it by its ID to a general, image or group writer that appends to the shared
 * m_pages. After the last entry FinishPageRanges settles page ranges and owners, and RenamePages
 * and BuildPageNumberMap rely on its result. Navigation and DrawCurrentPage work on report page
 * numbers, which start at 1, and reach the pages through the number map, whose values are indexes
 * from 0.
 */
#include "src/reports/structcalcreporter2.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/base/appprofile.h"
#include "platform/base/cairocanvas.h"
#include "platform/base/docview.h"
#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"

namespace fs = std::filesystem;

// Named so that the helpers keep apart from those of other files compiled in one batch.
namespace report_builder_local {
namespace {

std::string Text(const std::string& key) { return CMsgDll::pfuncLoadStr(key); }

// A face counts as installed when the canvas resolves it to the very same name; a substitute name
// means it is not there.
bool IsFaceInstalledByBackend(const std::string& face) { return CCairoCanvas::ResolveFace(face) == face; }

std::string ReportProfileSection() {
  return GetAppProfileKey("ENV_REPORT");
}

// A folder of this builder alone under the system's temporary folder; empty when it cannot be made.
fs::path MakePrivateFolder() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) return {};
  // mkdtemp needs the six trailing X characters and overwrites them in place with a unique suffix,
  // so it gets the string's own buffer and the same string then holds the final path.
  std::string templ = (base / "calyra-report-XXXXXX").string();
  if (!mkdtemp(templ.data())) return {};
  return fs::path(templ);
}

// An empty path stays empty. Adding the separator regardless would turn a temporary folder that
// could not be made into "/", the root of the file system.
std::string WithSeparator(const fs::path& folder) {
  std::string s = folder.string();
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

struct T_ENTRY_DEF {
  int nID;
  const char* key;
};

// A switch set to "yes" leaves its whole chapter out. CountContents and BuildContents both test
// each switch and have to agree, and the chapters after a skipped one move up by one number.
constexpr const char* kSkipDesignLoad = "[Ovra]SkipReport-DesignLoad";
constexpr const char* kSkipFramingPlan = "[Ovra]SkipReport-FramingPlan";
constexpr const char* kSkipMemberList = "[Ovra]SkipReport-MemberList";
constexpr const char* kSkipAnalysisResult = "[Ovra]SkipReport-AnalysisResult";
constexpr const char* kSkipDesignReport = "[Ovra]SkipReport-DesignReport";

}  // namespace
}  // namespace report_builder_local

using namespace report_builder_local;

// The order matters: the page option is complete, font and unit included, before the tools get its
// address, and the report options are read before BuildContents, because the group selection
// depends on them. The tools in m_src are borrowed, while the page option, the page list and the
// temporary folder belong to this object.
CStructCalcReporter2::CStructCalcReporter2(int nDesignCheckMode, const T_STRUCT_CALC_REPORT_SOURCES& sources)
    : m_src(sources), m_nDesignCheckMode(nDesignCheckMode) {
  m_pageOption.Initialize();

  // Pictures go to a folder of this builder alone; it is removed with the builder.
  m_reportFolder = fs::path(CProduct::GetProgramPath()) / "Report";
  m_tempFolder = MakePrivateFolder();

  // A face from the profile wins without being checked. Otherwise the first installed of the two
  // candidates is taken, and when neither is installed the face stays empty.
  m_pageOption.strFontFace = CRegistry::GetProfileStringW(ReportProfileSection(), "FontFace", "");
  if (m_pageOption.strFontFace.empty()) {
    bool (*isInstalled)(const std::string&) = m_src.pfnIsFaceInstalled ? m_src.pfnIsFaceInstalled : IsFaceInstalledByBackend;
    for (const char* face : {"맑은 고딕", "MS UI Gothic"}) {
      if (isInstalled(face)) {
        m_pageOption.strFontFace = face;
        break;
      }
    }
  }
  m_pageOption.ChangeUnitToPoint();

  const std::string temp = WithSeparator(m_tempFolder), report = WithSeparator(m_reportFolder);
  SetPageOption(&m_pageOption);
  SetPageList(&m_pages);
  SetImageFolder(m_tempFolder);
  // Both tools write into the same page list as this object, so pages stand in the report in the
  // order in which they are written, whichever tool makes them. Either tool may be null.
  for (CStructCalcReportTool* tool : {static_cast<CStructCalcReportTool*>(m_src.pGeneral),
                                      static_cast<CStructCalcReportTool*>(m_src.pImage)}) {
    if (!tool) continue;
    tool->SetPageOption(&m_pageOption);
    tool->SetPageList(&m_pages);
    tool->SetImageFolder(m_tempFolder);
  }
  if (m_src.pGeneral) m_src.pGeneral->SetReportImagePath(temp, report);
  if (m_src.pImage) m_src.pImage->SetImagePath(temp, report);

  // Without a model or its group table the contents stay empty, so BuildContentPages refuses each
  // index and there is nothing to number or draw.
  if (!m_src.pModel || !m_src.pModel->HasGroupTable()) return;
  if (!m_src.pModel->GetReportOptions(m_options)) m_options.Initialize();
  BuildContents();
  std::vector<std::string> user = m_src.pModel->GetUserTexts();
  // Exactly eight texts, so that the fixed indexes below exist even when the model returns fewer;
  // the added ones are empty.
  user.resize(8);
  if (!m_src.pModel->GetBuildingInfo(m_building)) {
    m_building = m_src.pModel->GetBuildingInfoFromBuildingData();
    // The eighth text serves as the logo file only when the model has no building info of its own.
    // Kind 2 makes DrawCurrentPage take the file from strLogoFile instead of the picture in the
    // report folder.
    if (!user[7].empty()) {
      m_building.bShowLogo = 1;
      m_building.nLogoKind = 2;
      m_building.strLogoFile = user[7];
    }
  }
  m_userText1 = user[0];
  m_userText5 = user[4];
  m_userText2 = user[1];
  m_userText3 = user[2];
  m_userText4 = user[3];
  m_userText7 = user[6];
  m_bPlanFigurePrepared = 0;
  m_transferSlabImages.clear();
  m_matImages.clear();
}

// The tools are not destroyed here and would keep pointers into this object, so each one closes
// its page while the list is still bound and is then detached from the list and the option. Only
// after that are the pages and the picture folder removed.
CStructCalcReporter2::~CStructCalcReporter2() {
  m_pageNumberMap.clear();
  m_firstPageMap.clear();
  for (CStructCalcReportTool* tool : {static_cast<CStructCalcReportTool*>(m_src.pGeneral),
                                      static_cast<CStructCalcReportTool*>(m_src.pImage)}) {
    if (!tool) continue;
    tool->EndPage();
    tool->SetPageList(nullptr);
    tool->SetPageOption(nullptr);
  }
  m_pages.clear();
  // The path is empty when the private folder could not be made, and then there is nothing to
  // delete. Errors go to ec, so the destructor does not throw over a file that cannot be removed.
  if (!m_tempFolder.empty()) {
    std::error_code ec;
    fs::remove_all(m_tempFolder, ec);
  }
}

// ---- contents ----

bool CStructCalcReporter2::Skip(const char* switchName) const { return CTestEnvMgr::IsTestEnvST(switchName, "yes"); }

// Takes the checker's test as a member pointer so that a missing checker reads as "no such result"
// at each call, and the optional entries simply drop out.
bool CStructCalcReporter2::Exist(bool (CDgnResultChecker::*test)() const) const {
  return m_src.pChecker && (m_src.pChecker->*test)();
}

// Returns the index of the new entry, which callers pass on as nParent. Entries are only appended
// while the contents are built, so the index stays right.
int CStructCalcReporter2::AddEntry(T_CONTENT_D entry) {
  m_contents.push_back(std::move(entry));
  m_nCount = static_cast<int>(m_contents.size());
  return m_nCount - 1;
}

// Only kind 1 uses up a chapter number. The cover, the contents and the back cover are kind 2, so
// the design summary is chapter 1 although two entries of the same level precede it. The parent is
// index 0, the report entry, which therefore has to be added first.
int CStructCalcReporter2::AddChapter(int nID, const std::string& title, int nKind, int nSibling) {
  T_CONTENT_D e;
  e.nID = nID;
  e.nLevel = 2;
  e.strTitle = title;
  e.nParent = 0;
  e.nKind = nKind;
  e.nSibling = nSibling;
  if (nKind == 1) e.nChapter = ++m_nChapter;
  // A new chapter starts its sections again at 1; without this they would carry on from the
  // chapter before.
  m_nSection = m_nSubsection = 0;
  return AddEntry(std::move(e));
}

int CStructCalcReporter2::AddSection(int nID, const std::string& title, int nParent, int nKind, int nSibling) {
  T_CONTENT_D e;
  e.nID = nID;
  e.nLevel = 3;
  e.strTitle = title;
  e.nParent = nParent;
  e.nKind = nKind;
  e.nSibling = nSibling;
  // Chapter covers (kind 2) take no section number, so the first real section of a chapter is 1.
  // They also keep the default chapter number, which is why DrawCurrentPage takes a cover's
  // numbers from the entry before it.
  if (nKind != 2) {
    ++m_nSection;
    e.nChapter = m_nChapter;
    e.nSection = m_nSection;
  }
  m_nSubsection = 0;
  return AddEntry(std::move(e));
}

// The chapter and section numbers come from the running counters, not from nParent, so a
// subsection must be added before the next section. The second subsection of section 3 in chapter
// 4 becomes 4.3.2.
int CStructCalcReporter2::AddSubsection(int nID, const std::string& title, int nParent, int nKind, int nSibling) {
  T_CONTENT_D e;
  e.nID = nID;
  e.nLevel = 4;
  e.strTitle = title;
  e.nParent = nParent;
  e.nKind = nKind;
  e.nSibling = nSibling;
  ++m_nSubsection;
  e.nChapter = m_nChapter;
  e.nSection = m_nSection;
  e.nSubsection = m_nSubsection;
  return AddEntry(std::move(e));
}

// nFirstIndex is the entry count taken before the chapter was added, so the result includes the
// chapter entry itself. The design summary gives 8: the chapter, its cover and six sections.
void CStructCalcReporter2::RecordChapterCount(int nChapterID, int nFirstIndex) {
  m_chapterEntryCounts[nChapterID] = m_nCount - nFirstIndex;
}

BOOL CStructCalcReporter2::AddDesignSummaryChapter() {
  const int first = m_nCount;
  const int chapter = AddChapter(1000, Text("IDS_MAIN_STRUCT_CALC_DGN_SUM"), 1, -1);
  AddSection(999, Text("IDS_MAIN_STRUCT_CALC_DESIGN_SUM_COVER"), chapter, 2, -1);
  static const char* const keys[6] = {
      "IDS_MAIN_STRUCT_CALC_DESIGN_SUM_BUILDING", "IDS_MAIN_STRUCT_CALC_DESIGN_SUM_STRUCTURE",
      "IDS_MAIN_STRUCT_CALC_DESIGN_SUM_DGNCODE",  "IDS_MAIN_STRUCT_CALC_DESIGN_SUM_MATERIAL",
      "IDS_MAIN_STRUCT_CALC_DESIGN_SUM_PROGRAM",  "IDS_MAIN_STRUCT_CALC_DESIGN_SUM_SPECIAL"};
  // The six summary sections share their pages: their sibling links form a ring.
  const int ring = m_nCount;
  // In a normal build the report, cover, contents, chapter and chapter cover take indexes 0 to 4,
  // so ring is 5 and the links run 6, 7, 8, 9, 10 and back to 5. Only entry 1001 writes pages;
  // FinishPageRanges copies its range to the other five.
  for (int k = 0; k < 6; ++k) AddSection(1001 + k, Text(keys[k]), chapter, 5, k < 5 ? ring + k + 1 : ring);
  RecordChapterCount(1000, first);
  return TRUE;
}

// The chapter, its cover and the floor, base and combination sections are always added, which
// makes the 5 in CountContents; wind, seismic and snow add one each. A condition changed here has
// to change there too.
BOOL CStructCalcReporter2::AddDesignLoadChapter() {
  const int first = m_nCount;
  const int chapter = AddChapter(2000, Text("IDS_MAIN_STRUCT_CALC_DGN_LOAD"), 1, -1);
  AddSection(1999, Text("IDS_MAIN_STRUCT_CALC_DESIGN_LOAD_COVER"), chapter, 2, -1);
  AddSection(2001, Text("IDS_MAIN_STRUCT_CALC_DESIGN_LOAD_FLOOR"), chapter, 4, -1);
  if (Exist(&CDgnResultChecker::ExistWind)) AddSection(2002, Text("IDS_MAIN_STRUCT_CALC_DESIGN_LOAD_WIND"), chapter, 4, -1);
  if (Exist(&CDgnResultChecker::ExistSeis))
    AddSection(2003, Text("IDS_MAIN_STRUCT_CALC_DESIGN_LOAD_SEISMIC"), chapter, 4, -1);
  if (m_src.pModel && m_src.pModel->HasSnowLoadCase())
    AddSection(2004, Text("IDS_MAIN_STRUCT_CALC_DESIGN_LOAD_SNOW"), chapter, 4, -1);
  AddSection(2005, Text("IDS_MAIN_STRUCT_CALC_DESIGN_LOAD_BASE"), chapter, 4, -1);
  AddSection(2006, Text("IDS_MAIN_STRUCT_CALC_DESIGN_LOAD_COMBI"), chapter, 4, -1);
  RecordChapterCount(2000, first);
  return TRUE;
}

// Stories and cranes are listed from the last key to the first. m_planKeys keeps the key behind
// each ID, and BuildContentPages tells the two kinds apart by the ID alone: below 3501 it is a
// story. That leaves room for 500 stories, 3001 to 3500.
BOOL CStructCalcReporter2::AddStructure2DChapter() {
  const int first = m_nCount;
  const std::string plan = Text("IDS_MAIN_STRUCT_CALC_STRUCT2D");
  const int chapter = AddChapter(3000, plan, 1, -1);
  AddSection(2999, Text("IDS_MAIN_STRUCT_CALC_STRUCT2D_COVER"), chapter, 2, -1);
  if (m_src.pModel) {
    const std::vector<UINT> stories = m_src.pModel->GetStoryKeys();
    for (size_t k = 0; k < stories.size(); ++k) {
      const UINT key = stories[stories.size() - 1 - k];
      // With stories A, B and C, where B has no analysis members, C gets 3001 and A gets 3003;
      // 3002 stays unused.
      const int id = 3001 + static_cast<int>(k);  // a story left out still uses its id
      if (!m_src.pModel->StoryHasAnalysisMembers(key)) continue;
      AddSection(id, m_src.pModel->GetStoryName(key) + " " + plan, chapter, 4, -1);
      m_planKeys[id] = key;
    }
    const std::vector<UINT> cranes = m_src.pModel->GetCraneKeys();
    const std::string crane = Text("IDS_MAIN_STRUCT_CALC_CRANE");
    const size_t n = cranes.size();
    for (size_t k = 0; k < n; ++k) {
      const size_t pos = n - 1 - k;
      const int id = 3501 + static_cast<int>(k);
      std::string title;
      if (n == 1) {
        title = crane + " " + plan;
      } else {
        char number[16];
        // The number follows the position in the key list, not the place in the contents: of three
        // cranes the first one listed is number 3. A single crane gets no number at all.
        std::snprintf(number, sizeof number, "%d", static_cast<int>(pos + 1));
        title = crane + "-" + number + " " + plan;
      }
      AddSection(id, title, chapter, 4, -1);
      m_planKeys[id] = cranes[pos];
    }
  }
  RecordChapterCount(3000, first);
  return TRUE;
}

// Adds a section for each member kind that has results. The order of the calls is the order in the
// report and differs from that of the IDs: 4019 stands before 4016.
BOOL CStructCalcReporter2::AddDesignResultChapter() {
  const int first = m_nCount;
  const int chapter = AddChapter(4000, Text("IDS_MAIN_STRUCT_CALC_DGN_RESULT"), 1, -1);
  AddSection(3999, Text("IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_COVER"), chapter, 2, -1);
  using C = CDgnResultChecker;
  auto single = [&](int id, const char* key, bool (C::*test)() const) {
    if (Exist(test)) AddSection(id, Text(key), chapter, 4, -1);
  };
  // A heading with a steel and a concrete subsection when both exist, else one section.
  auto pair = [&](int id, const char* key, const char* stlKey, const char* rcKey, bool bSteel, bool bRC) {
    if (!bSteel && !bRC) return;
    // Kind 3 marks a heading whose page range comes from its subsections, kind 4 an entry with a
    // range of its own. With both materials the beams give 4003 as heading, 4004 for steel and
    // 4005 for concrete; with one material 4003 stands alone. CountContents reckons 3 or 1 entries
    // for this.
    const int section = AddSection(id, Text(key), chapter, bSteel && bRC ? 3 : 4, -1);
    if (bSteel && bRC) {
      AddSubsection(id + 1, Text(stlKey), section, 4, -1);
      AddSubsection(id + 2, Text(rcKey), section, 4, -1);
    }
  };
  single(4001, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_SLAB", &C::ExistSlab);
  single(4002, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_DECK_SLAB", &C::ExistDeckSlab);
  pair(4003, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_BEAM", "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_STL", "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_RC", Exist(&C::ExistSteelBeam), Exist(&C::ExistBeam));
  pair(4006, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_COLM", "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_COLM_STL", "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_COLM_RC", Exist(&C::ExistSteelColm), Exist(&C::ExistColm));
  single(4009, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_BOLTCONNEC", &C::ExistBoltConnection);
  single(4010, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_BASEPLATE", &C::ExistBasePlate);
  single(4011, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_EMBDPLATE", &C::ExistEmbdPlate);
  single(4013, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_WALL", &C::ExistWall);
  single(4014, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_WALLCOL", &C::ExistWallCol);
  single(4015, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_BWAL", &C::ExistOuterWall);
  single(4019, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_DRYW", &C::ExistDryWall);
  if (m_src.pChecker && m_src.pChecker->ExistFoun(1)) AddSection(4016, Text("IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_FOUN"), chapter, 4, -1);
  single(4017, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_STAIR", &C::ExistStair);
  single(4018, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_CRANE", &C::ExistCrane);
  single(4020, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_TRUSS", &C::ExistTruss);
  single(4021, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_PURLGIRT", &C::ExistPurlGirt);
  single(4022, "IDS_MAIN_STRUCT_CALC_DESIGN_RESULT_STL_STAIR", &C::ExistStlStair);
  RecordChapterCount(4000, first);
  return TRUE;
}

// The eight fixed entries, one for bearing, two for wind and fourteen for seismic results have to
// match the sum in CountContents. Fourteen is 5006, 5012, the heading 5013 and its eleven
// subsections.
BOOL CStructCalcReporter2::AddAnalysisResultChapter() {
  const int first = m_nCount;
  const int chapter = AddChapter(5000, Text("IDS_MAIN_STRUCT_CALC_ANAL_RESULT"), 1, -1);
  AddSection(4999, Text("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_COVER"), chapter, 2, -1);
  const bool bWind = Exist(&CDgnResultChecker::ExistWind), bSeis = Exist(&CDgnResultChecker::ExistSeis);
  AddSection(5001, Text("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_MODEL"), chapter, 4, -1);
  const int info = AddSection(5002, Text("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_INFO"), chapter, 3, -1);
  AddSubsection(5004, Text("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_FLOOR"), info, 4, -1);
  if (bWind) AddSubsection(5005, Text("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_WIND"), info, 4, -1);
  if (bSeis) AddSubsection(5006, Text("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_SEISMIC"), info, 4, -1);
  const int system = AddSection(5007, Text("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_SYSTEM"), chapter, 3, -1);
  AddSubsection(5008, Text("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_REACTION"), system, 4, -1);
  if (Exist(&CDgnResultChecker::ExistBearing)) AddSubsection(5009, Text("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_BEARING"), system, 4, -1);
  AddSubsection(5010, Text("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_VERT_LOAD_DISP"), system, 4, -1);
  if (bWind) AddSubsection(5011, Text("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_WINDDISP"), system, 4, -1);
  if (bSeis) AddSubsection(5012, Text("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_MODESHAPE"), system, 4, -1);
  if (bSeis) {
    const int story = AddSection(5013, Text("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY"), chapter, 3, -1);
    static const char* const keys[11] = {
        "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY_SHEAR",
        "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY_DRIFT",
        "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY_DISP",
        "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY_ECCENTRICITY",
        "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_TORSION_COEF",
        "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_OVERTURNING",
        "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY_STABLE",
        "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_TORSION_IRREGULAR",
        "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STIFFNESS",
        "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_WEIGHT",
        "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STRENGTH",
    };
    // The position in keys sets the ID, and WriteEntryPages picks the writer by ID minus 5014.
    // Both tables must therefore keep the same order, or a title would stand over another table's
    // pages.
    for (int k = 0; k < 11; ++k) AddSubsection(5014 + k, Text(keys[k]), story, 4, -1);
  }
  RecordChapterCount(5000, first);
  return TRUE;
}

// Decides from m_groupLists, not from the checker, so the lists must be collected beforehand; in
// BuildContents the call of CountContents does that. A kind whose groups were all filtered out
// gets no section.
BOOL CStructCalcReporter2::AddDesignCheckChapter() {
  const int first = m_nCount;
  const int chapter = AddChapter(6000, Text("IDS_MAIN_STRUCT_CALC_DESIGN_CHECK"), 1, -1);
  AddSection(5999, Text("IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_COVER"), chapter, 2, -1);
  const auto& g = m_groupLists;
  auto single = [&](int id, const char* key, bool bAny) {
    if (bAny) AddSection(id, Text(key), chapter, 4, -1);
  };
  auto pair = [&](int id, const char* key, const char* stlKey, const char* rcKey, bool bSteel, bool bRC) {
    if (!bSteel && !bRC) return;
    const int section = AddSection(id, Text(key), chapter, bSteel && bRC ? 3 : 4, -1);
    if (bSteel && bRC) {
      AddSubsection(id + 1, Text(stlKey), section, 4, -1);
      AddSubsection(id + 2, Text(rcKey), section, 4, -1);
    }
  };
  single(6002, "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_SLAB", !g[GL_SLAB].empty());
  pair(6003, "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_BEAM", "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_STL", "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_RC", !g[GL_BEAM_STL].empty(), !g[GL_BEAM_RC].empty());
  pair(6007, "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_COLM", "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_COLM_STL", "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_COLM_RC", !g[GL_COLM_STL].empty(), !g[GL_COLM_RC].empty());
  single(6010, "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_BRTR", !g[GL_BRTR_STL].empty() || !g[GL_BRTR_RC].empty());
  single(6013, "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_BOLTCONNEC", !g[GL_BOLT1].empty() || !g[GL_BOLT2].empty() || !g[GL_BOLT3].empty());
  single(6014, "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_BASEPLATE", !g[GL_BASEPLATE].empty());
  single(6015, "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_EMBDPLATE", !g[GL_EMBDPLATE].empty());
  single(6017, "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_WALL", !g[GL_WALL].empty());
  single(6019, "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_FOUN", !g[GL_FOUN].empty());
  single(6020, "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_STAIR", !g[GL_STAIR].empty());
  single(6021, "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_CRANE", !g[GL_CRANE].empty());
  single(6022, "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_TRUSS", !g[GL_TRUSS].empty());
  single(6023, "IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_PURLINGIRTH", !g[GL_PURLGIRT].empty());
  RecordChapterCount(6000, first);
  return TRUE;
}

// The common filter of the group lists: the type must be in range and switched on in the options,
// and the group must be marked for the report and have at least one analysis member. Callers rely
// on the last point when they take the front of pmembs without checking.
std::vector<UINT> CStructCalcReporter2::KeptGroups(int nType) const {
  std::vector<UINT> kept;
  if (!m_src.pModel || nType < 0 || nType >= T_IMDR_D::TYPE_COUNT || !m_options.bIncludeType[nType]) return kept;
  for (UINT key : m_src.pModel->GetMgrpKeyListByImdrType(nType)) {
    T_REPORT_GROUP_D group;
    if (!m_src.pModel->GetGroup(key, group) || group.pmembs.empty() || !group.bReport) continue;
    kept.push_back(key);
  }
  return kept;
}

std::vector<UINT> CStructCalcReporter2::CollectGroups(int nType) const {
  std::vector<UINT> groups;
  for (UINT key : KeptGroups(nType)) {
    // A group whose first analysis member is cold-formed steel is dropped from each type but 11,
    // the type that fills the purlin and girt list. Without design data nothing can be recognised
    // as cold-formed, so all groups stay.
    if (nType != 11 && m_src.pDataCtrl) {
      T_REPORT_GROUP_D group;
      m_src.pModel->GetGroup(key, group);
      if (m_src.pDataCtrl->Is_ColdFormSteel(group.pmembs.front())) continue;
    }
    groups.push_back(key);
  }
  return groups;
}

// Material 0 goes to rc and 1 to steel; a group of another material lands in neither list and so
// does not appear in the report. Cold-formed groups are not filtered out here, unlike in
// CollectGroups.
void CStructCalcReporter2::CollectGroupsByMaterial(int nType, std::vector<UINT>& rc, std::vector<UINT>& steel) const {
  rc.clear();
  steel.clear();
  for (UINT key : KeptGroups(nType)) {
    T_REPORT_GROUP_D group;
    m_src.pModel->GetGroup(key, group);
    if (group.nMaterial == 0) rc.push_back(key);
    else if (group.nMaterial == 1) steel.push_back(key);
  }
}

std::vector<UINT> CStructCalcReporter2::CollectSlabGroups() const {
  std::vector<UINT> groups = CollectGroups(0);
  // Groups whose first member has kind flag 1 move to the front, and the order within both parts
  // is kept. Keys 1, 2, 3, 4 with the flag on 2 and 4 become 2, 4, 1, 3.
  std::stable_partition(groups.begin(), groups.end(), [this](UINT key) {
    T_REPORT_GROUP_D group;
    return m_src.pModel->GetGroup(key, group) && !group.pmembs.empty() &&
           m_src.pModel->GetPMembKindFlag(group.pmembs.front()) == 1;
  });
  return groups;
}

void CStructCalcReporter2::CollectGroupLists() {
  // The bolt lists are filled only when type 4 is switched on and design data exist, so without
  // this step they would keep the keys of an earlier run.
  for (auto& list : m_groupLists) list.clear();
  m_groupLists[GL_SLAB] = CollectSlabGroups();
  CollectGroupsByMaterial(1, m_groupLists[GL_BEAM_RC], m_groupLists[GL_BEAM_STL]);
  CollectGroupsByMaterial(2, m_groupLists[GL_COLM_RC], m_groupLists[GL_COLM_STL]);
  CollectGroupsByMaterial(3, m_groupLists[GL_BRTR_RC], m_groupLists[GL_BRTR_STL]);
  // The bolt connection keys come straight from the design data and do not pass KeptGroups, so the
  // report mark of a group has no effect on them here.
  if (m_options.bIncludeType[4] && m_src.pDataCtrl)
    m_src.pDataCtrl->Get_DgnStlBoltConnectKeyList_ExceptCraneGirder(m_groupLists[GL_BOLT1], m_groupLists[GL_BOLT2],
                                                                    m_groupLists[GL_BOLT3], 0);
  m_groupLists[GL_BASEPLATE] = CollectGroups(5);
  m_groupLists[GL_EMBDPLATE] = CollectGroups(6);
  m_groupLists[GL_WALL] = CollectGroups(7);
  m_groupLists[GL_STAIR] = CollectGroups(8);
  m_groupLists[GL_FOUN] = CollectGroups(9);
  m_groupLists[GL_TRUSS] = CollectGroups(10);
  m_groupLists[GL_PURLGIRT] = CollectGroups(11);
  m_groupLists[GL_CRANE] = CollectGroups(12);
  m_bGroupListsReady = true;
}

// Mirrors AddDesignCheckChapter condition by condition; the leading 2 stands for the chapter and
// its cover. A pair with both materials counts 3, the heading and two subsections, and with one
// material 1.
int CStructCalcReporter2::CountDesignCheckEntries() const {
  const auto& g = m_groupLists;
  auto pairCount = [](bool a, bool b) { return a && b ? 3 : (a || b ? 1 : 0); };
  return 2 + !g[GL_SLAB].empty() + pairCount(!g[GL_BEAM_STL].empty(), !g[GL_BEAM_RC].empty()) +
         pairCount(!g[GL_COLM_STL].empty(), !g[GL_COLM_RC].empty()) +
         (!g[GL_BRTR_STL].empty() || !g[GL_BRTR_RC].empty()) +
         (!g[GL_BOLT1].empty() || !g[GL_BOLT2].empty() || !g[GL_BOLT3].empty()) + !g[GL_BASEPLATE].empty() +
         !g[GL_EMBDPLATE].empty() + !g[GL_WALL].empty() + !g[GL_FOUN].empty() + !g[GL_STAIR].empty() +
         !g[GL_CRANE].empty() + !g[GL_TRUSS].empty() + !g[GL_PURLGIRT].empty();
}

// Foresees how many entries BuildContents will add, under the same switches and conditions. It
// also has a side effect that the build needs: in design check mode 1 it collects the group lists
// from which the last chapter is made.
int CStructCalcReporter2::CountContents() {
  using C = CDgnResultChecker;
  const int wind = Exist(&C::ExistWind), seis = Exist(&C::ExistSeis);
  // The 11 are the report, the cover, the contents and the eight entries of the design summary.
  // With all optional chapters switched off the total is 12.
  int count = 11 + 1;  // report, cover, contents, the design summary; the back cover
  if (!Skip(kSkipDesignLoad)) count += 5 + wind + seis + (m_src.pModel && m_src.pModel->HasSnowLoadCase());
  if (!Skip(kSkipFramingPlan)) {
    count += 2;
    if (m_src.pModel) {
      for (UINT key : m_src.pModel->GetStoryKeys()) count += m_src.pModel->StoryHasAnalysisMembers(key);
      count += static_cast<int>(m_src.pModel->GetCraneKeys().size());
    }
  }
  if (!Skip(kSkipMemberList)) {
    auto pairCount = [](bool a, bool b) { return a && b ? 3 : (a || b ? 1 : 0); };
    count += 2 + Exist(&C::ExistSlab) + Exist(&C::ExistDeckSlab) +
             pairCount(Exist(&C::ExistSteelBeam), Exist(&C::ExistBeam)) +
             pairCount(Exist(&C::ExistSteelColm), Exist(&C::ExistColm)) + Exist(&C::ExistBoltConnection) +
             Exist(&C::ExistBasePlate) + Exist(&C::ExistEmbdPlate) + Exist(&C::ExistWall) + Exist(&C::ExistWallCol) +
             Exist(&C::ExistOuterWall) + Exist(&C::ExistDryWall) + (m_src.pChecker && m_src.pChecker->ExistFoun(1)) +
             Exist(&C::ExistStair) + Exist(&C::ExistCrane) + Exist(&C::ExistTruss) + Exist(&C::ExistPurlGirt) +
             Exist(&C::ExistStlStair);
  }
  if (!Skip(kSkipAnalysisResult)) count += 8 + Exist(&C::ExistBearing) + 2 * wind + 14 * seis;
  if (m_nDesignCheckMode == 1 && !Skip(kSkipDesignReport)) {
    CollectGroupLists();
    count += CountDesignCheckEntries();
  }
  return count;
}

// The count has to come first because it also fills the group lists. Its value only reserves
// memory; the true number of entries is m_nCount. All counters and maps are reset, so a second
// call starts afresh.
int CStructCalcReporter2::BuildContents() {
  const int nExpected = CountContents();
  m_contents.clear();
  m_contents.reserve(static_cast<size_t>(nExpected));
  m_chapterEntryCounts.clear();
  m_planKeys.clear();
  m_nCount = 0;
  m_nChapter = m_nSection = m_nSubsection = 0;
  // The root takes index 0 and is the only entry of level 1. Chapters name it as their parent, and
  // the passes over page ranges and numbers start at index 1 to leave it out.
  T_CONTENT_D report;
  report.nID = 0;
  report.nLevel = 1;
  report.nKind = 0;
  report.strTitle = Text("IDS_MAIN_STRUCT_CALC_REPORT");
  AddEntry(std::move(report));
  AddChapter(100, Text("IDS_MAIN_STRUCT_CALC_COVER"), 2, -1);
  m_chapterEntryCounts[100] = 1;
  AddChapter(110, Text("IDS_MAIN_STRUCT_CALC_CONTENTS"), 2, -1);
  m_chapterEntryCounts[110] = 1;
  AddDesignSummaryChapter();
  if (!Skip(kSkipDesignLoad)) AddDesignLoadChapter();
  if (!Skip(kSkipFramingPlan)) AddStructure2DChapter();
  if (!Skip(kSkipMemberList)) AddDesignResultChapter();
  if (!Skip(kSkipAnalysisResult)) AddAnalysisResultChapter();
  if (m_nDesignCheckMode == 1 && !Skip(kSkipDesignReport)) AddDesignCheckChapter();
  AddChapter(10000, Text("IDS_MAIN_STRUCT_CALC_LAST"), 2, -1);
  m_chapterEntryCounts[10000] = 1;
  return m_nCount;
}

// Gives 0 for a chapter that was skipped or is unknown.
int CStructCalcReporter2::GetChapterEntryCount(int nChapterID) const {
  const auto it = m_chapterEntryCounts.find(nChapterID);
  return it == m_chapterEntryCounts.end() ? 0 : it->second;
}

// ---- pages ----

std::string CStructCalcReporter2::CoverPicture() const {
  if (m_building.nPictureKind == 1) return (m_tempFolder / "isoview.emf").string();
  return m_building.strPictureFile;
}

// Makes a new writer for each call and binds it to the shared page list, option and picture folder
// before it writes. No groups is a success without pages and needs no writer, while groups without
// a writer are a failure.
BOOL CStructCalcReporter2::MakeGroupPages(const std::string& title, const std::vector<UINT>& groups, int a, int b) {
  if (groups.empty()) return TRUE;
  if (!m_src.pfnMakeGroupWriter) return FALSE;
  std::unique_ptr<CDgnReportData> writer = m_src.pfnMakeGroupWriter(m_src.pGroupWriterContext);
  if (!writer) return FALSE;
  writer->SetPageList(&m_pages);
  writer->SetPageOption(&m_pageOption);
  writer->SetImageFolder(m_tempFolder);
  return writer->MakeReportData(title, groups, a, b);
}

BOOL CStructCalcReporter2::MakeGroupPagesBySection(const std::string& title, const std::vector<UINT>& groups,
                                                   int nSectKind) {
  if (groups.empty()) return TRUE;
  if (!m_src.pfnMakeGroupWriter) return FALSE;
  std::unique_ptr<CDgnReportData> writer = m_src.pfnMakeGroupWriter(m_src.pGroupWriterContext);
  if (!writer) return FALSE;
  writer->SetPageList(&m_pages);
  writer->SetPageOption(&m_pageOption);
  writer->SetImageFolder(m_tempFolder);
  return writer->MakeReportDataBySect(title, groups, nSectKind, 1);
}

// Writes the pages of one design check entry from the collected group lists. An ID without a case
// of its own gives TRUE and no page.
BOOL CStructCalcReporter2::WriteDesignCheckPages(const T_CONTENT_D& e) {
  const auto& g = m_groupLists;
  const std::string& t = e.strTitle;
  switch (e.nID) {
    case 6002: {
      // The transfer slab pages come before those of the slab groups. Each tool ends its page
      // before the other goes on, because both append to the same list and an open page would
      // otherwise be continued out of turn.
      if (m_options.bTransferSlabResult && m_nDesignCheckMode == 1 && m_src.pImage && m_src.pGeneral) {
        if (!m_src.pImage->MakeTransferSlabImages(m_transferSlabImages)) return FALSE;
        m_src.pImage->EndPage();
        if (!m_src.pGeneral->Write_DgnForc_TransSlab(m_transferSlabImages)) return FALSE;
        m_src.pGeneral->EndPage();
      }
      if (!MakeGroupPages(t, g[GL_SLAB], 1, 0)) return FALSE;
      if (!g[GL_SLAB].empty() && m_src.pImage) return m_src.pImage->WriteSlabSupportPage();
      return TRUE;
    }
    case 6003:
    case 6007: {
      const auto& steel = g[e.nID == 6003 ? GL_BEAM_STL : GL_COLM_STL];
      const auto& rc = g[e.nID == 6003 ? GL_BEAM_RC : GL_COLM_RC];
      // With both materials this entry is only a heading, and its two subsections write the pages;
      // writing here as well would print the groups twice.
      if (!steel.empty() && !rc.empty()) return TRUE;
      return MakeGroupPages(t, steel.empty() ? rc : steel, 0, 0);
    }
    case 6004: return MakeGroupPages(t, g[GL_BEAM_STL], 1, 0);
    case 6005: return MakeGroupPages(t, g[GL_BEAM_RC], 1, 0);
    case 6008: return MakeGroupPages(t, g[GL_COLM_STL], 1, 0);
    case 6009: return MakeGroupPages(t, g[GL_COLM_RC], 1, 0);
    case 6010: {
      std::vector<UINT> groups = g[GL_BRTR_STL];
      groups.insert(groups.end(), g[GL_BRTR_RC].begin(), g[GL_BRTR_RC].end());
      return MakeGroupPages(t, groups, 1, 0);
    }
    // The three bolt lists are written in turn under one title, and the first failure stops the
    // rest. An empty list counts as success.
    case 6013:
      return MakeGroupPagesBySection(t, g[GL_BOLT1], 21) && MakeGroupPagesBySection(t, g[GL_BOLT2], 22) &&
             MakeGroupPagesBySection(t, g[GL_BOLT3], 23);
    case 6014: return MakeGroupPages(t, g[GL_BASEPLATE], 1, 1);
    case 6015: return MakeGroupPages(t, g[GL_EMBDPLATE], 1, 2);
    case 6017: return MakeGroupPages(t, g[GL_WALL], 1, 0);
    case 6020: return MakeGroupPages(t, g[GL_STAIR], 1, 0);
    case 6021: return MakeGroupPages(t, g[GL_CRANE], 1, 0);
    case 6022: return MakeGroupPages(t, g[GL_TRUSS], 1, 0);
    case 6023: return MakeGroupPages(t, g[GL_PURLGIRT], 1, 0);
    case 6019: {
      // The mat pictures must exist before the foundation groups are written, since the writer
      // below receives them to insert among its pages.
      if (m_options.bMatResult && m_nDesignCheckMode == 1 && m_src.pImage) {
        if (!m_src.pImage->MakeMatImages(m_matImages)) return FALSE;
        m_src.pImage->EndPage();
      }
      if (g[GL_FOUN].empty()) return TRUE;
      if (!m_src.pfnMakeGroupWriter) return FALSE;
      std::unique_ptr<CDgnReportData> writer = m_src.pfnMakeGroupWriter(m_src.pGroupWriterContext);
      if (!writer) return FALSE;
      writer->SetPageList(&m_pages);
      writer->SetPageOption(&m_pageOption);
      writer->SetImageFolder(m_tempFolder);
      return writer->MakeReportDataInsertImage(t, g[GL_FOUN], m_matImages, 1, 0);
    }
    default: return TRUE;
  }
}

// Picks the writer by entry ID. The range tests come before the switch, so an ID in 4001 to 4022
// or 6002 to 6023 never reaches it. FALSE means that the tool an entry needs is missing or that
// its writer failed.
BOOL CStructCalcReporter2::WriteEntryPages(const T_CONTENT_D& e) {
  CStructCalcReport_General* gen = m_src.pGeneral;
  CStructCalcReport_Image* img = m_src.pImage;
  const int id = e.nID;
  const std::string& t = e.strTitle;
  if (id == 100 || id == 10000) {
    const std::string picture = m_building.bShowPicture ? CoverPicture() : std::string();
    // Both covers are filled through the same base class and differ only in the page type and in
    // the last field, which is left empty on the back cover.
    std::unique_ptr<CReportCoverPage> page =
        id == 100 ? std::make_unique<CReportCoverPage>() : std::make_unique<CReportLastCoverPage>();
    page->m_pPageOption = &m_pageOption;
    page->SetFields(m_userText5, m_userText2, m_pageOption.strFontFace, m_userText1, m_userText3, m_userText4, picture,
                    m_building.strDate, id == 100 ? m_userText7 : std::string());
    m_pages.push_back(std::move(page));
    return TRUE;
  }
  if (id == 110) {
    // The contents take as many pages as their lines need.
    const int nListed = static_cast<int>(CReportContentPage::ListedEntries(m_contents).size());
    const int nLines = CReportContentPage::LinesPerPage(m_pageOption);
    // The first page is made even when nothing is listed. With 65 listed entries and 30 lines a
    // page, pages start at entries 0, 30 and 60. The step relies on LinesPerPage being above zero.
    for (int first = 0; first == 0 || first < nListed; first += nLines) {
      auto page = std::make_unique<CReportContentPage>();
      page->m_pPageOption = &m_pageOption;
      page->SetContents(&m_contents, first);
      m_pages.push_back(std::move(page));
    }
    return TRUE;
  }
  // A multiple of 1000 is a chapter and yields just its title page. The cover entry behind it
  // writes none, and FinishPageRanges later hands the title page over to it.
  if (id >= 1000 && id <= 6000 && id % 1000 == 0) {
    auto page = std::make_unique<CReportTitlePage>();
    page->m_pPageOption = &m_pageOption;
    page->SetTitle2(t);
    page->SetShowPicture(m_building.bShowPicture);
    page->SetModelFilePath(CoverPicture());
    m_pages.push_back(std::move(page));
    return TRUE;
  }
  if (id >= 6002 && id <= 6023) return WriteDesignCheckPages(e);
  if (id >= 4001 && id <= 4022) {
    if (!img) return FALSE;
    const CDgnResultChecker* c = m_src.pChecker;
    int a = 0, b = 0;
    // For beams and columns a tells whether concrete results exist and b whether steel ones do.
    // Their subsections 4004, 4005, 4007 and 4008 pass a = 1 instead.
    if (id == 4003) a = c && c->ExistBeam(), b = c && c->ExistSteelBeam();
    else if (id == 4006) a = c && c->ExistColm(), b = c && c->ExistSteelColm();
    else if (id == 4015) a = c && c->ExistOuterWall_Shear();
    else if (id == 4004 || id == 4005 || id == 4007 || id == 4008) a = 1;
    return img->WriteDesignResultPages(id, t, a, b);
  }
  switch (id) {
    case 1001: return gen ? gen->Write_DesignSumBuilding() : FALSE;
    case 2001: return gen ? gen->Write_DgnLoad_Floor() : FALSE;
    case 2002: return gen ? gen->Write_DgnLoad_Wind() : FALSE;
    case 2003: return gen ? gen->Write_DgnLoad_Seis() : FALSE;
    case 2004: return gen ? gen->Write_DgnLoad_Snow(t) : FALSE;
    case 2005: return gen ? gen->Write_DgnLoad_Ground(t) : FALSE;
    case 2006: return gen ? gen->Write_DgnLoad_Combination(t, 0) : FALSE;
    case 5001: return img ? img->WriteAnalysisModelPage() : FALSE;
    case 5004: return img ? img->WriteFloorLoadPages() : FALSE;
    case 5005: return gen ? gen->Write_Anal_WindLoad() : FALSE;
    case 5006: return gen ? gen->Write_Anal_SeisLoad() : FALSE;
    case 5008: return gen ? gen->Write_Anal_Reaction() : FALSE;
    case 5009: return img ? img->WriteBearingCheckPage(m_options.bMatResult && m_nDesignCheckMode == 1) : FALSE;
    case 5010: return img ? img->WriteVerticalDisplacementPage() : FALSE;
    case 5011: return img ? img->WriteWindDisplacementPage() : FALSE;
    case 5012:
      // The mode shapes need both tools: the pictures come first, and the image tool's page is
      // closed before the general tool adds its own pages.
      if (!img || !gen) return FALSE;
      img->WriteModeShapePages();
      img->EndPage();
      return gen->Write_Anal_ModeShape();
    default: break;
  }
  if (gen && id >= 5014 && id <= 5024) {
    static BOOL (CStructCalcReport_General::*const writers[11])() = {
        &CStructCalcReport_General::Write_Anal_StoryShear,   &CStructCalcReport_General::Write_Anal_StoryDrift,
        &CStructCalcReport_General::Write_Anal_StoryDisp,    &CStructCalcReport_General::Write_Anal_StoryEccen,
        &CStructCalcReport_General::Write_Anal_TorsionCoeef, &CStructCalcReport_General::Write_Anal_StoryOTM,
        &CStructCalcReport_General::Write_Anal_StoryStable,  &CStructCalcReport_General::Write_Anal_IC_Torsion,
        &CStructCalcReport_General::Write_Anal_IC_Stiff,     &CStructCalcReport_General::Write_Anal_IC_Mass,
        &CStructCalcReport_General::Write_Anal_IC_Strnth};
    return (gen->*writers[id - 5014])();
  }
  // Entries that write nothing themselves end here with success: chapter covers, headings such as
  // 5002, the summary sections 1002 to 1006, and the plans, whose pages BuildContentPages has
  // already written.
  return TRUE;
}

// Writes the pages of one entry and records its range. An entry's range starts where the list
// ends, so entries have to be built once each and in index order. On failure the pages written so
// far stay in the list and nLastPage is not set.
BOOL CStructCalcReporter2::BuildContentPages(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_contents.size())) return FALSE;
  const size_t nBefore = m_pages.size();
  // Page numbers count from 1. With 7 pages in the list the entry starts at 8; if it adds 3 it
  // ends at 10, and if it adds none it ends at 7, one before its start, which later loops read as
  // an empty range.
  m_contents[nIndex].nFirstPage = static_cast<int>(nBefore) + 1;
  const T_CONTENT_D entry = m_contents[nIndex];
  BOOL ok = TRUE;
  const auto plan = m_planKeys.find(entry.nID);
  if (plan != m_planKeys.end()) {
    ok = m_src.pImage ? m_src.pImage->WriteStructuralPlanPages(entry.strTitle, plan->second, entry.nID < 3501 ? 1 : 0) : FALSE;
    // The plan figure state is reset once only, after the first plan that succeeds; the
    // constructor clears the flag.
    if (ok && !m_bPlanFigurePrepared) {
      m_src.pImage->ResetPlanFigureState();
      m_bPlanFigurePrepared = 1;
    }
  }
  if (ok) ok = WriteEntryPages(entry);
  // Every entry starts on a page of its own, whoever wrote the last one.
  EndPage();
  if (m_src.pGeneral) m_src.pGeneral->EndPage();
  if (m_src.pImage) m_src.pImage->EndPage();
  // Pages that already have an owner keep it; the others belong to this entry. This also runs
  // after a failure, so a partly written entry leaves no page of its own without an owner.
  for (size_t i = nBefore; i < m_pages.size(); ++i)
    if (m_pages[i]->m_nOwner < 0) m_pages[i]->m_nOwner = nIndex;
  if (!ok) return FALSE;
  m_contents[nIndex].nLastPage = static_cast<int>(m_pages.size());
  return TRUE;
}

// Run this once, after the pages of all entries are built: it shifts the cover ranges by one in
// place, so a second run would shift them again. It also fills m_firstPageMap, which holds page
// indexes from 0, one less than nFirstPage.
void CStructCalcReporter2::FinishPageRanges() {
  const int n = static_cast<int>(m_contents.size());
  const int nPages = static_cast<int>(m_pages.size());
  auto own = [&](int pageIndex, int owner) {
    if (pageIndex >= 0 && pageIndex < nPages) m_pages[pageIndex]->m_nOwner = owner;
  };
  // Walks over the entries of a deeper level that follow entry i and returns the last page of the
  // final one. An entry without descendants gives its own last page.
  auto lastOfDescendants = [&](int i) {
    int j = i + 1;
    while (j < n && m_contents[j].nLevel > m_contents[i].nLevel) ++j;
    return j - 1 > i ? m_contents[j - 1].nLastPage : m_contents[i].nLastPage;
  };
  for (int i = 1; i < n; ++i) {
    T_CONTENT_D& e = m_contents[i];
    switch (e.nKind) {
      case 1: {
        e.nLastPage = lastOfDescendants(i);
        if (i + 1 < n) {
          T_CONTENT_D& cover = m_contents[i + 1];
          // If the title page of a chapter is page 3, the cover entry was recorded as 4 to 3, an
          // empty range. Moving its start back makes it 3 to 3, and the page at index 2 gets the
          // cover as owner.
          cover.nFirstPage -= 1;  // the chapter's title page belongs to its cover
          m_firstPageMap[e.nID] = cover.nFirstPage - 1;
          own(cover.nFirstPage - 1, i + 1);
        } else {
          m_firstPageMap[e.nID] = e.nFirstPage - 1;
        }
        e.nSpan = e.nLastPage - e.nFirstPage;
        break;
      }
      case 3: {
        // A heading has no range of its own, so it takes the start of its first subsection and the
        // end of its last. If these run from 12 to 14 and from 15 to 16, the heading spans 12 to
        // 16, and its first page belongs to the first subsection.
        if (i + 1 < n) e.nFirstPage = m_contents[i + 1].nFirstPage;
        e.nLastPage = lastOfDescendants(i);
        e.nSpan = e.nLastPage - e.nFirstPage;
        m_firstPageMap[e.nID] = e.nFirstPage - 1;
        own(e.nFirstPage - 1, i + 1);
        break;
      }
      case 5: {
        e.nSpan = e.nLastPage - e.nFirstPage;
        m_firstPageMap[e.nID] = e.nFirstPage - 1;
        int j = i + 1;
        // The whole run of siblings takes the range of its first entry, the one that wrote the
        // pages. If 1001 has pages 4 to 5, then 1002 to 1006 get 4 to 5 as well and the first page
        // index 3.
        for (; j < n && m_contents[j].nKind == 5; ++j) {
          m_contents[j].nFirstPage = e.nFirstPage;
          m_contents[j].nLastPage = e.nLastPage;
          m_contents[j].nSpan = e.nSpan;
          m_firstPageMap[m_contents[j].nID] = e.nFirstPage - 1;
        }
        own(e.nFirstPage - 1, i);
        // Jumps past the run. Handled one by one, each sibling would take over the first page as
        // its owner.
        i = j - 1;
        break;
      }
      default: {
        e.nSpan = e.nLastPage - e.nFirstPage;
        m_firstPageMap[e.nID] = e.nFirstPage - 1;
        // An empty range skips this loop. Its entry in m_firstPageMap then points at the page that
        // follows, so going to that entry leads to the next one that has pages.
        for (int p = e.nFirstPage; p <= e.nLastPage; ++p) own(p - 1, i);
        break;
      }
    }
  }
}

// The numbering style depends on the kind of the owner, so call this after FinishPageRanges has
// settled the owners. Pages without a valid owner get the ordinary numbering.
void CStructCalcReporter2::RenamePages() {
  const int n = static_cast<int>(m_contents.size());
  for (auto& page : m_pages) {
    if (page->m_nOwner >= 0 && page->m_nOwner < n && m_contents[page->m_nOwner].nKind == 5)
      page->RenameSiblingPageNum();
    else
      page->RenamePageNum();
  }
}

// Maps report page numbers to page indexes for the entries to be printed. An entry with bPrint off
// leaves its numbers out of the map without renumbering the rest: when pages 4 to 6 are not
// printed, 7 still follows 3.
void CStructCalcReporter2::BuildPageNumberMap() {
  m_pageNumberMap.clear();
  const int n = static_cast<int>(m_contents.size());
  const int nPages = static_cast<int>(m_pages.size());
  int nLast = 0, nNextIndex = 0;
  for (int i = 1; i < n; ++i) {
    const T_CONTENT_D& e = m_contents[i];
    // Chapters and headings are passed over because their pages are counted through the entries
    // below them.
    if (!e.bPrint || e.nKind == 1 || e.nKind == 3) continue;
    // Of a run of siblings only the last one counts. They share one range, so the others would map
    // the same pages again.
    if (e.nKind == 5 && i + 1 < n && m_contents[i + 1].nKind == 5) continue;
    const auto it = m_firstPageMap.find(e.nID);
    // An entry without a recorded first page goes on right after the pages of the entry handled
    // before it.
    int index = it != m_firstPageMap.end() ? it->second : nNextIndex;
    for (int p = e.nFirstPage; p <= e.nLastPage; ++p, ++index) {
      if (index < 0 || index >= nPages) continue;
      m_pageNumberMap[p] = index;
      nLast = p;
    }
    nNextIndex = index;
  }
  m_nLastPageNum = nLast;
}

// Gives -1 for a number that is out of range or belongs to an entry that is not printed.
int CStructCalcReporter2::GetPageIndex(int nPageNum) const {
  const auto it = m_pageNumberMap.find(nPageNum);
  return it == m_pageNumberMap.end() ? -1 : it->second;
}

// Steps over numbers missing from the map. The last page number is itself mapped, so the walk ends
// on a page that can be drawn; at or past the end nothing moves.
void CStructCalcReporter2::GoToNextPage() {
  while (m_nCurPageNum < m_nLastPageNum) {
    ++m_nCurPageNum;
    if (GetPageIndex(m_nCurPageNum) >= 0) break;
  }
}

void CStructCalcReporter2::GoToPrevPage() {
  while (m_nCurPageNum > 1) {
    --m_nCurPageNum;
    if (GetPageIndex(m_nCurPageNum) >= 0) break;
  }
}

// Goes through the owner of the entry's first page, so a chapter leads to its cover and a summary
// section to the start of the shared pages. An unknown ID or one without a page in the list leaves
// the current page as it is.
void CStructCalcReporter2::GoToContent(int nID) {
  const auto it = m_firstPageMap.find(nID);
  if (it == m_firstPageMap.end() || it->second < 0 || it->second >= static_cast<int>(m_pages.size())) return;
  const int owner = m_pages[it->second]->m_nOwner;
  if (owner < 0 || owner >= static_cast<int>(m_contents.size())) return;
  m_nCurPageNum = m_contents[owner].nFirstPage;
}

// A number outside the range or not in the map counts as portrait, so the caller gets an answer
// before there are pages.
BOOL CStructCalcReporter2::IsCurrentPageLandscape() const {
  if (m_nCurPageNum < 1 || m_nCurPageNum > m_nLastPageNum) return FALSE;
  const int index = GetPageIndex(m_nCurPageNum);
  return index >= 0 && m_pages[index]->m_bLandscape ? TRUE : FALSE;
}

// Sets the numbers, title and logo on the page just before painting it, so changes to the options
// show at the next drawing. It also corrects m_nCurPageNum itself when that lies past the end.
// FALSE means there was no page to draw or the page's own writing failed.
BOOL CStructCalcReporter2::DrawCurrentPage(ICanvas& dc) {
  const std::string title = m_building.strProject;
  std::string logo;
  if (m_building.bShowLogo)
    logo = m_building.nLogoKind == 1 ? (m_reportFolder / "Ovralogo.jpg").string() : m_building.strLogoFile;
  // A number past the last page draws the last one: painting shows no message.
  if (m_nCurPageNum > m_nLastPageNum) m_nCurPageNum = m_nLastPageNum;
  // Also catches a report without printed pages, where the line above has just set the number to
  // 0.
  if (m_nCurPageNum <= 0) return FALSE;
  const int index = GetPageIndex(m_nCurPageNum);
  if (index < 0) return FALSE;
  CReportPage& page = *m_pages[index];
  const int nOwner = page.m_nOwner;
  if (nOwner < 0 || nOwner >= static_cast<int>(m_contents.size())) return FALSE;
  const T_CONTENT_D& owner = m_contents[nOwner];
  // A chapter cover shows the numbers of its chapter, the entry before it.
  const T_CONTENT_D& numbers = owner.nID % 1000 == 999 && nOwner > 0 ? m_contents[nOwner - 1] : owner;
  // For cover 1999 these are the numbers of chapter entry 2000, since the cover was given none.
  // The other entries show their own.
  page.m_nChapter = numbers.nChapter;
  page.m_nSection = numbers.nSection;
  page.m_nSubsection = numbers.nSubsection;
  page.m_nCurPage = m_nCurPageNum;
  page.m_nLastPage = m_nLastPageNum;
  page.m_bShowPageNum = m_bShowPageNum;
  page.m_bShowTotalPage = m_bShowTotalPage;
  // The page option is shared by all pages, so this flag has to be set anew for each drawing. A
  // subsection's page never gets it, because subsection numbers start at 1.
  m_pageOption.bFirstPage = owner.nSubsection < 0 && owner.nFirstPage == m_nCurPageNum ? 1 : 0;
  if (owner.nKind == 5)
    page.RenameSiblingPageNum();
  else
    page.RenamePageNum();
  page.SetTitle(title);
  page.SetLogo(logo);
  return page.WritePage(dc);
}
