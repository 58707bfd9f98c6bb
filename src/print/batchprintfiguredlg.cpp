/*
 * Drives the batch print of figures from the option records to printed pages or drawing files.
 * OnInitDialog seeds the story and load lists into the document's dialog store, restores the
 * records from it and then initialises the figure page. The print and export buttons commit the
 * page into the records, set m_nFigureKind, test the selection and let the maker produce pictures
 * kind by kind into m_pages and m_captions, which the print callbacks draw. OnCancel writes the
 * records back to the store, and PostNcDestroy resets the view's figure mode if a run had found a
 * selection.
 */
#include "src/print/batchprintfiguredlg.h"

#include <algorithm>
#include <set>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/updatebus.h"
#include "platform/db/classstor.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodal.h"
#include "src/print/batchprintexport2dwg.h"
#include "src/print/batchprintfiguregraphic.h"
#include "src/print/batchprintpagelayout.h"
#include "src/print/dlgstatectrl.h"

namespace {

// Returns the pointer by reference so that InstallFigureMaker can assign it. It stays null until
// then, and OnInitDialog reads it only when the dialog has no maker of its own.
IBatchFigureMaker*& InstalledMaker() {
  static IBatchFigureMaker* p = nullptr;
  return p;
}

// The load types whose static cases the member-force figures list.
const char* const kLoadCaseTypes[] = {"D", "L", "W", "E", "EVT", "T", "TU", "TD", "RSH", "RSV"};

// The check state is not set here, so a new row starts with the default of T_CHECK_LIST.
T_CHECK_LIST Item(int nKey, int nKind, std::string name) {
  T_CHECK_LIST item;
  item.nKey = nKey;
  item.nKind = nKind;
  item.strName = std::move(name);
  return item;
}

// The order in which an all-kinds run makes the kinds.
constexpr int kMakeOrder[] = {BatchKind::MEMBER, BatchKind::LOAD,      BatchKind::STEEL,    BatchKind::REBAR,
                              BatchKind::MEMBFORCE, BatchKind::CRACK, BatchKind::DSGNFORCE};

// An empty list gives false, so a kind that needs a story, load or mode cannot be selected while
// its list has no rows.
bool AnyChecked(const CCheckList& list) {
  return std::any_of(list.begin(), list.end(), [](const T_CHECK_LIST& i) { return i.bCheck != 0; });
}

}  // namespace

void CBatchPrintFigureDlg::InstallFigureMaker(IBatchFigureMaker* pMaker) { InstalledMaker() = pMaker; }

// Kinds without a case here give 0, which DeliverPostedKindCheck takes as nothing to deliver.
int CBatchPrintFigureDlg::KindCheckBoxID(int nKind) {
  switch (nKind) {
    case BatchKind::MEMBER: return 1462;
    case BatchKind::LOAD: return 1472;
    case BatchKind::STEEL: return 1463;
    case BatchKind::REBAR: return 1474;
    case BatchKind::DEFORM: return 1464;
    case BatchKind::CRACK: return 1331;
    case BatchKind::MEMBFORCE: return 1453;
    case BatchKind::DSGNFORCE: return 1466;
    default: return 0;
  }
}

// Opens the dialog for one kind: with m_bPreselect set, OnInitDialog replaces the restored kind
// switches by this kind alone.
CBatchPrintFigureDlg::CBatchPrintFigureDlg(int nFigureKind, CWnd* pParent) : CPrintPreviewDlg(IDD, pParent) {
  m_pFigureGraphic = std::make_unique<CBatchPrintFigureGraphic>(this);
  m_nFigureKind = nFigureKind;
  m_bPreselect = 1;
  m_bNothingMade = 1;
  SetWindowText("Batch Print of Figure & Text Result");
}

// The delegated constructor sets m_bPreselect, so it must be cleared afterwards; the restored kind
// switches then stay as they are.
CBatchPrintFigureDlg::CBatchPrintFigureDlg(CWnd* pParent) : CBatchPrintFigureDlg(0, pParent) { m_bPreselect = 0; }

CBatchPrintFigureDlg::~CBatchPrintFigureDlg() = default;

// The array must follow the numbering of BatchKind, because kind k is read at index k - 1. A kind
// outside 1 to COUNT gets a shared dummy that is reset to 0 at each such call, so a write to it
// has no effect on the record.
int32_t& CBatchPrintFigureDlg::KindSwitch(int nKind) {
  T_CHK_GRAPHIC& g = m_Graphic;
  int32_t* sw[] = {&g.nMember, &g.nLoad,      &g.nSteel,     &g.nRebar,    &g.nDeform, &g.nCrack,
                   &g.nAxial,  &g.nMembForce, &g.nDsgnForce, &g.nReaction, &g.nMode};
  static int32_t none = 0;
  if (nKind < 1 || nKind > BatchKind::COUNT) return none = 0;
  return *sw[nKind - 1];
}

