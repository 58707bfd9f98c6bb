// Documents, templates, routing and the command line of the application base.
#include "platform/base/docview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"

namespace {

struct FakeView : CView {
  using CCmdTarget::CommandFn;
};

// The view is a member, so it dies with its frame. A document that still lists the view must let
// go of it first.
struct FakeFrame : CMDIChildWnd {
  FakeView view;
};

struct CountingDoc : CDocument {
  DECLARE_DYNAMIC(CountingDoc)
  static int opened;
  // Static because the document is created during the open, when a test has no instance to set up
  // beforehand.
  static bool failOpen;
  BOOL OnOpenDocument(const std::string& path) override {
    ++opened;
    return failOpen ? FALSE : CDocument::OnOpenDocument(path);
  }
};
int CountingDoc::opened = 0;
bool CountingDoc::failOpen = false;
const CRuntimeClass CountingDoc::classCountingDoc{"CountingDoc", RUNTIME_CLASS(CDocument),
                                                  []() -> CObject* { return new CountingDoc; }};

}  // namespace

// A leading slash alone does not make a switch: "/x" is skipped, while "/home/me/a.tvlq" is taken
// as the file. With no plain argument the command stays FileNew, and a second one is ignored.
TEST(CommandLine, TheFirstPlainArgumentIsTheFileToOpen) {
  struct Cases {
    std::vector<std::string> args;
    int shell;
    std::string file;
  } cases[] = {
      {{}, CCommandLineInfo::FileNew, ""},
      {{"a.tvlq"}, CCommandLineInfo::FileOpen, "a.tvlq"},
      {{"/x", "a.tvlq"}, CCommandLineInfo::FileOpen, "a.tvlq"},
      {{"/home/me/a.tvlq"}, CCommandLineInfo::FileOpen, "/home/me/a.tvlq"},
      {{"-x"}, CCommandLineInfo::FileNew, ""},
      {{"a.tvlq", "b.tvlq"}, CCommandLineInfo::FileOpen, "a.tvlq"},
  };
  for (const auto& c : cases) {
    CWinApp app;
    CCommandLineInfo info;
    app.ParseCommandLine(info, c.args);
    EXPECT_EQ(info.m_nShellCommand, c.shell);
    EXPECT_EQ(info.m_strFileName, c.file);
  }
}

// The save question's catalogue text is no printf format: stray '%' signs and conversions in the
// text or in the document's title come out as they are.
TEST(SaveQuestion, CatalogueTextAndTitleAreNeverFormats) {
  CMsgDll::SetLoadStrFunc([](const std::string& key) -> std::string {
    return key == "IDS_MAIN_SAVE_CHANGES_s" ? "100% '%s' %d %x %s %" : key;
  });
  std::vector<std::string> asked;
  // Stands in for the dialog: it notes the question and answers No, which lets SaveModified()
  // return TRUE.
  const ModalHandler old = SetModalHandler([&](const ModalRequest& req) {
    asked.push_back(req.text);
    ModalResult r;
    r.code = IDNO;
    return r;
  });
  CDocument doc;
  // The document is a local object, so it must not be left to delete itself.
  doc.m_bAutoDelete = false;
  doc.SetTitle("a%s%d%x%n%.b%");
  doc.SetModifiedFlag();
  EXPECT_TRUE(doc.SaveModified());
  // Both hooks are global and the handler refers to a local of this test, so they are put back
  // before it ends.
  SetModalHandler(old);
  CMsgDll::SetLoadStrFunc(nullptr);
  // Only the first %s of the catalogue text is filled in. The later %s stays, and so does the one
  // that arrives inside the title.
  EXPECT_EQ(asked, std::vector<std::string>{"100% 'a%s%d%x%n%.b%' %d %x %s %"});
}

