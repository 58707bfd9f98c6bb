// The metafile print dialog: where a picture lands on the page, the page sketch, the list, and
// printing the list into a PDF file one metafile a page.
#include "src/print/emfprintdlg.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/docview.h"
#include "platform/base/emfcanvas.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/printersettings.h"
#include "platform/base/recordingcanvas.h"
#include "platform/base/recordingprinttarget.h"
#include "tests/platform/base/pdftools.h"
#include "tests/shippedcatalogue.h"

namespace fs = std::filesystem;

// GoogleTest finds this printer through the namespace of its argument, so it must stay outside the
// unnamed namespace below; failed comparisons then show coordinates.
void PrintTo(const T_EMF_RECT& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ") to (" << r.right << ", " << r.bottom << ")";
}

namespace {

// One row of the layout table. Frame sizes of 0 mean a picture without a frame; of the margins
// only the left one varies, the others keep the defaults of the input.
struct LayoutCase {
  const char* name;
  double dLeft;
  int nScale, nAlignH, nAlignV;
  double dFrameWidth, dFrameHeight;
  T_EMF_RECT area, image;
};

// An A3 sheet lying on its side at 600 dpi.
TEST(EmfPrintLayout, PlacesThePictureByMarginsScaleAndAlignment) {
  // A margin of 7 mm is 7 x 600 / 25.4 = 165.35 dots. The far sides are cut to whole dots after
  // the subtraction: 9921 - 165.35 gives 9755 and 7016 - 165.35 gives 6850.
  const T_EMF_RECT kArea{165, 165, 9755, 6850};
  // The area is 9590 by 6685. A 4:3 picture is bound by the height: 6685 x 4 / 3 is cut to 8913,
  // and half the rest, 338, added to 165 gives a left side of 503. At a scale of 50 the size is
  // 4456 by 3342, so aligned to the right it starts at 9755 - 4456 = 5299. A left margin of 1 mm
  // is 23.6 dots, cut to 23.
  const LayoutCase cases[] = {
      {"no frame fills the area", 7.0, 100, EMF_ALIGN_CENTER, EMF_ALIGN_CENTER, 0, 0, kArea, kArea},
      {"4:3 keeps its shape, centred", 7.0, 100, EMF_ALIGN_CENTER, EMF_ALIGN_CENTER, 400, 300, kArea,
       {503, 165, 9416, 6850}},
      {"a scale of 50 halves it", 7.0, 50, EMF_ALIGN_CENTER, EMF_ALIGN_CENTER, 400, 300, kArea,
       {2732, 1836, 7188, 5178}},
      {"right and bottom", 7.0, 50, EMF_ALIGN_FAR, EMF_ALIGN_FAR, 400, 300, kArea, {5299, 3508, 9755, 6850}},
      {"left and top", 7.0, 50, EMF_ALIGN_NEAR, EMF_ALIGN_NEAR, 400, 300, kArea, {165, 165, 4621, 3507}},
      {"an upright picture spans the height", 7.0, 100, EMF_ALIGN_CENTER, EMF_ALIGN_CENTER, 300, 400, kArea,
       {2453, 165, 7466, 6850}},
      {"a wide picture spans the width", 7.0, 100, EMF_ALIGN_CENTER, EMF_ALIGN_CENTER, 400, 100, kArea,
       {165, 2309, 9755, 4706}},
      {"a left margin of 1 mm", 1.0, 100, EMF_ALIGN_NEAR, EMF_ALIGN_CENTER, 0, 0, {23, 165, 9755, 6850},
       {23, 165, 9755, 6850}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    T_EMF_LAYOUT_INPUT in;
    in.nPageWidth = 9921;
    in.nPageHeight = 7016;
    in.dLeft = c.dLeft;
    in.nScale = c.nScale;
    in.nAlignH = c.nAlignH;
    in.nAlignV = c.nAlignV;
    in.dFrameWidth = c.dFrameWidth;
    in.dFrameHeight = c.dFrameHeight;
    const T_EMF_LAYOUT out = ComputeEmfLayout(in);
    EXPECT_EQ(out.area, c.area);
    EXPECT_EQ(out.image, c.image);
  }
}

// A rectangle as the pane painted it. The fill colour counts only when bFilled is set.
struct PaneFrame {
  CCanvasColor pen;
  bool bFilled;
  CCanvasColor fill;
  T_EMF_RECT rect;
};

// Picks the rectangles out of the recording in the order they were painted; the checks by index
// below depend on that order.
std::vector<PaneFrame> Frames(const CRecordingCanvas& dc) {
  std::vector<PaneFrame> frames;
  for (const CCanvasRecord& r : dc.GetRecords()) {
    // Rectangles are recorded as polygons of four points; points 0 and 2 are opposite corners and
    // give the whole rectangle. Other records are skipped.
    if (r.kind != ECanvasOp::Polygon || r.points.size() != 4) continue;
    frames.push_back({r.pen.color, !r.brush.none, r.brush.color,
                      {static_cast<int>(r.points[0].x), static_cast<int>(r.points[0].y), static_cast<int>(r.points[2].x),
                       static_cast<int>(r.points[2].y)}});
  }
  return frames;
}

TEST(EmfPrintPreview, DrawsThePageInItsShapeWithTheAreaInBlueAndThePictureInRed) {
  const CCanvasColor black{0, 0, 0, 255}, grey{128, 128, 128, 255}, white{255, 255, 255, 255};
  const CCanvasColor blue{0, 0, 255, 255}, red{255, 0, 0, 255};
  // Page dots are scaled by the sketch's width over the page's width, shifted to the sketch's
  // corner and cut. Upright: 165 x 197 / 4960 = 6.55, so the area starts at 1 + 6.55, cut to 7,
  // and at 10 + 6.55, cut to 16. On its side the factor is 280 / 7015, and the area's right side
  // is 10 + 6850 x 280 / 7015 = 283.4, cut to 283.
  struct Case {
    bool bPortrait;
    int nPageWidth, nPageHeight;
    T_EMF_RECT page, area, image;
  } cases[] = {
      // Page 197 wide (trunc(280 x 70/99)), centred in 200; f = 197 / 4960.
      {true, 4960, 7015, {1, 10, 198, 290}, {7, 16, 191, 282}, {40, 49, 158, 248}},
      // Page 280 wide from x = 10, trunc(280 x 70/99) = 197 high, centred in 200.
      {false, 7015, 4960, {10, 1, 290, 198}, {16, 7, 283, 192}, {49, 40, 250, 159}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bPortrait ? "portrait" : "landscape");
    CPrintPreViewDlg pane;
    pane.m_nWidth = 200;
    pane.m_nHeight = 300;
    // The landscape pane is the same one turned, 300 wide and 200 high.
    if (!c.bPortrait) std::swap(pane.m_nWidth, pane.m_nHeight);
    pane.m_bPortrait = c.bPortrait;
    pane.m_nPageWidth = c.nPageWidth;
    pane.m_nPageHeight = c.nPageHeight;
    pane.m_area = {165, 165, c.nPageWidth - 165, c.nPageHeight - 165};
    pane.m_image = {1000, 1000, c.nPageWidth - 1000, c.nPageHeight - 1000};
    CRecordingCanvas dc(pane.m_nWidth, pane.m_nHeight);
    pane.OnPaint(dc);
    const std::vector<PaneFrame> frames = Frames(dc);
    // Ground, page, printable area and picture, in this order: the first two are filled and would
    // cover what was painted before them, the last two are outlines.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].rect, (T_EMF_RECT{0, 0, pane.m_nWidth, pane.m_nHeight}));
    EXPECT_TRUE(frames[0].pen == black && frames[0].bFilled && frames[0].fill == grey);
    EXPECT_EQ(frames[1].rect, c.page);
    EXPECT_TRUE(frames[1].pen == black && frames[1].bFilled && frames[1].fill == white);
    EXPECT_EQ(frames[2].rect, c.area);
    EXPECT_TRUE(frames[2].pen == blue && !frames[2].bFilled);
    EXPECT_EQ(frames[3].rect, c.image);
    EXPECT_TRUE(frames[3].pen == red && !frames[3].bFilled);
  }
}

// A target of a printer queue that cannot start a job.
class CRefusingTarget : public CRecordingPrintTarget {
 public:
  using CRecordingPrintTarget::CRecordingPrintTarget;
  // Only the start of a job fails. The target itself can still be made, so the dialog opens and
  // the failure first shows when printing.
  int StartDoc(const std::string&, const fs::path&) override { return SP_ERROR; }
};

// The dialog works with state shared by the whole process: the string loader, the application's
// printer settings, the modal handler and the target factory. SetUp replaces the first three, two
// tests set the factory, and TearDown puts everything back.
class EmfPrintDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    // Saved before the settings are overwritten below, so TearDown can give them back to later
    // tests.
    saved = AppPrinterSettings();
    // A3 on its side, into a PDF file.
    CPrinterSettings& s = AppPrinterSettings();
    // Starts from default settings, so that no field from an earlier test survives; s refers to
    // the application's own object and not to a copy.
    s = CPrinterSettings{};
    s.printer = PdfPrinterName();
    s.orientation = DMORIENT_LANDSCAPE;
    s.paperName = "A3";
    // The paper is given upright, 297 by 420; the orientation above is what turns it.
    s.paperWidthMM = 297.0;
    s.paperHeightMM = 420.0;
    // The process id keeps test runs going on at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("calyra-emfprint-" + std::to_string(getpid()));
    fs::create_directories(dir);
    app.m_pszAppName = "구조 모델러";
    // Every request is kept for the checks and answered with OK. The printer dialog also returns
    // the values a test put into printerAnswer.
    old = SetModalHandler([this](const ModalRequest& req) {
      requests.push_back(req);
      ModalResult r;
      r.code = IDOK;
      if (req.kind == "CPrinterDialog") r.values = printerAnswer;
      if (req.kind == "FileDialog") {
        // One handler serves both file dialogs: opening returns no single path but the list in
        // openPaths, saving returns the PDF file in the temporary folder.
        r.path = GetModalParam(req, "open") == "1" ? "" : (dir / "out.pdf").string();
        r.values["paths"] = openPaths;
      }
      return r;
    });
  }
  void TearDown() override {
    SetModalHandler(old);
    SetPrinterTargetFactory(nullptr);
    AppPrinterSettings() = saved;
    CMsgDll::SetLoadStrFunc(nullptr);
    fs::remove_all(dir);
  }
  // A metafile of 400 x 300 pixels that says the text.
  fs::path Metafile(const std::string& name, const std::string& text) {
    // The size of 400 by 300 is what the 4:3 check of the shown picture rests on.
    CEmfCanvas dc(400, 300);
    CCanvasFont font;
    font.height = 40;
    dc.SetFont(font);
    dc.DrawText(40, 120, text);
    const fs::path path = dir / name;
    EXPECT_TRUE(dc.Write(path));
    return path;
  }
  // Message box texts alone, in order; printer and file dialogs are also in requests but do not
  // count as messages.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const ModalRequest& r : requests)
      if (r.kind == "MessageBox") texts.push_back(r.text);
    return texts;
  }

  CWinApp app;
  CPrinterSettings saved;
  fs::path dir;
  ModalHandler old;
  std::vector<ModalRequest> requests;
  std::map<std::string, std::string> printerAnswer;
  std::string openPaths;
};