// Without a document these accessors give null or an empty path; the list builders and
// RestoreOptions return early on it.
DB_CDataBase* CBatchPrintFigureDlg::ModelDB() const { return m_pDoc ? m_pDoc->GetMDBCtrl()->GetDB() : nullptr; }
CPostCtrl* CBatchPrintFigureDlg::Post() const { return m_pDoc ? m_pDoc->GetPostCtrl() : nullptr; }
DB_CDataBase* CBatchPrintFigureDlg::PostDB() const { return m_pDoc ? m_pDoc->GetMDBCtrl()->GetDBPost() : nullptr; }
CDlgStateCtrl* CBatchPrintFigureDlg::GetStore() const { return m_pDoc ? &CDlgStateCtrl::ForDoc(m_pDoc) : nullptr; }
std::string CBatchPrintFigureDlg::GetModelPath() const { return m_pDoc ? m_pDoc->GetPathName() : std::string(); }

// ---------------------------------------------------------------------------------------------
// Initialisation

BOOL CBatchPrintFigureDlg::OnInitDialog() {
  // A document or maker set before the dialog opens is kept; the global ones only fill the gaps.
  if (!m_pDoc) m_pDoc = CDBDoc::m_pDBDoc;
  if (!m_pMaker) m_pMaker = InstalledMaker();
  // The order matters: the lists are seeded into the store first, RestoreOptions then copies them
  // into the records, and the figure page is initialised last, when the records are complete.
  BuildStoryLists();
  BuildLoadLists();
  RestoreOptions();
  m_strTabTitle = CMsgDll::pfuncLoadStr("IDS_MAIN_MAINFRM_FIGURE");
  m_nCurTab = 0;
  m_pFigureGraphic->OnInitDialog();
  m_bNothingMade = 1;
  m_nPostedKindCheck = 0;
  if (m_bPreselect) {
    for (int k = 1; k <= BatchKind::COUNT; ++k) KindSwitch(k) = 0;
    KindSwitch(m_nFigureKind) = 1;
    // The switches changed after the page's OnInitDialog, so the page has to load them again.
    m_pFigureGraphic->LoadOptions();
    m_nPostedKindCheck = KindCheckBoxID(m_nFigureKind);
  }
  return TRUE;
}

void CBatchPrintFigureDlg::DeliverPostedKindCheck() {
  // The id is taken and cleared before it is handled, so a second call delivers nothing. The
  // switch is set before OnKindCheck runs, as it would be after a real click.
  const int nID = m_nPostedKindCheck;
  m_nPostedKindCheck = 0;
  if (!nID) return;
  const auto& rows = CBatchPrintFigureGraphic::KindRows();
  for (int i = 0; i < BatchKind::COUNT; ++i)
    if (rows[i].nCheckID == nID) {
      m_pFigureGraphic->m_sw[i] = 1;
      m_pFigureGraphic->OnKindCheck(i);
    }
}

// Builds one story list and puts it into every record that has stories. Without a document, a
// store or one of the two tables nothing is seeded.
void CBatchPrintFigureDlg::BuildStoryLists() {
  DB_CDataBase* pDB = ModelDB();
  CDlgStateCtrl* pStore = GetStore();
  if (!pDB || !pStore) return;
  const CClassStor* pStor = pDB->GetTable<CClassStor>();
  const CClassMdul* pMdul = pDB->GetTable<CClassMdul>();
  if (!pStor || !pMdul) return;
  std::vector<UINT> keys;
  std::vector<T_STOR_D> recs;
  pStor->GetList(keys, recs);

  // The module names in the order of the modules' keys.
  std::vector<std::string> names;
  // Collects each module name once, at its first appearance in the story list. Without modules
  // there are no names, and the story list stays empty.
  if (pMdul->GetCount() >= 1)
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == CClassStor::kFirstStoryKey) continue;
      T_MDUL_D m;
      if (!pMdul->Get(recs[i].nMdulK, m)) continue;
      if (std::find(names.begin(), names.end(), m.strName) == names.end()) names.push_back(m.strName);
    }

  CCheckList stories;
  // One pass per name groups the stories by module and keeps their own order inside a group:
  // stories 2, 3 and 4 in modules A, B and A come out as 2, 4, 3.
  for (const std::string& name : names)
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == CClassStor::kFirstStoryKey || pStor->IsEmptyStory(keys[i])) continue;
      T_MDUL_D m;
      if (!pMdul->Get(recs[i].nMdulK, m) || m.strName != name) continue;
      const double top = pStor->GetStorTopLevel(keys[i]);  // in the current length unit
      // A story "2F" with its top at 7.5 is shown as "2F (7.50)"; the story key, not this text,
      // identifies the row.
      stories.push_back(Item(static_cast<int>(keys[i]), 0, recs[i].strName + FormatC(" (%3.2f)", top)));
    }

  // Reads the whole record, replaces only the given list and writes the record back, so the other
  // options in the store survive. The member pointer lets one lambda serve all record types.
  auto seed = [&](auto get, auto set, auto field) {
    auto rec = std::invoke(get);
    rec.*field = stories;
    std::invoke(set, rec);
  };
  CDlgStateCtrl& s = *pStore;
  // The two flags guard the analysis and the design records separately. They are set in
  // BuildLoadLists, not here, so the stories must be seeded before that method runs; otherwise the
  // flags would already be set and the stories skipped.
  if (!s.GetInit_Analysis()) {
    seed([&] { T_CHK_PRINT_MEMBER r; s.GetBatchPrintFigure_Member(r); return r; },
         [&](const T_CHK_PRINT_MEMBER& r) { s.SetBatchPrintFigure_Member(r); }, &T_CHK_PRINT_MEMBER::aStory);
    seed([&] { T_CHK_PRINT_LOAD r; s.GetBatchPrintFigure_Load(r); return r; },
         [&](const T_CHK_PRINT_LOAD& r) { s.SetBatchPrintFigure_Load(r); }, &T_CHK_PRINT_LOAD::aStory);
    seed([&] { T_CHK_PRINT_MEMBFORCE r; s.GetBatchPrintFigure_MembForce(r); return r; },
         [&](const T_CHK_PRINT_MEMBFORCE& r) { s.SetBatchPrintFigure_MembForce(r); }, &T_CHK_PRINT_MEMBFORCE::aStory);
  }
  if (!s.GetInit_Design()) {
    seed([&] { T_CHK_PRINT_STEEL r; s.GetBatchPrintFigure_Steel(r); return r; },
         [&](const T_CHK_PRINT_STEEL& r) { s.SetBatchPrintFigure_Steel(r); }, &T_CHK_PRINT_STEEL::aStory);
    seed([&] { T_CHK_PRINT_REBAR r; s.GetBatchPrintFigure_Rebar(r); return r; },
         [&](const T_CHK_PRINT_REBAR& r) { s.SetBatchPrintFigure_Rebar(r); }, &T_CHK_PRINT_REBAR::aStory);
    seed([&] { T_CHK_PRINT_DEFORM r; s.GetBatchPrintFigure_Deform(r); return r; },
         [&](const T_CHK_PRINT_DEFORM& r) { s.SetBatchPrintFigure_Deform(r); }, &T_CHK_PRINT_DEFORM::aStory);
    seed([&] { T_CHK_PRINT_CRACK r; s.GetBatchPrintFigure_Crack(r); return r; },
         [&](const T_CHK_PRINT_CRACK& r) { s.SetBatchPrintFigure_Crack(r); }, &T_CHK_PRINT_CRACK::aStory);
    seed([&] { T_CHK_PRINT_AXIAL r; s.GetBatchPrintFigure_Axial(r); return r; },
         [&](const T_CHK_PRINT_AXIAL& r) { s.SetBatchPrintFigure_Axial(r); }, &T_CHK_PRINT_AXIAL::aStory);
    seed([&] { T_CHK_PRINT_DSGNFORCE r; s.GetBatchPrintFigure_DsgnForce(r); return r; },
         [&](const T_CHK_PRINT_DSGNFORCE& r) { s.SetBatchPrintFigure_DsgnForce(r); }, &T_CHK_PRINT_DSGNFORCE::aStory);
  }
}

