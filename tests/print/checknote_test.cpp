// Check notes: the markup figures and their geometry, the drawing and select tools driven by
// made-up mouse events through the markup view, and the commands that make and change notes with
// answered dialogs in a temporary model folder.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/cairocanvas.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/db/classchkn.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "src/print/2dfigure.h"
#include "src/print/checknotedlg.h"
#include "src/print/scrollviewforchecknote.h"

namespace fs = std::filesystem;

namespace {

// What the figures drew.
struct CRecordingCanvas : I2dCanvas {
  // Each Draw call appends to its own list, so a test can check what was drawn and in what order
  // within one kind, but not how the kinds interleave.
  std::vector<T_2D_RECT> rects;
  std::vector<T_2D_ARC> arcs;
  std::vector<std::string> labels;
  std::vector<T_2D_RECT> frames, handles;
  void DrawRectangle(const T_2D_RECT& r) override { rects.push_back(r); }
  void DrawArc(const T_2D_ARC& a) override { arcs.push_back(a); }
  // The diamond behind a label is ignored; a drawn label is counted by its text alone.
  void DrawLabelDiamond(const T_2D_POINT (&)[4]) override {}
  void DrawLabelText(const T_2D_RECT&, const std::string& text) override { labels.push_back(text); }
  void DrawSelectionFrame(const T_2D_RECT& r) override { frames.push_back(r); }
  void DrawHandle(const T_2D_RECT& r) override { handles.push_back(r); }
};

// Remembers what the view asks of its window. The scroll position is the one input: a test sets it
// and the view reads it through GetScrollPosition.
struct CFakeViewWindow : I2dViewWindow {
  T_2D_POINT scroll;
  ECursor cursor = CURSOR_ARROW;
  bool captured = false;
  int invalidations = 0;
  void Invalidate(const T_2D_RECT&) override { ++invalidations; }
  void InvalidateAll() override { ++invalidations; }
  void UpdateWindow() override {}
  void SetCursorKind(ECursor e) override { cursor = e; }
  void CaptureMouse(bool b) override { captured = b; }
  T_2D_POINT GetScrollPosition() const override { return scroll; }
};

// Takes an rvalue so a temporary figure can be passed in. The returned rectangle is read after
// Finish, so it is the stored, ordered one and not the corners that went in; the label position is
// copied out only when a pointer is given.
T_2D_RECT Finished(C2dFigure&& f, T_2D_RECT r, T_2D_POINT* label = nullptr) {
  f.m_rect = r;
  EXPECT_TRUE(f.Finish());
  if (label) *label = f.GetLabelPosition();
  return f.m_rect;
}

}  // namespace