TEST_F(EmfPrintDlgTest, OpensOnThePrintersPageWithItsOrientation) {
  CEMFPrintDlg dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  // The long side of A3 is 420 x 600 / 25.4 = 9921.3 dots and the short side 297 x 600 / 25.4 =
  // 7015.7, both cut to whole dots.
  EXPECT_EQ(dlg.m_nPageWidth, 9921);
  EXPECT_EQ(dlg.m_nPageHeight, 7015);
  EXPECT_FALSE(dlg.m_bPortrait);
  EXPECT_EQ(dlg.m_strOrientation, CMsgDll::pfuncLoadStr("IDS_MAIN_EMFPRN_LandScape"));
  // The page is one dot lower than in the layout table, 7015 and not 7016, so the area ends at
  // 6849.
  EXPECT_EQ(dlg.m_layout.area, (T_EMF_RECT{165, 165, 9755, 6849}));

  // The button turns the page upright and tells the application's printer.
  dlg.OnOrientation();
  EXPECT_TRUE(dlg.m_bPortrait);
  // Width and height change places, and the preview, the label and the printer settings have to
  // follow together.
  EXPECT_EQ(dlg.m_nPageWidth, 7015);
  EXPECT_EQ(dlg.m_nPageHeight, 9921);
  EXPECT_TRUE(dlg.m_preview.m_bPortrait);
  EXPECT_EQ(dlg.m_strOrientation, CMsgDll::pfuncLoadStr("IDS_MAIN_EMFPRN_Portrait"));
  EXPECT_EQ(AppPrinterSettings().orientation, DMORIENT_PORTRAIT);
}