// Collects the load cases, combinations and modes from the result database, not the model
// database, and seeds them into the four records that list them.
void CBatchPrintFigureDlg::BuildLoadLists() {
  DB_CDataBase* pDB = PostDB();
  CDlgStateCtrl* pStore = GetStore();
  if (!pDB || !pStore) return;
  const CClassPStld* pStld = pDB->GetTable<CClassPStld>();
  const CClassPSplc* pSplc = pDB->GetTable<CClassPSplc>();
  const CClassPLcom* pLcom = pDB->GetTable<CClassPLcom>();
  if (!pStld || !pSplc || !pLcom) return;

  std::vector<UINT> keys;
  pStld->GetKeyList(keys);
  CCheckList deformLoads, loadCases, combs, modes;
  for (UINT k : keys) {
    T_PSTLD_D rec;
    if (!pStld->Get(k, rec)) continue;
    if (pStld->IsDeadLoad(k) || pStld->IsLiveLoad(k))
      deformLoads.push_back(Item(static_cast<int>(k), T_CHECK_LIST::KIND_STATIC, rec.strName));
  }
  // This row is added even when there is no dead or live case. It belongs to no static case, so
  // its key is 0 and its kind tells it apart.
  deformLoads.push_back(
      Item(0, T_CHECK_LIST::KIND_SERVICEABILITY, CMsgDll::pfuncLoadStr("IDS_OV_WQM_Figure_Serviceability")));

  for (UINT k : keys) {
    T_PSTLD_D rec;
    if (!pStld->Get(k, rec)) continue;
    // The type must match an entry exactly; static cases of other types are left out of the
    // member-force list.
    if (std::find(std::begin(kLoadCaseTypes), std::end(kLoadCaseTypes), rec.strType) != std::end(kLoadCaseTypes))
      loadCases.push_back(Item(static_cast<int>(k), T_CHECK_LIST::KIND_STATIC, rec.strName));
  }
  pSplc->GetKeyList(keys);
  for (UINT k : keys) {
    T_PSPLC_D rec;
    // These rows share a list with the static cases, and keys of two tables can coincide, so a row
    // is identified by nKind together with nKey.
    if (pSplc->Get(k, rec)) loadCases.push_back(Item(static_cast<int>(k), T_CHECK_LIST::KIND_SPLC, pSplc->GetDisplayName(k)));
  }

  pLcom->GetKeyList(keys);
  // Two passes put type 0 before type 1 and keep the key order inside each. Keys 1, 2 and 3 of
  // types 1, 0 and 1 come out as 2, 1, 3; combinations without nListing are left out.
  for (int nType : {0, 1})
    for (UINT k : keys) {
      T_PLCOM_D rec;
      if (!pLcom->Get(k, rec) || rec.nLoadType != nType || !rec.nListing) continue;
      combs.push_back(Item(static_cast<int>(k), nType == 0 ? T_CHECK_LIST::KIND_LCOM_0 : T_CHECK_LIST::KIND_LCOM_1,
                           rec.strName));
    }

  const CClassPEigv* pEigv = pDB->GetTable<CClassPEigv>();
  T_PEIGV_D eigv;
  if (!pEigv || pEigv->Get(eigv) <= 0) return;
  const std::string modeText = CMsgDll::pfuncLoadStr("IDS_MAIN_Mode_Colon");
  // Modes have no table key; the row's key is the mode number itself, counted from 1.
  for (int m = 1; m <= pEigv->GetNumEigv(); ++m) modes.push_back(Item(m, 0, FormatC("%s%d", modeText.c_str(), m)));

  CDlgStateCtrl& s = *pStore;
  if (!s.GetInit_Analysis()) {
    T_CHK_PRINT_MEMBFORCE mf;
    s.GetBatchPrintFigure_MembForce(mf);
    mf.aLoad = loadCases;
    s.SetBatchPrintFigure_MembForce(mf);
    T_CHK_PRINT_MODE mode;
    s.GetBatchPrintFigure_Mode(mode);
    mode.aMode = modes;
    s.SetBatchPrintFigure_Mode(mode);
    // Once this is set, later openings no longer replace these lists, so the checks the user
    // stored in them are kept.
    s.SetInit_Analysis();
  }
  if (!s.GetInit_Design()) {
    T_CHK_PRINT_DEFORM df;
    s.GetBatchPrintFigure_Deform(df);
    df.aLoad = deformLoads;
    s.SetBatchPrintFigure_Deform(df);
    T_CHK_PRINT_DSGNFORCE dg;
    s.GetBatchPrintFigure_DsgnForce(dg);
    dg.aLoad = combs;
    s.SetBatchPrintFigure_DsgnForce(dg);
    // Has the same effect for the design records, whose story lists were seeded in BuildStoryLists
    // under this flag.
    s.SetInit_Design();
  }
}

