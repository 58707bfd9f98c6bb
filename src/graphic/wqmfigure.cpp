/*
 * Builds the lists of figure titles that can be chosen and passes chosen entries to one installed
 * drawer, or to the message window when there is none. A build reads stories and reference titles
 * from the model database, and positions in the resulting list are what the display calls take as
 * indices. The entries shown last are kept with their mode so that they can be drawn again after
 * the titles change. Live generators register themselves in a shared list, from which the current
 * one is picked.
 */
#include "wqmfigure.h"

#include <algorithm>

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/classftlt.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"

CWQMFigure* CWQMFigure::m_pMyself = nullptr;
int CWQMFigure::nSelectMode = 0;
int CWQMFigure::nDrawMode = 0;
T_STORY_INDEX CWQMFigure::StoryIndex;

namespace {

// Kept inside a function so that the list exists as soon as the first generator is constructed,
// whatever the order of static initialisation. The order is that of construction, newest last.
std::vector<CWQMFigure*>& LiveFigures() {
  static std::vector<CWQMFigure*> live;
  return live;
}

// Shared by all generators; null until SetFigureDrawer is called.
CWQMFigure::FigureDrawer g_drawer = nullptr;

std::string FigText(const char* key) { return CMsgDll::pfuncLoadStr(key); }

// The families of the basic list: key, kind and reference-title slot.
struct T_FAMILY {
  const char* szKey;
  int nKind;
  int nSlot;
};
// The last number indexes the reference titles; -1, as in the piloti families, means the entry has
// none.
constexpr T_FAMILY kSoilCheck{"IDS_OV_WQM_Figure_Soil_Force_Check", FigureKind::SOIL_FORCE_CHECK, 30};
constexpr T_FAMILY kLoadBriefs[] = {
    {"IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab", FigureKind::LOAD_BRIEF_SLAB, 0},
    {"IDS_OV_WQM_Figure_Load_Brief_Diagram_Beam", FigureKind::LOAD_BRIEF_BEAM, 1},
    {"IDS_OV_WQM_Figure_Load_Brief_Diagram_Line", FigureKind::LOAD_BRIEF_LINE, 2},
};
constexpr T_FAMILY kPlans[] = {
    {"IDS_OV_WQM_Figure_Design2D", FigureKind::DESIGN_2D, 28},
    {"IDS_OV_WQM_Figure_Struct2D", FigureKind::STRUCT_2D, 29},
};
constexpr T_FAMILY kPiloti[] = {
    {"IDS_OV_WQM_FIGURE_PILOTI_MEMB_AREA", FigureKind::PILOTI_AREA, -1},
    {"IDS_OV_WQM_FIGURE_PILOTI_MEMB_SECT", FigureKind::PILOTI_SECT, -1},
    {"IDS_OV_WQM_FIGURE_PILOTI_MEMB_REBAR", FigureKind::PILOTI_REBAR, -1},
};
// The result list: the first figure, the 8 member forces, the 12 design forces.
constexpr T_FAMILY kResults[] = {
    {"IDS_OV_WQM_Figure_Slab_Moment", 0, 11},
    {"IDS_OV_WQM_Figure_Moment_Diagram", 0, 12},
    {"IDS_OV_WQM_Figure_Shear_Force_Diagram", 0, 13},
    {"IDS_OV_WQM_Figure_Axial_Force_Top_Bottom", 0, 14},
    {"IDS_OV_WQM_Figure_Wall_Force", 0, 16},
    {"IDS_OV_WQM_Figure_Base_Plate_Force", 0, 33},
    {"IDS_OV_WQM_Figure_Base_Wall_Force", 0, 34},
    {"IDS_OV_WQM_Figure_Brace_Force", 0, 36},
    {"IDS_OV_WQM_Figure_Pedestal_Force", 0, 37},
    {"IDS_OV_WQM_Figure_Design_Slab_Moment_Envelope", 0, 17},
    {"IDS_OV_WQM_Figure_Design_Beam_Bending_Moment", 0, 18},
    {"IDS_OV_WQM_Figure_Design_Beam_Shear_Force", 0, 19},
    {"IDS_OV_WQM_Figure_Design_Slab_Moment", 0, 20},
    {"IDS_OV_WQM_Figure_Design_Moment_Diagram", 0, 21},
    {"IDS_OV_WQM_Figure_Design_Shear_Force_Diagram", 0, 22},
    {"IDS_OV_WQM_Figure_Design_Axial_Force_Top_Bottom", 0, 23},
    {"IDS_OV_WQM_Figure_Design_Wall_Force", 0, 25},
    {"IDS_OV_WQM_Figure_Base_Plate_Force", 0, 39},
    {"IDS_OV_WQM_Figure_Base_Wall_Force", 0, 40},
    {"IDS_OV_WQM_Figure_Brace_Force", 0, 42},
    {"IDS_OV_WQM_Figure_Pedestal_Force", 0, 43},
};

// A missing story table or an unknown key gives an empty name, not a failure.
std::string StoryName(const CClassStor* pStor, UINT nKey) {
  const T_STOR_D* p = pStor ? pStor->Find(nKey) : nullptr;
  return p ? p->strName : std::string();
}

}  // namespace