TEST(MarkupFigures, LabelsOrderingArcsAndRejectedSizes) {
  T_2D_POINT label;
  Finished(C2dFigureRect(), {4, 30, 60, 80}, &label);
  // The label sits 10 left of and 10 above the top-left corner and does not go below zero: 4 - 10
  // gives 0, 30 - 10 gives 20.
  EXPECT_EQ(label, (T_2D_POINT{0, 20}));
  Finished(C2dFigureRect(), {50, 50, 90, 90}, &label);
  EXPECT_EQ(label, (T_2D_POINT{40, 40}));
  // Corners given from bottom-right to top-left come back ordered.
  EXPECT_EQ(Finished(C2dFigureRect(), {90, 80, 50, 50}), (T_2D_RECT{50, 50, 90, 80}));

  // Each row is a box followed by two points. The first point of a row is the last point of the
  // next one, such as 21, 43 in rows one and two, and the last row leads back to the first, so the
  // arcs form a closed ring.
  const T_2D_ARC table[11] = {
      {0, 41, 74, 90, 21, 43, 10, 83},       {21, 13, 97, 71, 72, 15, 21, 43},      {70, 4, 127, 52, 116, 9, 72, 15},
      {113, 0, 160, 34, 154, 6, 116, 9},     {143, 0, 202, 60, 200, 20, 154, 6},    {183, 20, 219, 64, 219, 45, 200, 20},
      {169, 36, 226, 99, 196, 99, 219, 45},  {126, 65, 197, 122, 150, 120, 196, 99}, {78, 74, 154, 138, 88, 126, 150, 120},
      {25, 64, 115, 129, 31, 112, 88, 126},  {7, 72, 62, 113, 10, 83, 31, 112}};
  C2dFigureCloud cloud;
  // The rectangle is as large as the extent of the table, whose boxes reach 226 to the right and
  // 138 down, so the arcs are expected back with their coordinates unscaled.
  cloud.m_rect = {0, 0, 226, 138};
  CRecordingCanvas dc;
  cloud.Draw(dc, 0);
  EXPECT_EQ(dc.arcs, std::vector<T_2D_ARC>(std::begin(table), std::end(table)));
  EXPECT_TRUE(dc.labels.empty());  // number 0 draws no label
  T_2D_RECT r = cloud.m_rect;
  EXPECT_EQ(cloud.GetReferencePoint(r), (T_2D_POINT{0, 65}));
  std::vector<T_2D_POINT> outline;
  cloud.GetOutline(outline);
  // 111 points fit ten for each of the 11 arcs and one more that closes the ring.
  EXPECT_EQ(outline.size(), 111u);
  EXPECT_EQ(outline.front(), outline.back());
  EXPECT_EQ(outline[9], (T_2D_POINT{21, 43}));  // the first arc ends back at its start point
  C2dFigureRect rect;
  rect.m_rect = {1, 2, 3, 4};
  // The vector still holds the cloud's 111 points here, so the size of 5 also shows that
  // GetOutline replaces the contents and does not append to them.
  rect.GetOutline(outline);
  EXPECT_EQ(outline.size(), 5u);

  C2dFigureRect point;
  point.m_rect = {7, 7, 7, 7};
  EXPECT_FALSE(point.Finish());
  C2dFigureCloud small;
  // Only the width of 5 is small; a height of 40 does not save the cloud from being refused.
  small.m_rect = {0, 0, 5, 40};
  EXPECT_FALSE(small.Finish());

  C2dFigureRect sized;
  sized.m_rect = {10, 10, 50, 50};
  // Handle 2 is the top-right corner: the right edge goes from 50 to 60 and the top from 10 to 15,
  // while left and bottom stay.
  sized.ResizeByHandle(2, 10, 5);
  EXPECT_EQ(sized.m_rect, (T_2D_RECT{10, 15, 60, 50}));
}

namespace {

// The window is declared before the view because the view is built with its address, and members
// are destroyed in reverse order, so the window outlives the view.
class MarkupViewTest : public ::testing::Test {
 protected:
  CFakeViewWindow wnd;
  CScrollViewForCheckNote view{&wnd};

  // A whole gesture: the pointer arrives before the press, as the view sets its cursor and capture
  // on plain moves, and then travels through the midpoint, so that a drag is more than one step.
  void Drag(int x0, int y0, int x1, int y1) {
    view.OnMouseMove(x0, y0);
    view.OnLButtonDown(x0, y0);
    view.OnMouseMove((x0 + x1) / 2, (y0 + y1) / 2);
    view.OnMouseMove(x1, y1);
    view.OnLButtonUp(x1, y1);
  }
  // Draws all markups onto a fresh recorder, so the texts are those of the present numbering and
  // nothing is left from an earlier call.
  std::vector<std::string> Labels() {
    CRecordingCanvas dc;
    view.DrawMarkups(dc);
    return dc.labels;
  }
};

}  // namespace

