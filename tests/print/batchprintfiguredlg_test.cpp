// The batch figure print without windows: its selection tests, the story, load and mode lists it
// builds and seeds into the dialog-state store, a run of every kind through a fake figure
// generator, the printed pages (frame, caption, "Page n of m", the picture fitted in its box),
// the option pages' records and enabling rules, and what closing keeps.
#include "src/print/batchprintfiguredlg.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/printersettings.h"
#include "platform/base/recordingprinttarget.h"
#include "platform/base/wndmsg.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodal.h"
#include "src/print/batchprintctrlpagefigure.h"
#include "src/print/batchprintexport2dwg.h"
#include "src/print/batchprintfiguregraphic.h"
#include "src/print/batchprintpagelayout.h"
#include "src/print/dlgstatectrl.h"
#include "tests/platform/base/pdftools.h"
#include "tests/shippedcatalogue.h"

namespace fs = std::filesystem;

namespace {

// A packed 24-bit bitmap of the size, one colour.
std::vector<unsigned char> Dib(int w, int h) {
  // A 40-byte header of zeros; the fields not written below, compression and colour count among
  // them, stay zero.
  std::vector<unsigned char> b(40, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    // Writes the value low byte first, as the format demands, whatever the byte order of the
    // machine.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, static_cast<uint32_t>(w));
  put32(8, static_cast<uint32_t>(h));
  b[12] = 1;
  b[14] = 24;
  // Rows are padded to a multiple of 4 bytes. Width 3 needs 72 bits: (72 + 31) / 32 is 3, times 4
  // gives 12 bytes, of which 9 hold pixels.
  const size_t stride = ((size_t(w) * 24 + 31) / 32) * 4;
  // A negative height, which marks a picture stored from the top down, counts by its size. The
  // header is kept and just the added bytes get the value 0x80; Dib(3, 2) is 40 + 2 * 12 = 64
  // bytes.
  b.resize(40 + stride * size_t(h > 0 ? h : -h), 0x80);
  return b;
}

// Where the export dialog hands the folder.
struct CFolderTarget : IDWGFileTarget {
  std::string folder;
  void SetDWGFilePath(const std::string& f) override { folder = f; }
  void SetDWGFileExt(const std::string&) override {}
};

// The figure generator: so many pages per kind, or a failure for one kind.
struct CFakeMaker : IBatchFigureMaker {
  CFolderTarget target;
  // Pages to make for each kind. A kind not entered makes none, because reading it through the
  // index operator yields 0.
  std::map<int, int> pagesOf;
  // Kinds count from 1, so 0 means that no kind fails.
  int failKind = 0;
  std::vector<std::string> log;
  // Keeps the pictures between MakeKind, which adds them, and TakePages, which hands them over.
  std::map<int, std::vector<std::vector<unsigned char>>> made;

  bool Exists() const override { return true; }
  bool PrepareFigureWindow() override { return true; }
  void SetInitPrint(int) override { log.push_back("init"); }
  void SetPrintMode(int n) override { log.push_back("print mode " + std::to_string(n)); }
  void SetFigureMode() override { log.push_back("figure mode"); }
  void SetDrawMode(int) override {}
  // Logs the call before deciding, so a failing kind appears in the log too. Making no pages still
  // returns 1; just failKind returns 0.
  int MakeKind(int nKind, const CBatchPrintFigureDlg&, const std::string& mode) override {
    log.push_back("make " + std::to_string(nKind) + " " + mode);
    if (nKind == failKind) return 0;
    // Odd kinds give 400 x 200 pictures and even kinds 200 x 400, so a run mixes wide and tall
    // pages.
    for (int i = 0; i < pagesOf[nKind]; ++i) made[nKind].push_back(Dib(nKind % 2 ? 400 : 200, nKind % 2 ? 200 : 400));
    return 1;
  }
  // Hands over the kind's pictures with captions such as "Kind8-3", then forgets them, so taking
  // the same kind again without making it yields nothing.
  void TakePages(int nKind, std::vector<std::vector<unsigned char>>& pictures,
                 std::vector<std::string>& captions) override {
    pictures = made[nKind];
    captions.clear();
    for (size_t i = 0; i < pictures.size(); ++i) captions.push_back("Kind" + std::to_string(nKind) + "-" + std::to_string(i + 1));
    made.erase(nKind);
  }
  void RemoveDWGArray() override { log.push_back("remove"); }
  void ReadFontSizeFromRegistryForFigure() override {}
  std::string GetQuasiPermanantLcomName() const override { return "QP-COMB"; }
  IDWGFileTarget* GetDWGFileTarget() override { return &target; }
};

// Lets a test choose which results count as present, without having to produce the results
// themselves.
class CTestBatchDlg : public CBatchPrintFigureDlg {
 public:
  using CBatchPrintFigureDlg::CBatchPrintFigureDlg;
  T_RESULT_STATE state{1, 1, 1, 1};
  T_RESULT_STATE ReadResultState() const override { return state; }
};

// A preview host that keeps the picture; leaving it ends the preview.
struct CKeepPreviewHost : IPrintPreviewHost {
  T_PRINT_PICTURE picture;
  CFrameWnd* frame = nullptr;
  bool EnterPrintPreview(CFrameWnd* pFrame, T_PRINT_PICTURE pic) override {
    frame = pFrame;
    picture = std::move(pic);
    return true;
  }
  void LeavePrintPreview() override {
    // The frame is cleared before the callback runs, so a second call from within onLeave returns
    // here and the callback is not repeated.
    if (!frame) return;
    frame = nullptr;
    if (picture.onLeave) picture.onLeave();
  }
  CFrameWnd* GetPrintPreviewFrame() const override { return frame; }
};

// The part above 200000 doubles as the key of the story's node in BuildModel.
constexpr UINT kS1 = 200001, kS2 = 200002, kS3 = 200003, kS4 = 200004;

class BatchPrintFigureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    dir = fs::temp_directory_path() / ("calyra-batchfig-" + std::to_string(getpid()));
    fs::create_directories(dir);
    app.m_pMainWnd = &main;
    // Answers OK to each request except the export dialog, whose code a test sets through
    // exportAnswer. Message boxes are logged by text and other dialogs by kind.
    oldModal = SetModalHandler([this](const ModalRequest& req) {
      ModalResult r;
      asked.push_back(req.kind == "MessageBox" ? req.text : req.kind);
      r.code = IDOK;
      if (req.kind == "CPrinterDialog") r.values = {{"printer", PdfPrinterName()}};
      // Files are numbered in the order they are asked for, so the first print of a test goes to
      // out1.pdf.
      if (req.kind == "FileDialog") r.path = (dir / ("out" + std::to_string(++nFiles) + ".pdf")).string();
      if (req.kind == "CBatchPrintExport2DWG") {
        r.code = exportAnswer;
        r.values = {{"folder", dir.string()}, {"type", "1"}};
      }
      return r;
    });
    // Filled before a dialog is opened, because opening builds the story, load and mode lists from
    // the model.
    BuildModel();
  }
  void TearDown() override {
    // The state store is looked up by the document's address, so it is released while the
    // document, a member of this fixture, still exists.
    CDlgStateCtrl::ReleaseDoc(&doc);
    SetModalHandler(oldModal);
    CMsgDll::SetLoadStrFunc(nullptr);
    app.m_pMainWnd = nullptr;
    fs::remove_all(dir);
  }