TEST(CommandRouting, ViewThenDocumentThenFrameThenApplication) {
  // Each target handles ids 1..n; a command goes to the first one in the chain that has it.
  std::vector<std::string> log;
  auto handler = [&log](const char* who) { return [&log, who](UINT) { log.push_back(who); }; };
  struct V : FakeView {
    explicit V(CommandFn f) { AddCommandMap({{1, 1, f}}); }
  } view(handler("view"));
  struct D : CDocument {
    explicit D(CommandFn f) { AddCommandMap({{1, 2, f}}); }
  } doc(handler("doc"));
  struct F : CMDIFrameWnd {
    explicit F(CommandFn f) { AddCommandMap({{1, 3, f}}); }
  } frame(handler("frame"));
  struct A : CWinApp {
    explicit A(CommandFn f) { AddCommandMap({{1, 4, f}}); }
  } app(handler("app"));

  doc.m_bAutoDelete = false;
  doc.AddView(&view);
  // The command is sent to the main frame, so it reaches the view only through these links: main
  // frame, active child, the child's active view. The application is linked to nothing here;
  // constructing it is enough.
  FakeFrame child;
  child.SetMDIFrame(&frame);
  child.SetActiveView(&view);
  frame.MDIActivate(&child);

  // Id 1 lies in all four ranges yet logs only "view", id 4 is left to the application, and id 5
  // lies in none and logs nothing.
  for (UINT id = 1; id <= 5; ++id) frame.SendMessage(WM_COMMAND, id, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"view", "doc", "frame", "app"}));
  doc.RemoveView(&view);
}

TEST(Templates, OpenFailureLeavesNoDocumentAndNoFrame) {
  CWinApp app;
  int framesMade = 0;
  std::vector<std::unique_ptr<FakeFrame>> frames;
  // The frames are kept in the vector so that the frame of a failed open can still be asked
  // whether its window is alive. The factory links document, view and frame by hand, as the
  // template gets only the frame back.
  CDocTemplate::SetFrameFactory([&](CDocTemplate*, CDocument* pDoc) -> CFrameWnd* {
    ++framesMade;
    frames.push_back(std::make_unique<FakeFrame>());
    auto* f = frames.back().get();
    f->LoadFrame(0, 0, nullptr);
    pDoc->AddView(&f->view);
    f->view.SetParentFrame(f);
    f->SetActiveView(&f->view);
    return f;
  });
  auto* t = new CDocTemplate(10001, RUNTIME_CLASS(CountingDoc), nullptr, nullptr);
  // Seven fields split by line feeds, in the order MFC uses; the second is empty and the fifth is
  // the file extension.
  t->SetDocString("Calyra\n\nCalyra\nFiles (*.tvlq)\n.tvlq\nid\nname");
  app.AddDocTemplate(t);

  CountingDoc::failOpen = true;
  EXPECT_EQ(app.OpenDocumentFile("/tmp/x.tvlq"), nullptr);
  EXPECT_TRUE(t->GetDocuments().empty());
  EXPECT_FALSE(frames.back()->IsWindowAlive());

  CountingDoc::failOpen = false;
  CDocument* d = app.OpenDocumentFile("/tmp/x.tvlq");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetPathName(), "/tmp/x.tvlq");
  EXPECT_EQ(d->GetTitle(), "x.tvlq");
  // The same path again activates the open document.
  EXPECT_EQ(app.OpenDocumentFile("/tmp/x.tvlq"), d);
  // Three opens made two frames: one for the failed open, one for the successful one, none for the
  // repeated path.
  EXPECT_EQ(framesMade, 2);
  // The factory captures locals by reference, so it is cleared before they go out of scope.
  CDocTemplate::SetFrameFactory(nullptr);
  // The view from the failed open may have no document any more, hence the check. Views are
  // detached before the document is deleted.
  for (auto& f : frames) f->view.GetDocument() ? f->view.GetDocument()->RemoveView(&f->view) : void();
  delete d;
}