TEST_F(EmfPrintDlgTest, WithoutAPrinterTheDialogSaysSoAndCloses) {
  AppPrinterSettings().printer = "없는 프린터";
  // The factory returns no target, so the dialog cannot learn a page size and OnInitDialog gives
  // up.
  SetPrinterTargetFactory([](const CPrinterSettings&) -> std::unique_ptr<IPrintTarget> { return nullptr; });
  CEMFPrintDlg dlg;
  EXPECT_FALSE(dlg.OnInitDialog());
  EXPECT_EQ(Messages(), (std::vector<std::string>{CMsgDll::pfuncLoadStr("IDS_MAIN_Cant_initialize_print_DC")}));
}

TEST_F(EmfPrintDlgTest, FieldsMarginsBelowOneMillimetreAndFitToPaper) {
  CEMFPrintDlg dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  dlg.OnOptions();
  ASSERT_TRUE(dlg.m_bOptionsShown);
  dlg.m_strLeft = "0";
  dlg.OnMarginChanged();
  // The value in use is raised to 1 mm while the field keeps the typed 0, so the text is not
  // changed under the user's hands.
  EXPECT_EQ(dlg.m_dLeft, 1.0);
  EXPECT_EQ(dlg.m_strLeft, "0");
  // 1 mm is 23.6 dots, cut to 23; the new area has reached the preview as well.
  EXPECT_EQ(dlg.m_preview.m_area.left, 23);
  dlg.m_strLeft = "7";
  dlg.OnMarginChanged();
  // A copy of the picture's place at full scale, centred, with the margin back at 7 mm. The halved
  // width and the fit to paper are both measured against it.
  const T_EMF_RECT centred = dlg.m_layout.image;

  dlg.m_strScale = "50";
  dlg.OnRatio();
  dlg.OnAlign(CEMFPrintDlg::IDC_H_RIGHT);
  dlg.OnAlign(CEMFPrintDlg::IDC_V_BOTTOM);
  EXPECT_EQ(dlg.m_layout.image.right, dlg.m_layout.area.right);
  EXPECT_EQ(dlg.m_layout.image.bottom, dlg.m_layout.area.bottom);
  EXPECT_EQ(dlg.m_layout.image.Width(), centred.Width() / 2);

  // Fitting must undo the scale of 50 and both alignments set above, which brings the picture back
  // to the copied place.
  dlg.OnFitToPaper();
  EXPECT_TRUE(dlg.m_bFit);
  EXPECT_EQ(dlg.m_nAlignH, EMF_ALIGN_CENTER);
  EXPECT_EQ(dlg.m_nAlignV, EMF_ALIGN_CENTER);
  EXPECT_EQ(dlg.m_nScale, 100);
  EXPECT_EQ(dlg.m_preview.m_image, centred);
}