TEST_F(MarkupViewTest, DrawingToolsMakeNumberedFiguresAndRefuseClicksAndTinyClouds) {
  view.SetTool(CScrollViewForCheckNote::TOOL_RECT);
  view.OnLButtonDown(30, 30);
  // Press and release on the same point give a rectangle without size, which makes no figure.
  view.OnLButtonUp(30, 30);
  EXPECT_TRUE(view.GetFigures().empty());
  view.SetTool(CScrollViewForCheckNote::TOOL_CLOUD);
  // The drag is 5 wide and 50 high, too narrow for a cloud.
  Drag(30, 30, 35, 80);
  EXPECT_TRUE(view.GetFigures().empty());
  // Escape while drawing leaves nothing, and the next drag still works.
  view.OnLButtonDown(10, 10);
  view.OnMouseMove(60, 60);
  view.OnKeyDown(VK_ESCAPE_KEY);
  // The button comes up after Escape has dropped the drawing; this late release must not finish a
  // figure.
  view.OnLButtonUp(60, 60);
  EXPECT_TRUE(view.GetFigures().empty());

  // The cloud tool is still set from above, so this drag makes the cloud whose kind 1 is checked
  // below, and the two after it make rectangles.
  Drag(10, 10, 60, 60);
  view.SetTool(CScrollViewForCheckNote::TOOL_RECT);
  Drag(100, 100, 150, 140);
  Drag(200, 200, 240, 260);
  ASSERT_EQ(view.GetFigures().size(), 3u);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(view.GetFigures()[0]->GetKind(), 1);

  // Deleting the first renumbers the others.
  view.SetTool(CScrollViewForCheckNote::TOOL_SELECT);
  view.OnLButtonDown(35, 35);  // inside the cloud
  view.OnLButtonUp(35, 35);
  // The selection is the figure's number counted from 1, not its index in GetFigures; 0 stands for
  // no selection.
  EXPECT_EQ(view.GetSelected(), 1);
  view.OnKeyDown(VK_DELETE_KEY);
  ASSERT_EQ(view.GetFigures().size(), 2u);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "2"}));
  // The former second figure has moved to index 0, so the list itself closed up and not just the
  // labels.
  EXPECT_EQ(view.GetFigures()[0]->m_rect, (T_2D_RECT{100, 100, 150, 140}));
}

TEST_F(MarkupViewTest, SelectToolMovesLabelsAndFiguresAndResizesInOrder) {
  view.SetTool(CScrollViewForCheckNote::TOOL_RECT);
  Drag(100, 100, 200, 160);
  // The reference stays good through the test because no figure is added or deleted after this.
  C2dFigure& f = *view.GetFigures()[0];
  const T_2D_POINT label = f.GetLabelPosition();
  EXPECT_EQ(label, (T_2D_POINT{90, 90}));
  view.SetTool(CScrollViewForCheckNote::TOOL_SELECT);

  // A press on the label jumps it to the point; dragging moves only the label.
  view.OnLButtonDown(100, 100);
  view.OnMouseMove(300, 300);
  view.OnLButtonUp(300, 300);
  // The point (100, 100) lies on the label and also on the rectangle's corner, and the label wins.
  // It ends 10 left of and 20 above the pointer: 300 - 10 and 300 - 20.
  EXPECT_EQ(f.GetLabelPosition(), (T_2D_POINT{290, 280}));
  EXPECT_EQ(f.m_rect, (T_2D_RECT{100, 100, 200, 160}));

  // A press on an edge moves the figure and selects it.
  view.OnLButtonDown(150, 100);
  view.OnMouseMove(160, 110);
  view.OnLButtonUp(160, 110);
  // The pointer went 10 right and 10 down from the top edge, and all four sides follow by the same
  // amount.
  EXPECT_EQ(f.m_rect, (T_2D_RECT{110, 110, 210, 170}));
  EXPECT_EQ(view.GetSelected(), 1);

  // The bottom-right handle dragged past the top-left corner: the rectangle is stored ordered.
  view.OnMouseMove(214, 174);
  EXPECT_EQ(wnd.cursor, I2dViewWindow::CURSOR_SIZENWSE);
  // The mouse is already captured while the pointer merely rests on the handle, before the button
  // goes down.
  EXPECT_TRUE(wnd.captured);
  view.OnLButtonDown(214, 174);
  view.OnMouseMove(50, 60);
  view.OnLButtonUp(50, 60);
  // The pointer travels by -164 and -114, which takes the right side from 210 to 46 and the bottom
  // from 170 to 56. Both are now less than the fixed corner at 110, 110, so the sides change
  // places on release.
  EXPECT_EQ(f.m_rect, (T_2D_RECT{46, 56, 110, 110}));

  // Back to a drawing tool: no selection.
  view.SetTool(CScrollViewForCheckNote::TOOL_CLOUD);
  EXPECT_EQ(view.GetSelected(), 0);
}