CBatchPrintFigureDlg::T_RESULT_STATE CBatchPrintFigureDlg::ReadResultState() const {
  T_RESULT_STATE st;
  if (const CPostCtrl* pPost = Post()) {
    st.bConcreteDesign = pPost->IsFlag(POST_FLAG_RC_DESIGN) ? 1 : 0;
    st.bDrawInfo = pPost->IsFlag(POST_FLAG_DRAWING_INFO) ? 1 : 0;
    st.bEigen = pPost->IsPostEnableEigen() ? 1 : 0;
  }
  // The model keeps no load-combination control record: combinations are always on.
  st.nLcomSwitch = 1;
  return st;
}

void CBatchPrintFigureDlg::RestoreOptions() {
  // Without a post control nothing is restored and the records keep their initial values.
  if (!Post()) return;
  const T_RESULT_STATE st = ReadResultState();
  m_bConcreteDesign = st.bConcreteDesign;
  m_bDrawInfo = st.bDrawInfo;
  m_nLcomSwitch = st.nLcomSwitch;
  // First come defaults that fit the results: with concrete design the kinds are switched on,
  // rebar only if drawing information exists. The stored options may replace them further down.
  if (m_bConcreteDesign) {
    m_Graphic.nMember = m_Graphic.nLoad = m_Graphic.nSteel = 1;
    m_Graphic.nRebar = m_bDrawInfo ? 1 : 0;
    for (int k = BatchKind::DEFORM; k <= BatchKind::MODE; ++k) KindSwitch(k) = 1;
    // The numbers count from 1, hence i - 1. The fifth switch follows the combination switch on
    // the next line, and the eighth is not touched.
    for (int i : {1, 2, 3, 4, 6, 7, 9, 10, 11, 12}) m_Text.nSwitch[i - 1] = 1;
    m_Text.nSwitch[4] = m_nLcomSwitch != 0 ? 1 : 0;
  } else {
    m_Graphic.Initialize();
    m_Text.Initialize();
  }
  CDlgStateCtrl* pStore = GetStore();
  // GetInit is set when the dialog closes. From then on the stored records replace everything
  // chosen above, the kind switches included.
  if (pStore && pStore->GetInit()) {
    pStore->GetBatchPrintFigure_Graphic(m_Graphic);
    pStore->GetBatchPrintFigure_Text(m_Text);
    pStore->GetBatchPrintFigure_Member(m_Member);
    pStore->GetBatchPrintFigure_Load(m_Load);
    pStore->GetBatchPrintFigure_Steel(m_Steel);
    pStore->GetBatchPrintFigure_Rebar(m_Rebar);
    pStore->GetBatchPrintFigure_Deform(m_Deform);
    pStore->GetBatchPrintFigure_Crack(m_Crack);
    pStore->GetBatchPrintFigure_Axial(m_Axial);
    pStore->GetBatchPrintFigure_MembForce(m_MembForce);
    pStore->GetBatchPrintFigure_DsgnForce(m_DsgnForce);
    pStore->GetBatchPrintFigure_Reaction(m_Reaction);
    pStore->GetBatchPrintFigure_Mode(m_Mode);
  } else if (pStore) {
    // Before the first close the records keep their defaults and take the seeded lists.
    T_CHK_PRINT_MEMBER mb;
    pStore->GetBatchPrintFigure_Member(mb);
    m_Member.aStory = mb.aStory;
    T_CHK_PRINT_LOAD ld;
    pStore->GetBatchPrintFigure_Load(ld);
    m_Load.aStory = ld.aStory;
    T_CHK_PRINT_STEEL st2;
    pStore->GetBatchPrintFigure_Steel(st2);
    m_Steel.aStory = st2.aStory;
    T_CHK_PRINT_REBAR rb;
    pStore->GetBatchPrintFigure_Rebar(rb);
    m_Rebar.aStory = rb.aStory;
    T_CHK_PRINT_DEFORM df;
    pStore->GetBatchPrintFigure_Deform(df);
    m_Deform.aStory = df.aStory;
    m_Deform.aLoad = df.aLoad;
    T_CHK_PRINT_CRACK cr;
    pStore->GetBatchPrintFigure_Crack(cr);
    m_Crack.aStory = cr.aStory;
    T_CHK_PRINT_AXIAL ax;
    pStore->GetBatchPrintFigure_Axial(ax);
    m_Axial.aStory = ax.aStory;
    T_CHK_PRINT_MEMBFORCE mf;
    pStore->GetBatchPrintFigure_MembForce(mf);
    m_MembForce.aStory = mf.aStory;
    m_MembForce.aLoad = mf.aLoad;
    T_CHK_PRINT_DSGNFORCE dg;
    pStore->GetBatchPrintFigure_DsgnForce(dg);
    m_DsgnForce.aStory = dg.aStory;
    m_DsgnForce.aLoad = dg.aLoad;
    T_CHK_PRINT_MODE md;
    pStore->GetBatchPrintFigure_Mode(md);
    m_Mode.aMode = md.aMode;
  }
  // This must come after the store was read: a mode switch saved while eigenvalue results existed
  // would otherwise come back without them.
  if (!st.bEigen) m_Graphic.nMode = 0;
}