  // Stories 1F and 2F of module 1 with a node each, an empty 3F, and 4F of a module that does
  // not exist; static cases D, L, W and a snow case, a spectrum case, three combinations.
  void BuildModel(bool bEigen = true) {
    DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
    db->InitNewModel();
    CClassStor* stor = db->GetTable<CClassStor>();
    auto story = [&](UINT k, const char* name, UINT mdul) {
      T_STOR_D s;
      s.strName = name;
      s.dHeight = 3000.0;
      s.nMdulK = mdul;
      ASSERT_TRUE(stor->TR_Add(k, s));
    };
    story(kS1, "1F", 1);
    story(kS2, "2F", 1);
    story(kS3, "3F", 1);
    story(kS4, "4F", 7);
    CClassPont* pont = db->GetTable<CClassPont>();
    // kS3 is left out on purpose: 3F gets no node and so counts as empty.
    for (UINT s : {kS1, kS2, kS4}) {
      T_PONT_D p;
      p.nStorK = s;
      ASSERT_TRUE(pont->TR_Add(s - 200000, p));
    }
    // Load cases, combinations and modes go into a second database, apart from the stories and
    // nodes.
    DB_CDataBase* post = doc.GetMDBCtrl()->GetDBPost();
    CClassPStld* stld = post->GetTable<CClassPStld>();
    const char* types[][2] = {{"D", "DL"}, {"L", "LL"}, {"W", "WX"}, {"SB", "SNOW"}};
    for (UINT i = 0; i < 4; ++i) ASSERT_TRUE(stld->TR_Add(i + 1, T_PSTLD_D{types[i][0], types[i][1]}));
    T_PSPLC_D sp;
    sp.strName = "RX";
    ASSERT_TRUE(post->GetTable<CClassPSplc>()->TR_Add(1, sp));
    // The listing value decides whether a combination is offered: HIDDEN has 0 and does not appear
    // in the lists.
    auto comb = [&](UINT k, const char* name, int type, int listing) {
      T_PLCOM_D c;
      c.strName = name;
      c.nLoadType = type;
      c.nListing = listing;
      ASSERT_TRUE(post->GetTable<CClassPLcom>()->TR_Add(k, c));
    };
    comb(1, "ALW1", 1, 1);
    comb(2, "STR1", 0, 1);
    comb(3, "HIDDEN", 0, 0);
    if (bEigen) {
      for (UINT m = 1; m <= 2; ++m) ASSERT_TRUE(post->GetTable<CClassPEigv>()->TR_Add(m, T_PEIGV_D{}));
    }
  }