// A main frame noting the active document's path each time it is asked to update its caption.
struct CaptionFrame : CMDIFrameWnd {
  std::vector<std::string> captions;
  void OnUpdateFrameTitle(BOOL) override {
    CDocument* pDoc = GetActiveDocument();
    captions.push_back(pDoc ? pDoc->GetPathName() : std::string());
  }
};

TEST(Templates, TheMainCaptionNamesAnOpenedDocumentWithoutWaitingForIdle) {
  CWinApp app;
  CaptionFrame main;
  main.LoadFrame(0, 0, nullptr);
  std::unique_ptr<FakeFrame> child;
  // As the program's frames are made: the child is activated before its document is read.
  CDocTemplate::SetFrameFactory([&](CDocTemplate*, CDocument* pDoc) -> CFrameWnd* {
    child = std::make_unique<FakeFrame>();
    child->LoadFrame(0, 0, &main);
    child->SetMDIFrame(&main);
    pDoc->AddView(&child->view);
    child->view.SetParentFrame(child.get());
    child->SetActiveView(&child->view);
    // Activating here comes before the document has its path, so a caption noted now cannot hold
    // it. The last caption is right only if the frame is asked again after the read; the test
    // pumps no messages to help.
    main.MDIActivate(child.get());
    return child.get();
  });
  auto* t = new CDocTemplate(10002, RUNTIME_CLASS(CountingDoc), nullptr, nullptr);
  t->SetDocString("Calyra\n\nCalyra\nFiles (*.tvlq)\n.tvlq\nid\nname");
  app.AddDocTemplate(t);

  CountingDoc::failOpen = false;
  CDocument* d = app.OpenDocumentFile("/tmp/y.tvlq");
  ASSERT_NE(d, nullptr);
  ASSERT_FALSE(main.captions.empty());
  EXPECT_EQ(main.captions.back(), "/tmp/y.tvlq");
  CDocTemplate::SetFrameFactory(nullptr);
  // The view leaves the document and the child leaves the main frame before any of them is
  // destroyed.
  d->RemoveView(&child->view);
  child->SetMDIFrame(nullptr);
  delete d;
}

TEST(Messages, PostedMessagesWaitForThePumpAndDeadTargetsDropThem) {
  // The queue is shared by the whole process, and messages left in it would change the counts
  // Pump() returns below.
  CMsgQueue::Clear();
  std::vector<UINT> got;
  struct W : CWnd {
    std::vector<UINT>* got;
    LRESULT WindowProc(UINT m, WPARAM, LPARAM) override {
      got->push_back(m);
      return 7;
    }
  };
  auto w = std::make_unique<W>();
  w->got = &got;
  // A sent message runs WindowProc at once and hands back its 7; the two posted ones leave got at
  // one entry until the pump delivers them.
  EXPECT_EQ(w->SendMessage(0x500), 7);
  w->PostMessage(0x501);
  w->PostMessage(0x502);
  EXPECT_EQ(got.size(), 1u);
  EXPECT_EQ(CMsgQueue::Pump(), 2u);
  EXPECT_EQ(got, (std::vector<UINT>{0x500, 0x501, 0x502}));
  // The handle is kept because it is still used after the window is gone. 0x503 is accepted while
  // the window lives and dropped by the pump, which counts 0; 0x504 is refused outright.
  const HWND h = w->GetSafeHwnd();
  EXPECT_TRUE(PostMessage(h, 0x503));
  w.reset();
  EXPECT_EQ(CMsgQueue::Pump(), 0u);
  EXPECT_FALSE(PostMessage(h, 0x504));
}

// Windows gives registered messages ids from 0xC000 up, which keeps them clear of the fixed
// message numbers.
TEST(Messages, RegisteredNamesGiveOneIdPerName) {
  const UINT a = RegisterWindowMessage("WM_TEST_ONE");
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage("WM_TEST_ONE"), a);
  EXPECT_NE(RegisterWindowMessage("WM_TEST_TWO"), a);
  EXPECT_EQ(GetRegisteredMessageName(a), "WM_TEST_ONE");
}