// ---------------------------------------------------------------------------------------------
// Selection tests

BOOL CBatchPrintFigureDlg::IsMemberSelected() const {
  // A centre switch is enough by itself once a story is checked. The other figures need both a
  // member kind and a label: nBeam alone gives FALSE, nBeam with nSectName gives TRUE.
  const T_CHK_PRINT_MEMBER& r = m_Member;
  if (!m_Graphic.nMember || !AnyChecked(r.aStory)) return FALSE;
  if (r.nCenterMass || r.nCenterRigid) return TRUE;
  const bool bKind = r.nBeam || r.nColumn || r.nSlab || r.nWallColumn || r.nWallBeam || r.nBrace;
  const bool bLabel = r.nMembNo || r.nSectName || r.nMatlName;
  return bKind && bLabel ? TRUE : FALSE;
}

BOOL CBatchPrintFigureDlg::IsLoadSelected() const {
  const T_CHK_PRINT_LOAD& r = m_Load;
  if (!m_Graphic.nLoad || !AnyChecked(r.aStory)) return FALSE;
  // Self weight counts only for slab and beam loads. With nLineLoad and nSelfWeight as the only
  // switches on, both tests fail and the result is FALSE.
  const bool bArea = (r.nSlabLoad || r.nBeamLoad) && (r.nDeadLoad || r.nLiveLoad || r.nSelfWeight);
  const bool bLine = r.nLineLoad && (r.nDeadLoad || r.nLiveLoad);
  return bArea || bLine ? TRUE : FALSE;
}

BOOL CBatchPrintFigureDlg::IsSteelSelected() const {
  const T_CHK_PRINT_STEEL& r = m_Steel;
  if (!m_Graphic.nSteel || !AnyChecked(r.aStory)) return FALSE;
  // The member kinds count only while nByKind is on; nWallEdge, nStairSlab and nBeamEnvelope each
  // suffice without it.
  const bool bByKind = r.nByKind && (r.nBeam || r.nColumn || r.nSlab || r.nWallColumn || r.nWallBeam || r.nBrace);
  return bByKind || r.nWallEdge || r.nStairSlab || r.nBeamEnvelope ? TRUE : FALSE;
}

BOOL CBatchPrintFigureDlg::IsRebarSelected() const {
  const T_CHK_PRINT_REBAR& r = m_Rebar;
  if (!m_Graphic.nRebar || !AnyChecked(r.aStory)) return FALSE;
  const bool bByKind = r.nByKind && (r.nBeam || r.nColumn || r.nSlab || r.nWallColumn || r.nWallBeam || r.nBrace);
  // Unlike in the steel figure, nWallEdge is not enough here: nEdgeMember or nEdgeColumn must be
  // on too.
  const bool bEdge = r.nWallEdge && (r.nEdgeMember || r.nEdgeColumn);
  return bByKind || bEdge ? TRUE : FALSE;
}

BOOL CBatchPrintFigureDlg::IsDeformSelected() const {
  const T_CHK_PRINT_DEFORM& r = m_Deform;
  if (!m_Graphic.nDeform) return FALSE;
  // Slab or beam, a story and a load must all be chosen; one empty choice leaves nothing to draw.
  return (r.nSlab || r.nBeam) && AnyChecked(r.aStory) && AnyChecked(r.aLoad) ? TRUE : FALSE;
}

BOOL CBatchPrintFigureDlg::IsCrackSelected() const {
  const T_CHK_PRINT_CRACK& r = m_Crack;
  if (!m_Graphic.nCrack) return FALSE;
  return (r.nSlab || r.nBeam) && AnyChecked(r.aStory) ? TRUE : FALSE;
}