TEST_F(MarkupViewTest, FiguresDrawnWhileScrolledAreStoredInPictureCoordinatesAndComeBack) {
  // With the window scrolled, the drag from (10, 10) to (60, 50) lies at (110, 50) to (160, 90) in
  // the picture.
  wnd.scroll = {100, 40};
  view.SetTool(CScrollViewForCheckNote::TOOL_RECT);
  Drag(10, 10, 60, 50);
  std::vector<unsigned char> picture = {1, 2, 3};
  std::vector<T_CHECK_NOTE_ITEM> items;
  view.StoreNote(picture, items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ((T_2D_RECT{items[0].nLeft, items[0].nTop, items[0].nRight, items[0].nBottom}),
            (T_2D_RECT{110, 50, 160, 90}));
  items.push_back(T_CHECK_NOTE_ITEM{});
  items.back().nKind = 7;  // a kind the view does not show
  // A second view on a window of its own: the stored rectangle must come back the same without the
  // first window's scroll position.
  CFakeViewWindow wnd2;
  CScrollViewForCheckNote again(&wnd2);
  again.LoadNote(picture, items);
  ASSERT_EQ(again.GetFigures().size(), 1u);
  EXPECT_EQ(again.GetFigures()[0]->m_rect, (T_2D_RECT{110, 50, 160, 90}));
}

// ---------------------------------------------------------------------------------------------

namespace {

std::vector<unsigned char> MakePng(const fs::path& folder) {
  const fs::path p = folder / "shot.png";
  {
    // The inner block ends the canvas before the file is read. The picture goes through a file
    // because WritePng takes a path.
    CCairoCanvas canvas(40, 30);
    canvas.DrawLine(0, 0, 40, 30);
    EXPECT_TRUE(canvas.WritePng(p));
  }
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the real commands against a document in a temporary folder. Two hooks replace the user: the
// modal handler answers messages, and the window runner plays the note dialog. Tests steer both
// through the public-looking members below and read back what was shown.
class CheckNoteCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldHandler = SetModalHandler([this](const ModalRequest& req) {
      messages.push_back(req.text);
      ModalResult r;
      // Answers are used up in the order they were queued; once the queue is empty each message is
      // answered with OK.
      r.code = answers.empty() ? IDOK : answers.front();
      if (!answers.empty()) answers.pop_front();
      return r;
    });
    doc.OnNewDocument();
    CDBDoc::m_pDBDoc = &doc;
    png = MakePng(tmp.Path());
    // The dialog as the user answers it: a picture taken, markups drawn, texts typed.
    m_oldRunner = CCheckNoteDlg::SetWindowRunner([this](CCheckNoteDlg& dlg) {
      CFakeViewWindow wnd;
      CScrollViewForCheckNote view(&wnd);
      view.SetCapturer([this](int, T_CHECK_NOTE_PICTURE& pic) {
        // A refused capture leaves the picture empty, which is how a test gets a note that cannot
        // be stored.
        if (!bPicture) return false;
        pic.png = png;
        pic.nWidth = 40;
        pic.nHeight = 30;
        return true;
      });
      view.LoadNote(dlg.m_note.picture, dlg.m_note.items);
      view.OnInitialUpdate();
      dlg.OnInitDialog();
      // What the dialog showed is copied before the texts are typed over it, so shownComment is
      // the comment of the opened note and not the one this run enters.
      shownTitle = dlg.m_strTitle;
      shownDate = dlg.m_date;
      shownComment = dlg.m_strComment;
      if (!bAccept) return IDCANCEL;
      view.SetTool(CScrollViewForCheckNote::TOOL_RECT);
      for (int i = 0; i < nMarkups; ++i) {
        // Each markup is shifted by one pixel from the one before. With nMarkups at 0 nothing is
        // added, but markups loaded from the note remain.
        view.OnLButtonDown(5 + i, 5);
        view.OnLButtonUp(20 + i, 25);
      }
      dlg.m_strTitle = "기둥 확인";
      dlg.m_strComment = "코멘트";
      if (bSetDate) dlg.m_date = date;
      // A refusal by OnOK ends the run as a cancel, since no user is there to correct the entry
      // and try again.
      return dlg.OnOK(&view) ? IDOK : IDCANCEL;
    });
  }
  // The hooks and the document pointer are shared by the whole process and the lambdas hold this
  // fixture, so they must be put back before it is destroyed.
  void TearDown() override {
    CCheckNoteDlg::SetWindowRunner(std::move(m_oldRunner));
    SetModalHandler(std::move(m_oldHandler));
    CDBDoc::m_pDBDoc = nullptr;
  }
  CClassChkn* Chkn() { return doc.GetMDBCtrl()->GetDB()->GetTable<CClassChkn>(); }
  std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

  // The folder must stay ahead of config and doc: config reads its path when it is built, and the
  // folder must outlive them both.
  CTempFolder tmp;
  // Sends configuration files to the temporary folder instead of the user's own.
  CScopedEnv config{"XDG_CONFIG_HOME", tmp.Path().string()};
  CDBDoc doc;
  std::vector<unsigned char> png;
  std::vector<std::string> messages;
  std::deque<int> answers;
  bool bAccept = true, bPicture = true, bSetDate = false;
  int nMarkups = 1;
  T_NOTE_DATE date;
  std::string shownTitle, shownComment;
  T_NOTE_DATE shownDate;

 private:
  ModalHandler m_oldHandler;
  CCheckNoteDlg::WindowRunner m_oldRunner;
};

}  // namespace