  // Without a kind the dialog covers them all; with one it opens for that kind alone.
  std::unique_ptr<CTestBatchDlg> Open(int nKind = -1) {
    auto dlg = nKind < 0 ? std::make_unique<CTestBatchDlg>(nullptr) : std::make_unique<CTestBatchDlg>(nKind, nullptr);
    dlg->SetDocument(&doc);
    dlg->SetFigureMaker(&maker);
    // Must be set before OnInitDialog, which builds lists and switches that depend on the result
    // state.
    dlg->state = state;
    dlg->OnInitDialog();
    // The kind check is posted during opening; no message loop runs here, so it is delivered by
    // hand.
    dlg->DeliverPostedKindCheck();
    return dlg;
  }
  static std::vector<std::string> Names(const CCheckList& list) {
    std::vector<std::string> n;
    for (const T_CHECK_LIST& i : list) n.push_back(i.strName);
    return n;
  }
  static std::vector<int> Kinds(const CCheckList& list) {
    std::vector<int> n;
    for (const T_CHECK_LIST& i : list) n.push_back(i.nKind);
    return n;
  }
  static void CheckAll(CCheckList& list) {
    for (T_CHECK_LIST& i : list) i.bCheck = 1;
  }

  CWinApp app;
  CFrameWnd main;
  CDBDoc doc;
  CFakeMaker maker;
  // Open copies this into the dialog, so a test that wants other results changes it before calling
  // Open.
  CBatchPrintFigureDlg::T_RESULT_STATE state{1, 1, 1, 1};
  fs::path dir;
  int nFiles = 0;
  // Read when the export dialog is requested, so a test may change it between two exports.
  int exportAnswer = IDOK;
  std::vector<std::string> asked;
  ModalHandler oldModal;
};

// ---------------------------------------------------------------------------------------------
// Selection

TEST_F(BatchPrintFigureTest, SelectionTestsOfEveryKind) {
  // One case: a kind, a change made to a fresh dialog, and whether that counts as a selection.
  struct Case {
    const char* what;
    int kind;
    std::function<void(CBatchPrintFigureDlg&)> set;
    bool expected;
  };
  // Replaces the list by a single ticked story; the next helper does the same with a load case.
  auto story = [](CCheckList& l) { l = {T_CHECK_LIST{kS1, 0, 0, 0, 1, "1F"}}; };
  auto load = [](CCheckList& l) { l = {T_CHECK_LIST{1, 0, 0, 1, 1, "DL"}}; };
  // The cases show that ticks count in combination. A member figure needs a story, and Beam also
  // needs Section Name; a load figure needs slab with dead load, not line load with self weight; a
  // deflection needs story, load and figure. Kinds 7, 10 and 11 give no selection alone, yet kind
  // 0, which stands for all kinds, accepts an axial story.
  const std::vector<Case> cases = {
      {"fresh member record", 1, [](auto&) {}, false},
      {"member: story and 질심", 1, [&](auto& d) { story(d.m_Member.aStory); d.m_Member.nCenterMass = 1; }, true},
      {"member: 질심 without story", 1, [](auto& d) { d.m_Member.nCenterMass = 1; }, false},
      {"member: Beam and Section Name", 1,
       [&](auto& d) { story(d.m_Member.aStory); d.m_Member.nBeam = d.m_Member.nSectName = 1; }, true},
      {"member: Beam alone", 1, [&](auto& d) { story(d.m_Member.aStory); d.m_Member.nBeam = 1; }, false},
      {"member: kind switch off", 1,
       [&](auto& d) { story(d.m_Member.aStory); d.m_Member.nCenterRigid = 1; d.m_Graphic.nMember = 0; }, false},
      {"load: story, slab, dead", 2,
       [&](auto& d) { story(d.m_Load.aStory); d.m_Load.nSlabLoad = d.m_Load.nDeadLoad = 1; }, true},
      {"load: slab and dead without story", 2, [](auto& d) { d.m_Load.nSlabLoad = d.m_Load.nDeadLoad = 1; }, false},
      {"load: line load and self weight", 2,
       [&](auto& d) { story(d.m_Load.aStory); d.m_Load.nLineLoad = d.m_Load.nSelfWeight = 1; }, false},
      {"deflection: beam, story, load", 5,
       [&](auto& d) { story(d.m_Deform.aStory); load(d.m_Deform.aLoad); d.m_Deform.nBeam = 1; }, true},
      {"deflection: beam and story, no load", 5, [&](auto& d) { story(d.m_Deform.aStory); d.m_Deform.nBeam = 1; }, false},
      {"deflection: story and load, no figure", 5, [&](auto& d) { story(d.m_Deform.aStory); load(d.m_Deform.aLoad); }, false},
      {"design force, combination figure without combination", 9,
       [&](auto& d) { story(d.m_DsgnForce.aStory); d.m_DsgnForce.sw.nBeamMoment = 1; }, false},
      {"design force: an envelope and a story", 9,
       [&](auto& d) { story(d.m_DsgnForce.aStory); d.m_DsgnForce.nBeamShearEnv = 1; }, true},
      {"axial ratio never", 7, [&](auto& d) { story(d.m_Axial.aStory); }, false},
      {"reaction never", 10, [](auto& d) { d.m_Reaction.nBasic[0] = 1; }, false},
      {"mode shape never", 11, [](auto& d) { d.m_Mode.aMode = {T_CHECK_LIST{1, 0, 0, 0, 1, "m"}}; }, false},
      {"all kinds: only an axial story", 0, [&](auto& d) { story(d.m_Axial.aStory); }, true},
      {"all kinds: nothing", 0, [](auto&) {}, false},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so no tick carries over from the one before.
    CBatchPrintFigureDlg dlg(nullptr);
    // Turned on before the case's own change, because one case turns its kind off again.
    for (int k = 1; k <= BatchKind::COUNT; ++k) dlg.KindSwitch(k) = 1;
    c.set(dlg);
    dlg.m_nFigureKind = c.kind;
    EXPECT_EQ(dlg.HasSelection() != FALSE, c.expected) << c.what;
    // HasSelection also leaves its answer in this flag, inverted.
    EXPECT_EQ(dlg.m_bNothingMade, c.expected ? 0 : 1) << c.what;
  }
}