BOOL CBatchPrintFigureDlg::IsAxialSelected() const {
  return m_Graphic.nAxial && AnyChecked(m_Axial.aStory) ? TRUE : FALSE;
}

BOOL CBatchPrintFigureDlg::IsMembForceSelected() const {
  const T_CHK_PRINT_MEMBFORCE& r = m_MembForce;
  if (!m_Graphic.nMembForce) return FALSE;
  const T_FORCE_SWITCHES& s = r.sw;
  // Only these five switches stand for a figure; the record's other options cannot make a
  // selection by themselves.
  const bool bFigure = s.nSlabMoment || s.nBeamMoment || s.nBeamShear || s.nColumnForce || s.nWallForce;
  return bFigure && AnyChecked(r.aStory) && AnyChecked(r.aLoad) ? TRUE : FALSE;
}

BOOL CBatchPrintFigureDlg::IsDsgnForceSelected() const {
  const T_CHK_PRINT_DSGNFORCE& r = m_DsgnForce;
  if (!m_Graphic.nDsgnForce || !AnyChecked(r.aStory)) return FALSE;
  // The envelopes need no checked combination. nBeamShearEnv with a story gives TRUE even with an
  // empty aLoad, while sw.nBeamShear also needs a row of aLoad.
  if (r.nSlabMomentEnv || r.nBeamMomentEnv || r.nBeamShearEnv) return TRUE;
  const T_FORCE_SWITCHES& s = r.sw;
  const bool bFigure = s.nSlabMoment || s.nBeamMoment || s.nBeamShear || s.nColumnForce || s.nWallForce;
  return bFigure && AnyChecked(r.aLoad) ? TRUE : FALSE;
}

BOOL CBatchPrintFigureDlg::IsReactionSelected() const {
  const T_CHK_PRINT_REACTION& r = m_Reaction;
  if (!m_Graphic.nReaction) return FALSE;
  // Reactions have no story or load list, so any one switch of the record is enough.
  const bool bAny = std::any_of(r.nBasic.begin(), r.nBasic.end(), [](int32_t v) { return v != 0; }) ||
                    std::any_of(r.nStandard.begin(), r.nStandard.end(), [](int32_t v) { return v != 0; }) ||
                    r.nQuasiPermanent;
  return bAny ? TRUE : FALSE;
}

BOOL CBatchPrintFigureDlg::IsModeSelected() const { return m_Graphic.nMode && AnyChecked(m_Mode.aMode) ? TRUE : FALSE; }

// Tests the kind in m_nFigureKind, so callers set that first. Axial, reaction and mode figures
// count only in an all-kinds test; as a single kind they fall to the default and give FALSE. A
// positive answer also clears m_bNothingMade, which makes PostNcDestroy reset the view.
BOOL CBatchPrintFigureDlg::HasSelection() {
  BOOL bOk = FALSE;
  switch (m_nFigureKind) {
    case BatchKind::ALL:
      bOk = IsMemberSelected() || IsLoadSelected() || IsSteelSelected() || IsRebarSelected() || IsDeformSelected() ||
            IsCrackSelected() || IsAxialSelected() || IsMembForceSelected() || IsDsgnForceSelected() ||
            IsReactionSelected() || IsModeSelected();
      break;
    case BatchKind::MEMBER: bOk = IsMemberSelected(); break;
    case BatchKind::LOAD: bOk = IsLoadSelected(); break;
    case BatchKind::STEEL: bOk = IsSteelSelected(); break;
    case BatchKind::REBAR: bOk = IsRebarSelected(); break;
    case BatchKind::DEFORM: bOk = IsDeformSelected(); break;
    case BatchKind::CRACK: bOk = IsCrackSelected(); break;
    case BatchKind::MEMBFORCE: bOk = IsMembForceSelected(); break;
    case BatchKind::DSGNFORCE: bOk = IsDsgnForceSelected(); break;
    default: bOk = FALSE; break;
  }
  if (bOk) m_bNothingMade = 0;
  return bOk;
}

// ---------------------------------------------------------------------------------------------
// Making the figures

void CBatchPrintFigureDlg::DropPages() {
  // The count, the pictures and the captions describe the same pages and must be cleared together.
  m_nPageCount = 0;
  m_pages.clear();
  m_captions.clear();
}

void CBatchPrintFigureDlg::TakeKindPages(int nKind) {
  std::vector<std::vector<unsigned char>> pictures;
  std::vector<std::string> captions;
  m_pMaker->TakePages(nKind, pictures, captions);
  // Keeps the captions parallel to the pictures, since OnPrint uses one index for both: three
  // pictures with two captions get an empty third, and surplus captions are dropped.
  captions.resize(pictures.size());
  m_nPageCount += static_cast<int>(pictures.size());
  for (auto& p : pictures) m_pages.push_back(std::move(p));
  for (auto& c : captions) m_captions.push_back(std::move(c));
}