TEST_F(CheckNoteCommandTest, TheFirstNoteOfASavedModelMakesTheSideFileAndOneRecord) {
  doc.SetPathName((tmp.Path() / "a.tvlq").string(), false);
  // The side file lies beside the model and has its name with the ending .bcn.
  EXPECT_EQ(GetCheckNoteFilePath(), (tmp.Path() / "a.bcn").string());
  bSetDate = true;
  date = {2040, 1, 1, 12, 0, 0};  // past 2038: the time keeps 64 bits
  EXPECT_TRUE(CreateCheckNote());
  EXPECT_TRUE(fs::exists(tmp.Path() / "a.bcn"));
  ASSERT_EQ(Chkn()->GetCount(), 1u);
  std::vector<UINT> keys;
  Chkn()->GetKeyList(keys);
  T_CHKN_D rec;
  ASSERT_TRUE(Chkn()->Get(keys[0], rec));
  EXPECT_EQ(rec.strTitle, "기둥 확인");
  // A new note opens with the default title from the catalogue; the title typed in the dialog is
  // what the record got.
  EXPECT_EQ(shownTitle, Text("IDS_MAIN_CHECKNOTE_NODE"));
  T_NOTE_DATE back;
  ASSERT_TRUE(CCheckNoteDlg::TimeToDate(rec.nTime, back));
  EXPECT_EQ(back, date);

  // Opened again: its own date and comment; a note without markups loses its comment.
  bSetDate = false;
  // The edit draws nothing new, but the markup of the first run is loaded with the note, so its
  // comment is kept. The note created after it has no markup at all.
  nMarkups = 0;
  EXPECT_TRUE(EditCheckNote(keys[0]));
  EXPECT_EQ(shownDate, date);
  EXPECT_EQ(shownComment, "코멘트");
  EXPECT_TRUE(CreateCheckNote());  // typed a comment, drew nothing
  Chkn()->GetKeyList(keys);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_TRUE(EditCheckNote(keys[1]));
  EXPECT_EQ(shownComment, "");
  // The whole way through a saved model asks and reports nothing.
  EXPECT_TRUE(messages.empty());
}