TEST_F(EmfPrintDlgTest, TheListTakesMetafilesFromTheFileDialogAndDrops) {
  CEMFPrintDlg dlg;
  // The file dialog's answer lists the chosen paths one to a line.
  openPaths = "/a/one.emf\n/a/two.emf\n";
  dlg.OnAdd();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(GetModalParam(requests.back(), "filter"), "Enhanced MetaFiles (*.emf)|*.emf||");
  EXPECT_EQ(GetModalParam(requests.back(), "multi"), "1");
  // Dropped files are filtered by their ending regardless of case: three.EMF is taken, the PNG is
  // left out.
  dlg.AddDroppedFiles({"/b/three.EMF", "/b/picture.png", "/b/four.emf"});
  EXPECT_EQ(dlg.m_files, (std::vector<fs::path>{"/a/one.emf", "/a/two.emf", "/b/three.EMF", "/b/four.emf"}));
  // Both indexes refer to the list as it was before the call, and they come unsorted. Removing
  // entry 0 first would leave three entries and put index 3 past the end.
  dlg.OnDelete({3, 0});
  EXPECT_EQ(dlg.m_files, (std::vector<fs::path>{"/a/two.emf", "/b/three.EMF"}));
  dlg.OnReset();
  EXPECT_TRUE(dlg.m_files.empty());
}