BOOL CBatchPrintFigureDlg::MakeFigurePages(const std::string& strMode) {
  // Without a usable maker the method ends before DropPages, so pages of an earlier run stay; from
  // there on a failed run leaves no pages.
  if (!m_pMaker || !m_pMaker->Exists()) return FALSE;
  DropPages();
  m_pMaker->SetDrawMode(0);
  if (!m_pMaker->PrepareFigureWindow()) return FALSE;
  std::vector<int> kinds;
  if (m_nFigureKind == BatchKind::ALL) {
    for (int k : kMakeOrder) {
      // The last branch stands for DSGNFORCE, so a kind added to kMakeOrder needs its own branch
      // here or it would be judged by the design-force options.
      const bool bSelected = k == BatchKind::MEMBER      ? IsMemberSelected()
                             : k == BatchKind::LOAD      ? IsLoadSelected()
                             : k == BatchKind::STEEL     ? IsSteelSelected()
                             : k == BatchKind::REBAR     ? IsRebarSelected()
                             : k == BatchKind::MEMBFORCE ? IsMembForceSelected()
                             : k == BatchKind::CRACK     ? IsCrackSelected()
                                                         : IsDsgnForceSelected();
      if (KindSwitch(k) && bSelected) kinds.push_back(k);
    }
  } else if (std::find(std::begin(kMakeOrder), std::end(kMakeOrder), m_nFigureKind) != std::end(kMakeOrder)) {
    // A single kind is taken without testing its options again; only membership in kMakeOrder is
    // required.
    kinds.push_back(m_nFigureKind);
  }
  // Only kinds that make nothing were chosen: say so rather than end silently.
  if (kinds.empty()) {
    AfxMessageBoxKey("IDS_MAIN_BATCH_PRINT_NOTHING_TO_MAKE");
    return FALSE;
  }

  // Landscape is set on each print job's own copy of the printer settings (OnPreparePrinting):
  // the application's settings stay as the user left them.
  if (strMode == "E") {
    // The folder is asked for after the kinds are known, so the user is not asked when there is
    // nothing to make, and before the first MakeKind. Cancelling ends the run with no pages.
    CBatchPrintExport2DWG dlg;
    dlg.m_pFigure = m_pMaker->GetDWGFileTarget();
    if (dlg.DoModal(GetModelPath()) != IDOK) return FALSE;
  }

  m_pMaker->SetInitPrint(1);
  for (int k : kinds) {
    if (!m_pMaker->MakeKind(k, *this, strMode)) {
      // One failing kind ends the whole run, and the pages already taken from earlier kinds go
      // too, so an incomplete set is not printed.
      DropPages();
      m_pMaker->RemoveDWGArray();
      return FALSE;
    }
    // Pages are appended kind by kind, so kMakeOrder is also the page order of an all-kinds run.
    TakeKindPages(k);
  }
  if (m_nFigureKind == BatchKind::ALL) m_pMaker->ReadFontSizeFromRegistryForFigure();
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Printing

void CBatchPrintFigureDlg::PrintGatheredPages() { PostMessage(WM_COMMAND, ID_FILE_PRINT); }

BOOL CBatchPrintFigureDlg::OnPreparePrinting(CPrintInfo* pInfo) {
  // FALSE stops the print job, so the page range below always has at least one page.
  if (m_nPageCount <= 0) return FALSE;
  pInfo->SetMinPage(1);
  pInfo->SetMaxPage(static_cast<UINT>(m_nPageCount));
  pInfo->m_pPD->m_settings.orientation = DMORIENT_LANDSCAPE;
  return CPrintPreviewDlg::OnPreparePrinting(pInfo);
}

void CBatchPrintFigureDlg::OnPrint(IPrintTarget* pDC, CPrintInfo* pInfo) {
  // Pages count from 1 and the vectors from 0. The test also stops a page without picture data
  // before anything is drawn.
  const int n = static_cast<int>(pInfo->m_nCurPage);
  if (n < 1 || n > static_cast<int>(m_pages.size()) || m_pages[n - 1].empty()) return;
  ICanvas* dc = pDC->GetPageCanvas();
  if (!dc) return;
  const CPrintDeviceCaps caps = pDC->GetDeviceCaps();
  const CPrintRect& r = pInfo->m_rectDraw;
  // Points become device units at 72 to the inch: at 600 dpi the 10 point margin is about 83.3
  // units and the 9 point font 75.
  const double margin = 10.0 * caps.dpiY / 72.0;

  CCanvasFont font;
  font.faceName = "Arial";
  font.height = 9.0 * caps.dpiY / 72.0;
  font.weight = 400;
  dc->SetFont(font);
  dc->SetPen(CCanvasPen{});
  dc->SetBrush(CCanvasBrush{CCanvasColor{255, 255, 255}, false});
  dc->DrawPolygon({{double(r.left), double(r.top)},
                   {double(r.right), double(r.top)},
                   {double(r.right), double(r.bottom)},
                   {double(r.left), double(r.bottom)}});

  const std::string footer = SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_Page_D_Of_D"),
                                               {std::to_string(n), std::to_string(m_nPageCount)});
  double fw = 0, fh = 0;
  dc->GetTextExtent(footer, fw, fh);
  // Right and bottom aligned at (right - 10 pt, bottom - the footer's height).
  const double baseY = r.bottom - fh;
  // The footer's height comes off twice, once in baseY and once here: with bottom 4960 and height
  // 80, baseY is 4880 and the text is placed at 4800.
  dc->DrawText(r.right - margin - fw, baseY - fh, footer);
  const std::string& caption = n <= static_cast<int>(m_captions.size()) ? m_captions[n - 1] : std::string();
  double cw = 0, ch = 0;
  dc->GetTextExtent(caption, cw, ch);
  // Centred between the edges: left 0, right 7000 and a caption width of 600 give x = 3500 - 300 =
  // 3200. It shares baseY with the footer but subtracts its own height.
  dc->DrawText((r.left + r.right) / 2 - cw / 2, baseY - ch, caption);

  // A picture whose header is not a bitmap's or has no size is left out: the layout divides by it.
  CCanvasPicture picture;
  // The frame, footer and caption are already drawn, so a page with an unreadable picture still
  // shows them.
  if (!CBatchPrintPageLayout::ReadPicture(m_pages[n - 1], picture)) return;
  const T_PICTURE_PLACE place = CBatchPrintPageLayout::PlacePicture(r, picture.width, picture.height);
  dc->DrawPicture(picture, place.x, place.y, place.width, place.height);
}