CWQMFigure::CWQMFigure() {
  LiveFigures().push_back(this);
  m_pMyself = this;
}

// The generator leaves the list before a successor is chosen, so it can't pick itself. With A, B
// and C live, destroying C makes B current, while destroying A leaves C current.
CWQMFigure::~CWQMFigure() {
  auto& live = LiveFigures();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (m_pMyself == this) m_pMyself = live.empty() ? nullptr : live.back();
}

// A database set through SetModelDB wins over the open document's. The result is null when neither
// exists, so callers check it before use.
DB_CDataBase* CWQMFigure::GetDB() const {
  if (m_pDB) return m_pDB;
  return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr;
}

// With two floors and one crane level the list gets 1 soil check, 3 × 2 load briefs and 2 × (2 +
// 1) plans, 13 entries in all. Without a database only the soil check remains.
void CWQMFigure::AddDefaultFigureBasicData(const std::vector<std::string>& first,
                                           const std::vector<std::string>& second) {
  m_lcomDescs[0] = first;
  m_lcomDescs[1] = second;
  m_basic.clear();
  // Cleared together with the list, because its keys are the titles built below.
  m_storyOfTitle.clear();
  UpdateTitle();
  std::vector<UINT> floors, cranes;
  const CClassStor* pStor = GetDB() ? GetDB()->GetClassStor() : nullptr;
  if (pStor) {
    pStor->GetKeyListByFLMode(floors);
    pStor->GetKeyListByCrane(cranes);
  }
  m_basic.push_back({FigText(kSoilCheck.szKey), kSoilCheck.nKind, kSoilCheck.nSlot});
  // Adds one entry per story and records under the finished title which story it shows, with 1 as
  // second number for a crane level. The soil check bypasses this, so GetStorIndex answers (0, 0)
  // for it.
  auto addStories = [&](const T_FAMILY& fam, const std::vector<UINT>& stories, bool bCrane) {
    const std::string famText = FigText(fam.szKey);
    for (UINT k : stories) {
      const std::string title = SubstituteMsgArgs(
          FigText(bCrane ? "IDS_OV_WQM_Figure_Crane_Title_s_s" : "IDS_OV_WQM_Figure_Story_Title_s_s"),
          {StoryName(pStor, k), famText});
      m_basic.push_back({title, fam.nKind, fam.nSlot});
      m_storyOfTitle[title] = {k, bCrane ? 1u : 0u};
    }
  };
  for (const T_FAMILY& fam : kLoadBriefs) addStories(fam, floors, false);
  for (const T_FAMILY& fam : kPlans) {
    addStories(fam, floors, false);
    addStories(fam, cranes, true);
  }
}

// The area figures follow the length of their own story list; the section and rebar figures stop
// at the returned count or the list's end, whichever comes first. As GetPilotiStoryList gives no
// stories, the list ends up empty.
void CWQMFigure::AddDefaultFigurePilotiData() {
  m_piloti.clear();
  std::vector<UINT> stories, areaStories;
  const int n = GetPilotiStoryList(stories, areaStories);
  const CClassStor* pStor = GetDB() ? GetDB()->GetClassStor() : nullptr;
  auto add = [&](const T_FAMILY& fam, const std::vector<UINT>& list, int nCount) {
    for (int i = 0; i < nCount && i < static_cast<int>(list.size()); ++i)
      m_piloti.push_back({SubstituteMsgArgs(FigText("IDS_OV_WQM_Figure_Story_Title_s_s"),
                                            {StoryName(pStor, list[i]), FigText(fam.szKey)}),
                          fam.nKind, fam.nSlot});
  };
  add(kPiloti[0], areaStories, static_cast<int>(areaStories.size()));
  add(kPiloti[1], stories, n);
  add(kPiloti[2], stories, n);
}