TEST_F(CheckNoteCommandTest, UnsavedModelsMissingSideFilesAndUnwritableNotesStopCleanly) {
  // Unsaved: No stops; Yes with the save cancelled (the path stays empty) stops too.
  answers = {IDNO};
  EXPECT_EQ(CreateCheckNote(), 0);
  answers = {IDYES};
  EXPECT_EQ(CreateCheckNote(), 0);
  // Two messages for two calls: each asked once, and no second message followed the answer Yes.
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(Chkn()->GetCount(), 0u);

  doc.SetPathName((tmp.Path() / "b.tvlq").string(), false);
  EXPECT_TRUE(CreateCheckNote());
  EXPECT_TRUE(CreateCheckNote());
  ASSERT_EQ(Chkn()->GetCount(), 2u);
  // The records of both notes are still in the document while their data is gone.
  fs::remove(tmp.Path() / "b.bcn");
  messages.clear();
  answers = {IDNO};
  EXPECT_EQ(CreateCheckNote(), 0);
  // Answering No leaves the two records as they were.
  EXPECT_EQ(Chkn()->GetCount(), 2u);
  answers = {IDYES};
  EXPECT_TRUE(CreateCheckNote());
  std::vector<UINT> keys;
  Chkn()->GetKeyList(keys);
  // The new key is 3 and not 1, so the numbers of the removed notes are not given out again.
  EXPECT_EQ(keys, std::vector<UINT>{3});  // the old notes went before the new one came

  // A note whose data cannot be stored (no picture) adds no record.
  messages.clear();
  bPicture = false;
  EXPECT_EQ(CreateCheckNote(), 0);
  EXPECT_EQ(messages, std::vector<std::string>{Text("IDS_MAIN_CHECK_NOTE_ERROR_SAVING")});
  EXPECT_EQ(Chkn()->GetCount(), 1u);

  // A date before 1970 is refused and the dialog stays.
  messages.clear();
  // The picture is available again, so the date is the one thing left to refuse.
  bPicture = true;
  bSetDate = true;
  date = {1969, 12, 31, 0, 0, 0};
  EXPECT_EQ(CreateCheckNote(), 0);
  EXPECT_EQ(messages, std::vector<std::string>{Text("IDS_MAIN_CHECK_NOTE_DATE_INVALID")});
}

TEST_F(CheckNoteCommandTest, EditingSaysWhatIsMissing) {
  doc.SetPathName((tmp.Path() / "c.tvlq").string(), false);
  // Neither the file nor a note 1 exists; the message names the file, so the file is looked at
  // before the record.
  EXPECT_EQ(EditCheckNote(1), 0);
  EXPECT_EQ(messages.back(), DBFormatMessage(Text("IDS_MAIN_CHECK_NOTE_FILE_NOT_EXIST"), (tmp.Path() / "c.bcn").string()));
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before the next command opens it.
  std::ofstream(tmp.Path() / "c.bcn") << "not a note file";
  EXPECT_EQ(EditCheckNote(1), 0);
  EXPECT_EQ(messages.back(), Text("IDS_MAIN_CHECK_NOTE_FILE_INVALID"));
  // The unreadable file has to go first, so that the next command starts a new side file.
  fs::remove(tmp.Path() / "c.bcn");
  EXPECT_TRUE(CreateCheckNote());
  // Now the side file is good and holds a note, and only the key is unknown.
  EXPECT_EQ(EditCheckNote(99), 0);
  EXPECT_EQ(messages.back(), Text("IDS_MAIN_CHECK_NOTE_DATA_NOT_EXIST"));
}