TEST_F(EmfPrintDlgTest, PrintsOneMetafilePerPageInListOrder) {
  CEMFPrintDlg dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  // The names are out of alphabetical order, so the page order checked below can only come from
  // the list.
  dlg.AddFile(Metafile("b.emf", "SECOND"));
  dlg.AddFile(Metafile("a.emf", "FIRST"));
  dlg.AddFile(dir / "missing.emf");
  dlg.AddFile(Metafile("c.emf", "THIRD"));
  dlg.OnView({1});
  EXPECT_TRUE(dlg.m_bShown);
  // The width is to the height as 4 to 3, the shape of the 400 by 300 metafile.
  EXPECT_EQ(dlg.m_nShownWidth * 3, dlg.m_nShownHeight * 4);

  dlg.OnPrint();
  EXPECT_TRUE(Messages().empty());
  // Taken after printing is over, as a further request could move the vector's contents. Being the
  // first request also shows that viewing a metafile asked nothing.
  const ModalRequest& pd = requests.front();
  ASSERT_EQ(pd.kind, "CPrinterDialog");
  EXPECT_EQ(GetModalParam(pd, "noPageNums"), "1");
  EXPECT_EQ(GetModalParam(pd, "noSelection"), "1");
  // The missing file counts among the four pages.
  EXPECT_EQ(GetModalParam(pd, "to"), "4");
  const fs::path pdf = dir / "out.pdf";
  // A metafile that cannot be read leaves an empty page in its place and the job goes on, so the
  // later pages keep their numbers.
  EXPECT_EQ(PdfPageTexts(pdf), (std::vector<std::string>{"SECOND", "FIRST", "", "THIRD"}));
  // The application's name is written into the PDF file's document information.
  EXPECT_NE(RunForOutput({"pdfinfo", pdf.string()}).find("구조 모델러"), std::string::npos);
}

TEST_F(EmfPrintDlgTest, AnOrientationChosenForTheJobStaysForTheNextLayout) {
  CEMFPrintDlg dlg;
  // Set before the dialog opens, so it starts upright although SetUp chose landscape.
  AppPrinterSettings().orientation = DMORIENT_PORTRAIT;
  ASSERT_TRUE(dlg.OnInitDialog());
  ASSERT_TRUE(dlg.m_bPortrait);
  dlg.AddFile(Metafile("a.emf", "FIRST"));
  // The printer dialog answers with orientation 2, which is DMORIENT_LANDSCAPE.
  printerAnswer = {{"orientation", "2"}};
  dlg.OnPrint();
  EXPECT_EQ(AppPrinterSettings().orientation, DMORIENT_LANDSCAPE);
  EXPECT_FALSE(dlg.m_bPortrait);
  EXPECT_FALSE(dlg.m_preview.m_bPortrait);
  EXPECT_EQ(dlg.m_strOrientation, CMsgDll::pfuncLoadStr("IDS_MAIN_EMFPRN_LandScape"));
  // A later change lays out on the sheet lying on its side.
  dlg.OnAlign(CEMFPrintDlg::IDC_H_RIGHT);
  // The page size follows the new orientation: the long side of 9921 dots lies across again.
  EXPECT_EQ(dlg.m_nPageWidth, 9921);
  EXPECT_EQ(dlg.m_layout.area.right, 9755);
  EXPECT_EQ(dlg.m_layout.area.bottom, 6849);
}

TEST_F(EmfPrintDlgTest, AJobThatCannotStartSaysSoTwice) {
  AppPrinterSettings().printer = "테스트 큐";
  // The factory hands out a target that exists but refuses StartDoc, unlike the null target of the
  // test without a printer.
  SetPrinterTargetFactory([](const CPrinterSettings& s) -> std::unique_ptr<IPrintTarget> {
    return std::make_unique<CRefusingTarget>(s);
  });
  CEMFPrintDlg dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  dlg.AddFile(Metafile("a.emf", "FIRST"));
  dlg.OnPrint();
  // The order counts: first the message about the printer, then the one that printing failed.
  EXPECT_EQ(Messages(), (std::vector<std::string>{CMsgDll::pfuncLoadStr("IDS_MAIN_Unable_to_find_printer"),
                                                  CMsgDll::pfuncLoadStr("IDS_MAIN_EMFPRN_Can_t_print")}));
}

}  // namespace