// ---------------------------------------------------------------------------------------------
// Lists

TEST_F(BatchPrintFigureTest, ListsTheStoriesLoadCasesCombinationsAndModes) {
  // The listed height is the level above the base: 1000 + 3000 is 4000 for 1F, and another 3000
  // makes 7000 for 2F.
  auto dlg = Open();
  // Not the base story (1000 high), not the empty 3F, not 4F whose module is missing.
  EXPECT_EQ(Names(dlg->m_Member.aStory), (std::vector<std::string>{"1F (4000.00)", "2F (7000.00)"}));
  EXPECT_EQ(Names(dlg->m_DsgnForce.aStory), Names(dlg->m_Member.aStory));
  EXPECT_EQ(dlg->m_Member.aStory[0].nKey, static_cast<int>(kS1));
  // Deflection takes the dead and live cases and adds a long-term serviceability item of kind 13;
  // the wind and snow cases are left out.
  EXPECT_EQ(Names(dlg->m_Deform.aLoad), (std::vector<std::string>{"DL", "LL", "사용성 검토 (장기)"}));
  EXPECT_EQ(Kinds(dlg->m_Deform.aLoad), (std::vector<int>{1, 1, 13}));
  // Member forces also take the wind case and the spectrum case, which has kind 4. Snow stays out
  // here too.
  EXPECT_EQ(Names(dlg->m_MembForce.aLoad), (std::vector<std::string>{"DL", "LL", "WX", "RX"}));
  EXPECT_EQ(Kinds(dlg->m_MembForce.aLoad), (std::vector<int>{1, 1, 1, 4}));
  // Type decides the order, not the key: STR1 has key 2 but type 0, so it comes before ALW1 with
  // key 1 and type 1.
  EXPECT_EQ(Names(dlg->m_DsgnForce.aLoad), (std::vector<std::string>{"STR1", "ALW1"}));
  EXPECT_EQ(Kinds(dlg->m_DsgnForce.aLoad), (std::vector<int>{10, 11}));
  EXPECT_EQ(Names(dlg->m_Mode.aMode), (std::vector<std::string>{"모드:1", "모드:2"}));
  for (const CCheckList* l : {&dlg->m_Member.aStory, &dlg->m_MembForce.aLoad, &dlg->m_Mode.aMode})
    for (const T_CHECK_LIST& i : *l) EXPECT_EQ(i.bCheck, 0);
}

TEST_F(BatchPrintFigureTest, WithoutEigenResultsThereIsNoModeListAndNothingIsSeeded) {
  // Both signs of eigen results are taken away: the stored modes here and the flag in the next
  // line.
  doc.GetMDBCtrl()->GetDBPost()->GetTable<CClassPEigv>()->TR_Del(std::vector<UINT>{1, 2});
  state.bEigen = 0;
  auto dlg = Open();
  EXPECT_TRUE(dlg->m_Mode.aMode.empty());
  EXPECT_TRUE(dlg->m_MembForce.aLoad.empty());
  EXPECT_EQ(dlg->m_Graphic.nMode, 0);
  CDlgStateCtrl& store = CDlgStateCtrl::ForDoc(&doc);
  // The store must not count as seeded when there was nothing to seed it with.
  EXPECT_FALSE(store.GetInit_Analysis());
  EXPECT_FALSE(store.GetInit_Design());
}

TEST_F(BatchPrintFigureTest, OnceSeededAStoryAddedLaterDoesNotAppear) {
  // The first opening seeds the store; the temporary dialog is destroyed at the end of this
  // statement.
  Open()->OnCancel();
  CClassStor* stor = doc.GetMDBCtrl()->GetDB()->GetTable<CClassStor>();
  T_STOR_D s;
  s.strName = "5F";
  s.dHeight = 3.0;
  ASSERT_TRUE(stor->TR_Add(200005, s));
  T_PONT_D p;
  p.nStorK = 200005;
  // The new story gets a node because one without nodes is left out in any case, as 3F shows.
  ASSERT_TRUE(doc.GetMDBCtrl()->GetDB()->GetTable<CClassPont>()->TR_Add(9, p));
  auto again = Open();
  EXPECT_EQ(Names(again->m_Member.aStory), (std::vector<std::string>{"1F (4000.00)", "2F (7000.00)"}));
}

// ---------------------------------------------------------------------------------------------
// Making and printing the pages