void CBatchPrintFigureDlg::OnEndPrinting(IPrintTarget*, CPrintInfo*) {
  // The pages stay until the next run or until the dialog goes, so that the preview's Print
  // still has them.
}

// ---------------------------------------------------------------------------------------------
// Buttons

void CBatchPrintFigureDlg::OnPrintAll() {
  if (!m_pFigureGraphic) return;
  // The selection tests read the records, not the controls, so the page must be committed before
  // HasSelection.
  if (!m_pFigureGraphic->CommitOptions()) {
    AfxMessageBoxKey("IDS_MAIN_ERROR_BATCH_PRINT");
    return;
  }
  // Set before HasSelection and MakeFigurePages, which both work on this kind; a value left by a
  // single-kind run would limit them to it.
  m_nFigureKind = BatchKind::ALL;
  if (!HasSelection()) {
    AfxMessageBoxKey("IDS_MAIN_BATCH_PRINT_NO_SELECTION_TO_PRINT");
    return;
  }
  if (m_pMaker) m_pMaker->SetPrintMode(1);
  if (MakeFigurePages("P")) PrintGatheredPages();
}

void CBatchPrintFigureDlg::OnExportAllToDWG() {
  if (!m_pFigureGraphic || !m_pFigureGraphic->CommitOptions()) return;
  m_nFigureKind = BatchKind::ALL;
  if (HasSelection()) {
    m_bNothingMade = 0;
    // No print job follows, so the result is not needed here.
    MakeFigurePages("E");
  } else {
    AfxMessageBoxKey("IDS_MAIN_BATCH_PRINT_NO_SELECTION_TO_EXPORT");
  }
}

void CBatchPrintFigureDlg::OnSelectAll() {
  // Only the first tab holds the figure page; on another tab the button does nothing.
  if (m_nCurTab == 0 && m_pFigureGraphic) m_pFigureGraphic->SelectAllFigures(1);
}

void CBatchPrintFigureDlg::OnUnselectAll() {
  if (m_nCurTab == 0 && m_pFigureGraphic) m_pFigureGraphic->SelectAllFigures(0);
}

void CBatchPrintFigureDlg::OnTabSelChanging() {
  // Leaving the tab commits its controls, so the records already hold the changes while another
  // tab is shown.
  if (m_nCurTab == 0 && m_pFigureGraphic) m_pFigureGraphic->CommitOptions();
}

void CBatchPrintFigureDlg::OnTabSelChange() {}

void CBatchPrintFigureDlg::OnCancel() {
  // Closing keeps the options: the visible page goes into the records first, then all records go
  // into the store. Without a document there is no store and the options end with the dialog.
  if (m_nCurTab == 0 && m_pFigureGraphic) m_pFigureGraphic->CommitOptions();
  CDlgStateCtrl* pStore = GetStore();
  if (!pStore) return;
  pStore->SetBatchPrintFigure_Graphic(m_Graphic);
  pStore->SetBatchPrintFigure_Text(m_Text);
  pStore->SetBatchPrintFigure_Member(m_Member);
  pStore->SetBatchPrintFigure_Load(m_Load);
  pStore->SetBatchPrintFigure_Steel(m_Steel);
  pStore->SetBatchPrintFigure_Rebar(m_Rebar);
  pStore->SetBatchPrintFigure_Deform(m_Deform);
  pStore->SetBatchPrintFigure_Crack(m_Crack);
  pStore->SetBatchPrintFigure_Axial(m_Axial);
  pStore->SetBatchPrintFigure_MembForce(m_MembForce);
  pStore->SetBatchPrintFigure_DsgnForce(m_DsgnForce);
  pStore->SetBatchPrintFigure_Reaction(m_Reaction);
  pStore->SetBatchPrintFigure_Mode(m_Mode);
  // Marks the store as filled, so the next RestoreOptions takes whole records from it instead of
  // only the seeded lists.
  pStore->SetInit();
}

void CBatchPrintFigureDlg::PostNcDestroy() {
  DropPages();
  // If no selection was ever found the view was not switched by this dialog, so it is left alone.
  if (m_bNothingMade || !m_pMaker) return;
  m_pMaker->SetFigureMode();
  m_pMaker->SetDrawMode(0);
  // The flag is raised only around the notification, so it must be set before NotifyUpdate and
  // cleared right after.
  m_pMaker->SetViewUpdateFlag(1);
  CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_FIGURE_DRAW_MODE, nullptr);
  m_pMaker->SetViewUpdateFlag(0);
}