void CWQMFigure::AddDefaultFigureData(const std::vector<std::string>& first, const std::vector<std::string>& second) {
  m_lcomDescs[0] = first;
  m_lcomDescs[1] = second;
  UpdateTitle();
  m_figure.clear();
  // The kinds in the result table are placeholders of 0; the real kind is 100 plus the row's
  // position, so the 21 rows get 100 to 120. Inserting or moving a row renumbers those after it.
  int nKind = FigureKind::RESULT_FIRST;
  for (const T_FAMILY& fam : kResults) {
    // The base plate force text is used by rows 5 and 17, counted from 0: kind 105 keeps the plain
    // title and kind 117 gets the design wording.
    std::string title = FigText(fam.szKey);
    // A design force named as a member force is told apart by its family.
    for (const T_FIGURE_ENTRY& e : m_figure)
      if (e.strTitle == title) title = SubstituteMsgArgs(FigText("IDS_OV_WQM_Figure_Design_Title_s"), {title});
    m_figure.push_back({title, nKind++, fam.nSlot});
  }
}

// Matches the whole title exactly, so it must be the text from the last build of the basic list.
T_STORY_INDEX CWQMFigure::GetStorIndex(const std::string& title) const {
  auto it = m_storyOfTitle.find(title);
  return it == m_storyOfTitle.end() ? T_STORY_INDEX{} : it->second;
}

int CWQMFigure::GetPilotiStoryList(std::vector<UINT>& stories, std::vector<UINT>& areaStories) const {
  // The model has no piloti flag on its stories yet.
  stories.clear();
  areaStories.clear();
  return 0;
}

// Without a database the titles come from a freshly initialised record, so the slots are still
// filled from its defaults.
void CWQMFigure::UpdateTitle() {
  T_FTLT_D rec;
  const CClassFtlt* pTable = GetDB() ? GetDB()->GetTable<CClassFtlt>() : nullptr;
  if (pTable)
    pTable->GetOrInitial(rec);
  else
    rec.Initialize();
  m_refTitles.assign(rec.titles.begin(), rec.titles.end());
}

// Slot -1 and slots past the end of the loaded titles both give an empty text.
std::string CWQMFigure::GetRefTitle(const T_FIGURE_ENTRY& entry) const {
  if (entry.nTitleSlot < 0 || entry.nTitleSlot >= static_cast<int>(m_refTitles.size())) return {};
  return m_refTitles[entry.nTitleSlot];
}

// Redraws the entries shown last in their remembered mode. It does not read the titles itself, so
// UpdateTitle has to run first for edits in the model to be seen. The changed flag is cleared even
// when no drawer is installed.
void CWQMFigure::ApplyRefTitle() {
  m_bRefTitleChanged = 0;
  if (!g_drawer) return;
  for (const T_FIGURE_ENTRY& e : m_shown) g_drawer(this, e, m_nShownMode);
}

void CWQMFigure::SetFigureDrawer(FigureDrawer fn) { g_drawer = fn; }

// Indices outside the list are skipped, while the given order and repeats are kept: with 3
// entries, the indices 2, 5, 0 show the third and then the first. Entries are copied, so
// rebuilding a list later leaves the shown ones as they were.
void CWQMFigure::Display(const std::vector<T_FIGURE_ENTRY>& list, const std::vector<int>& indices, int nMode) {
  m_shown.clear();
  m_nShownMode = nMode;
  for (int i : indices)
    if (i >= 0 && i < static_cast<int>(list.size())) m_shown.push_back(list[i]);
  // Entries count as shown even when they only produce a message line, so ApplyRefTitle can draw
  // them once a drawer is installed.
  for (const T_FIGURE_ENTRY& e : m_shown) {
    if (g_drawer)
      g_drawer(this, e, nMode);
    else
      GMsgOutNF(SubstituteMsgArgs(FigText("IDS_OV_WQM_Figure_Not_Available_s"), {e.strTitle}));
  }
}

// Only mode 3 selects the piloti list; every other mode reads the basic one. The mode is also
// passed on to the drawer.
void CWQMFigure::DisplayFigureBasicDlgData_VDRAW(const std::vector<int>& indices, int /*nOption*/, int nMode) {
  Display(nMode == 3 ? m_piloti : m_basic, indices, nMode);
}

// The fixed mode 1 tells the drawer that the entry comes from the result list.
void CWQMFigure::DisplayFigureDlgData_VDRAW(const std::vector<int>& indices, int /*nOption*/) {
  Display(m_figure, indices, 1);
}

// This and the two functions below do nothing here; they are virtual, so a derived generator can
// give them a body.
void CWQMFigure::DrawFigureBasicForMembTypes(std::vector<int>& /*membTypes*/, UINT /*a*/, UINT /*b*/) {}

void CWQMFigure::DrawFigureBasicForBaseStory(int /*a*/, int /*b*/) {}

void CWQMFigure::DrawFigurePilotiGuide(UINT /*a*/, UINT /*b*/, int /*c*/) {}