class BatchPrintRunTest : public BatchPrintFigureTest {
 protected:
  // Plan, load and member-force figures chosen on every story and case.
  std::unique_ptr<CTestBatchDlg> Chosen() {
    // Two, one and three pages make the six that the print tests expect.
    maker.pagesOf = {{1, 2}, {2, 1}, {8, 3}};
    auto dlg = Open();
    CBatchPrintFigureGraphic& g = *dlg->GetFigureGraphic();
    for (int k = 1; k <= BatchKind::COUNT; ++k) dlg->KindSwitch(k) = k == 1 || k == 2 || k == 8;
    // Pages count from 0 and kinds from 1, so page 0 belongs to kind 1.
    dlg->m_Graphic.nCurPage = 0;
    g.LoadOptions();
    CheckAll(dlg->m_Member.aStory);
    dlg->m_Member.nCenterMass = 1;
    CheckAll(dlg->m_Load.aStory);
    dlg->m_Load.nBeamLoad = dlg->m_Load.nLiveLoad = 1;
    CheckAll(dlg->m_MembForce.aStory);
    CheckAll(dlg->m_MembForce.aLoad);
    dlg->m_MembForce.sw.nBeamMoment = 1;
    // The ticks above went straight into the records. The shown page has to load them, or a later
    // commit would write its old checks back over them.
    g.GetShownPage()->LoadOptions();
    return dlg;
  }
};

TEST_F(BatchPrintRunTest, PrintAllGathersEveryKindsPagesAndPrintsOnePdfPageEach) {
  auto dlg = Chosen();
  dlg->OnPrintAll();
  EXPECT_EQ(dlg->GetPageCount(), 6);
  EXPECT_EQ(dlg->GetCaptions(), (std::vector<std::string>{"Kind1-1", "Kind1-2", "Kind2-1", "Kind8-1", "Kind8-2",
                                                          "Kind8-3"}));
  // The print mode and the initialisation come before the first kind, and the kinds follow in
  // rising order. P marks a run for printing.
  EXPECT_EQ(maker.log, (std::vector<std::string>{"print mode 1", "init", "make 1 P", "make 2 P", "make 8 P"}));
  // The dialog prints the gathered pages itself.
  CMsgQueue::Pump();
  const std::vector<std::string> pages = PdfPageTexts(dir / "out1.pdf");
  ASSERT_EQ(pages.size(), 6u);
  // Captions are indexed from 0, while the printed page numbers start at 1.
  for (int i = 0; i < 6; ++i) {
    EXPECT_NE(pages[i].find(dlg->GetCaptions()[i]), std::string::npos) << pages[i];
    EXPECT_NE(pages[i].find("Page " + std::to_string(i + 1) + " of 6"), std::string::npos) << pages[i];
  }
  // The job printed landscape; the application's settings stay portrait.
  EXPECT_EQ(AppPrinterSettings().orientation, DMORIENT_PORTRAIT);
  const std::string info = RunForOutput({"pdfinfo", (dir / "out1.pdf").string()});
  const size_t at = info.find("Page size:");
  ASSERT_NE(at, std::string::npos) << info;
  double w = 0, h = 0;
  // Both numbers must be read before they are compared; a width greater than the height shows the
  // page is landscape.
  ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h), 2) << info;
  EXPECT_GT(w, h);
}

TEST_F(BatchPrintRunTest, ExportAllHandsTheChosenFolderOverAndMakesTheKindsAsDrawings) {
  auto dlg = Chosen();
  exportAnswer = IDCANCEL;
  dlg->OnExportAllToDWG();
  // Cancelling the export dialog must stop the run before the generator is touched.
  EXPECT_EQ(maker.log, std::vector<std::string>{});
  exportAnswer = IDOK;
  dlg->OnExportAllToDWG();
  EXPECT_EQ(maker.target.folder, dir.string() + "/");
  // E marks a run for drawings. Unlike printing, it sets no print mode.
  EXPECT_EQ(maker.log, (std::vector<std::string>{"init", "make 1 E", "make 2 E", "make 8 E"}));
  EXPECT_EQ(asked, (std::vector<std::string>{"CBatchPrintExport2DWG", "CBatchPrintExport2DWG"}));
}

TEST_F(BatchPrintRunTest, AFailingKindEmptiesThePagesAndDropsTheGeneratorsLists) {
  auto dlg = Chosen();
  // Kind 1 has already made its two pages when kind 2 fails, and those must go as well.
  maker.failKind = 2;
  EXPECT_FALSE(dlg->MakeFigurePages("P"));
  EXPECT_EQ(dlg->GetPageCount(), 0);
  EXPECT_TRUE(dlg->GetPages().empty());
  EXPECT_TRUE(dlg->GetCaptions().empty());
  EXPECT_EQ(maker.log.back(), "remove");
}

TEST_F(BatchPrintRunTest, ThePreviewsPrintStillPrintsThePages) {
  // Declared before the dialog so that it outlives it; the global pointer to it is cleared before
  // the test ends.
  CKeepPreviewHost host;
  SetPrintPreviewHost(&host);
  auto dlg = Chosen();
  dlg->m_nFigureKind = 0;
  ASSERT_TRUE(dlg->MakeFigurePages("P"));
  dlg->OnFilePrintPreview();
  ASSERT_EQ(host.picture.pages.size(), 6u);
  // Acts as the Print button of the preview. The printing itself is posted, so the queue has to be
  // pumped before the file is looked at.
  host.picture.onCommand(AFX_ID_PREVIEW_PRINT);
  CMsgQueue::Pump();
  SetPrintPreviewHost(nullptr);
  EXPECT_EQ(PdfPageTexts(dir / "out1.pdf").size(), 6u);
}

TEST_F(BatchPrintRunTest, OnlyKindsThatMakeNothingSaySoAndPrintNothing) {
  auto dlg = Chosen();
  CBatchPrintFigureGraphic& g = *dlg->GetFigureGraphic();
  // Leaves just the axial kind on; its page is number 6, one less than its kind number.
  for (int k = 1; k <= BatchKind::COUNT; ++k) dlg->KindSwitch(k) = k == BatchKind::AXIAL;
  dlg->m_Graphic.nCurPage = 6;
  CheckAll(dlg->m_Axial.aStory);
  g.LoadOptions();
  dlg->OnPrintAll();
  CMsgQueue::Pump();
  // The axial story passes the selection test for all kinds but yields no page, so the message
  // says nothing could be made. It is the sole request: no printer or file is asked for.
  EXPECT_EQ(asked, (std::vector<std::string>{CMsgDll::pfuncLoadStr("IDS_MAIN_BATCH_PRINT_NOTHING_TO_MAKE")}));
  EXPECT_EQ(dlg->GetPageCount(), 0);
}

TEST_F(BatchPrintRunTest, APictureWithoutSizeIsLeftOutOfItsPage) {
  auto dlg = Chosen();
  ASSERT_TRUE(dlg->MakeFigurePages("P"));
  // Swaps the finished pictures inside the dialog's own list, since the generator does not make
  // pictures without size.
  std::vector<std::vector<unsigned char>>& pages = const_cast<std::vector<std::vector<unsigned char>>&>(dlg->GetPages());
  // The first page gets a picture of width 0 and the second one of height 0; the third keeps its
  // good picture for comparison.
  pages[0] = Dib(0, 10);
  pages[1] = Dib(10, 0);
  for (UINT n : {1u, 2u, 3u}) {
    // Records the drawing calls of a page, so they can be counted without a printer.
    CRecordingPrintTarget target{CPrinterSettings{}};
    target.StartDoc("t", {});
    target.StartPage();
    CPrintInfo info;
    info.m_nCurPage = n;
    const CPrintDeviceCaps caps = target.GetDeviceCaps();
    // The drawing area is the whole printable page, as the real print loop would set it.
    info.m_rectDraw = CPrintRect{0, 0, caps.horzRes, caps.vertRes};
    dlg->OnPrint(&target, &info);
    target.EndPage();
    int pictures = 0, texts = 0;
    for (const CCanvasRecord& r : target.GetPages()[0]->GetRecords()) {
      pictures += r.kind == ECanvasOp::Picture;
      texts += r.kind == ECanvasOp::Text;
    }
    // Pages 1 and 2 lose just their picture; both texts, the caption and the page number, are
    // still drawn.
    EXPECT_EQ(pictures, n == 3 ? 1 : 0) << n;
    EXPECT_EQ(texts, 2) << n;
  }
}

// The smaller of the two scales is used. A 2000 x 1000 picture shrinks by 900 / 2000 to 900 x 450
// and starts at 100 + (1800 - 450) / 2 = 775. A 1000 x 4000 one shrinks by 1800 / 4000 to 450 x
// 1800 and starts at 50 + (900 - 450) / 2 = 275.
TEST(BatchPrintPageLayout, FitsThePictureToTheBoxWidthOrHeightAndCentresIt) {
  const CPrintRect portrait{0, 0, 1000, 2000};  // box 50..950 × 100..1900
  struct Case {
    int w, h;
    T_PICTURE_PLACE expected;
  } cases[] = {
      {2000, 1000, {50, 775, 900, 450}},  // fitted to the width, centred vertically
      {1000, 2000, {50, 100, 900, 1800}},  // exactly the box
      {1000, 4000, {275, 100, 450, 1800}},  // fitted to the height, centred horizontally
  };
  for (const Case& c : cases)
    EXPECT_EQ(CBatchPrintPageLayout::PlacePicture(portrait, c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(BatchPrintPageLayout, ReadsBitmapsAndRefusesBrokenHeaders) {
  CCanvasPicture pic;
  ASSERT_TRUE(CBatchPrintPageLayout::ReadPicture(Dib(3, 2), pic));
  EXPECT_EQ(pic.width, 3);
  EXPECT_EQ(pic.height, 2);
  // Four bytes for each of the 3 * 2 pixels; the padding of the rows is dropped.
  EXPECT_EQ(pic.rgba.size(), 24u);
  std::vector<unsigned char> shortBits = Dib(3, 2);
  // One byte less than the header promises must be enough for a refusal.
  shortBits.pop_back();
  // The last of these, 20 bytes long, ends before the 40-byte header does.
  for (const std::vector<unsigned char>& bad : {Dib(0, 2), Dib(3, 0), shortBits, std::vector<unsigned char>(20, 0)})
    EXPECT_FALSE(CBatchPrintPageLayout::ReadPicture(bad, pic));
  // A colour count of 0 stands for the full table, 2 to the power 8 entries. In the next line
  // compression 3 is BI_BITFIELDS, which puts three colour masks there instead.
  EXPECT_EQ(CBatchPrintPageLayout::ColorTableEntries(0, 8, 0), 256u);
  EXPECT_EQ(CBatchPrintPageLayout::ColorTableEntries(0, 32, 3), 3u);
}

// ---------------------------------------------------------------------------------------------
// The figure options page and the option pages

TEST_F(BatchPrintFigureTest, LongTermDeflectionChecksNeedTheServiceabilityItem) {
  auto dlg = Open();
  CBatchPrintFigureGraphic& g = *dlg->GetFigureGraphic();
  // Page 4 belongs to kind 5, deflection, whose second list holds the loads.
  g.ShowPage(4);
  CBatchPrintCtrlPageFigure& page = *g.GetShownPage();
  page.SetCheck(1355, 1);
  page.SetCheck(1396, 1);
  page.m_listChecks[1] = {1, 1, 0};  // DL, LL
  // Writing the ticks does not run the enabling rules, so the handler is called as a click in the
  // list would.
  page.OnListChanged(1);
  EXPECT_TRUE(page.IsEnabled(1589));
  EXPECT_FALSE(page.IsEnabled(1590));
  EXPECT_FALSE(page.IsEnabled(1593));
  // The third entry is the long-term serviceability item; ticking it is what enables 1590 and
  // 1593.
  page.m_listChecks[1] = {1, 1, 1};
  page.OnListChanged(1);
  EXPECT_TRUE(page.IsEnabled(1590));
  EXPECT_TRUE(page.IsEnabled(1593));
  // With 1355 off, the dependent checks are disabled although the serviceability item is still
  // ticked.
  page.SetCheck(1355, 0);
  page.OnCheckClicked(1355);
  EXPECT_FALSE(page.IsEnabled(1589));
  EXPECT_FALSE(page.IsEnabled(1590));
}

TEST_F(BatchPrintFigureTest, WithoutCombinationsSelectAllOfTheDesignForcePageTakesStoriesAndEnvelopesOnly) {
  // Takes the combinations away from the result state before the dialog reads it.
  state.nLcomSwitch = 0;
  auto dlg = Open();
  CBatchPrintFigureGraphic& g = *dlg->GetFigureGraphic();
  g.ShowPage(8);
  CBatchPrintCtrlPageFigure& page = *g.GetShownPage();
  EXPECT_FALSE(page.IsEnabled(1409));
  EXPECT_FALSE(page.IsEnabled(1413));
  page.m_nSelectAll = 1;
  page.OnSelectAll();
  const T_CHK_PRINT_DSGNFORCE& r = dlg->m_DsgnForce;
  EXPECT_EQ(r.aStory[0].bCheck + r.aStory[1].bCheck, 2);
  // Both combinations are still listed, but Select All leaves them unticked.
  EXPECT_EQ(r.aLoad[0].bCheck + r.aLoad[1].bCheck, 0);
  EXPECT_EQ(r.nSlabMomentEnv + r.nBeamMomentEnv + r.nBeamShearEnv, 3);
  EXPECT_EQ(r.sw, T_FORCE_SWITCHES{});
  // The record does not claim a full selection when part of the page could not be taken.
  EXPECT_EQ(r.nSelectAll, 0);
  EXPECT_EQ(page.GetCheck(1386), 1);
}

TEST_F(BatchPrintFigureTest, SelectAllWithoutDesignResultsTurnsOnTheFourResultFreeKinds) {
  state = {0, 0, 1, 1};
  auto dlg = Open();
  CBatchPrintFigureGraphic& g = *dlg->GetFigureGraphic();
  EXPECT_FALSE(g.m_checkEnabled[2]);
  EXPECT_TRUE(g.m_checkEnabled[7]);
  dlg->OnSelectAll();
  // Positions count from 0, so the kinds turned on are 1, 2, 8 and 11.
  EXPECT_EQ(g.m_sw, (std::array<int, 11>{1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1}));
  // The shown page shows what Select All put in its record.
  EXPECT_EQ(g.GetCurPage(), 0);
  EXPECT_EQ(g.GetShownPage()->m_listChecks[0], (std::vector<int>{1, 1}));
  EXPECT_EQ(g.GetShownPage()->GetCheck(1649), 1);
  // Until this commit the ticks are checked on the page; afterwards the record must hold them too.
  ASSERT_TRUE(g.CommitOptions());
  EXPECT_EQ(dlg->m_Member.aStory[1].bCheck, 1);
  dlg->OnUnselectAll();
  EXPECT_EQ(g.GetCurPage(), CBatchPrintFigureGraphic::PAGE_EMPTY);
  EXPECT_EQ(dlg->m_Member.aStory[0].bCheck + dlg->m_Member.nCenterMass, 0);
}

TEST_F(BatchPrintFigureTest, TurningOffTheShownKindShowsTheNextCheckedOneOrNoneSelected) {
  auto dlg = Open();
  CBatchPrintFigureGraphic& g = *dlg->GetFigureGraphic();
  // Starts from nothing checked, whatever switches the opening turned on.
  g.m_sw.fill(0);
  g.m_sw[1] = g.m_sw[7] = 1;
  g.OnKindCheck(1);
  EXPECT_EQ(g.GetCurPage(), 1);
  g.m_sw[1] = 0;
  g.OnKindCheck(1);
  // Page 1 can no longer be shown, so the next checked kind, at position 7, takes its place.
  EXPECT_EQ(g.GetCurPage(), 7);
  EXPECT_FALSE(g.m_buttonEnabled[1]);
  g.m_sw[7] = 0;
  g.OnKindCheck(7);
  EXPECT_EQ(g.GetCurPage(), CBatchPrintFigureGraphic::PAGE_EMPTY);
  // With no kind left there is nothing to commit, and printing then ends with the error message.
  EXPECT_FALSE(g.CommitOptions());
  dlg->OnPrintAll();
  EXPECT_EQ(asked, (std::vector<std::string>{CMsgDll::pfuncLoadStr("IDS_MAIN_ERROR_BATCH_PRINT")}));
}

TEST_F(BatchPrintFigureTest, APreselectedKindIsTheOnlyOneOnAndShowsItsPage) {
  auto dlg = Open(BatchKind::CRACK);
  // CRACK sits at position 5 here, and its page has the same number.
  EXPECT_EQ(dlg->GetFigureGraphic()->m_sw, (std::array<int, 11>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(dlg->GetFigureGraphic()->GetCurPage(), 5);
  EXPECT_EQ(CBatchPrintFigureDlg::KindCheckBoxID(BatchKind::CRACK), 1331);
}

// Two dialogs open one after the other on the same document, so the second gets its records from
// the store the first one wrote. Making a page must copy the record into the controls and not the
// other way round, or the stored ticks would be lost.
TEST_F(BatchPrintFigureTest, OpeningAPageLeavesItsRecordsChecksAlone) {
  // A record stored with select-all off keeps its checks when its page is made.
  {
    auto dlg = Open();
    CheckAll(dlg->m_Load.aStory);
    dlg->m_Load.nDeadLoad = 1;
    dlg->m_Rebar.nWallEdge = 1;
    dlg->m_Rebar.nEdgeMember = 0;
    dlg->m_Rebar.nEdgeColumn = 1;
    dlg->GetFigureGraphic()->ShowPage(1);
    // Cancel stores the records too, along with the number of the page shown, which is why the
    // second dialog opens on page 1.
    dlg->OnCancel();
  }
  auto dlg = Open();
  EXPECT_EQ(dlg->m_Load.aStory[0].bCheck, 1);
  EXPECT_EQ(dlg->m_Load.nDeadLoad, 1);
  EXPECT_EQ(dlg->GetFigureGraphic()->GetCurPage(), 1);
  EXPECT_EQ(dlg->GetFigureGraphic()->GetShownPage()->m_listChecks[0], (std::vector<int>{1, 1}));
  // The actual-reinforcement page stores its boundary-member checks as shown.
  CBatchPrintFigureGraphic& g = *dlg->GetFigureGraphic();
  g.ShowPage(3);
  EXPECT_EQ(g.GetShownPage()->GetCheck(1673), 0);
  g.GetShownPage()->SetCheck(1674, 1);
  ASSERT_TRUE(g.CommitOptions());
  // The commit writes each check to its own field: 1673 stays off and 1674 on, neither changing
  // the other.
  EXPECT_EQ(dlg->m_Rebar.nEdgeMember, 0);
  EXPECT_EQ(dlg->m_Rebar.nEdgeColumn, 1);
}

TEST_F(BatchPrintFigureTest, TheReactionPageNamesTheQuasiPermanentCombinationAfterTheGenerator) {
  auto dlg = Open();
  // This caption comes from the generator at run time; the second check shows that another caption
  // on the page is left as it is.
  EXPECT_EQ(dlg->GetFigureGraphic()->GetPage(9)->GetCheckCaption(1443), "QP-COMB");
  EXPECT_EQ(dlg->GetFigureGraphic()->GetPage(9)->GetCheckCaption(1429), "Vymax");
}

TEST_F(BatchPrintFigureTest, ClosingKeepsEveryRecordAndReopeningShowsThem) {
  {
    auto dlg = Open();
    CheckAll(dlg->m_Crack.aStory);
    dlg->m_Crack.nBeam = 1;
    dlg->m_Reaction.nQuasiPermanent = 1;
    dlg->m_Text.nSwitch[13] = 1;
    dlg->m_Mode.aMode[1].bCheck = 1;
    // Changes the switch in the options page, not the record. Closing must carry it over, so the
    // stored graphic record has its reaction switch at 0.
    dlg->GetFigureGraphic()->m_sw[9] = 0;
    // Cancel closes the dialog but keeps the choices: it writes the records to the store, which is
    // read back here directly.
    dlg->OnCancel();
    CDlgStateCtrl& store = CDlgStateCtrl::ForDoc(&doc);
    EXPECT_TRUE(store.GetInit());
    T_CHK_PRINT_CRACK crack;
    store.GetBatchPrintFigure_Crack(crack);
    EXPECT_EQ(crack, dlg->m_Crack);
    T_CHK_GRAPHIC graphic;
    store.GetBatchPrintFigure_Graphic(graphic);
    EXPECT_EQ(graphic.nReaction, 0);
  }
  // The first dialog is gone by now, so what this one shows comes from the document's store.
  auto dlg = Open();
  EXPECT_EQ(dlg->m_Crack.nBeam, 1);
  EXPECT_EQ(dlg->m_Crack.aStory[1].bCheck, 1);
  EXPECT_EQ(dlg->m_Reaction.nQuasiPermanent, 1);
  EXPECT_EQ(dlg->m_Text.nSwitch[13], 1);
  EXPECT_EQ(dlg->m_Mode.aMode[1].bCheck, 1);
  EXPECT_EQ(dlg->m_Graphic.nReaction, 0);
}

}  // namespace
