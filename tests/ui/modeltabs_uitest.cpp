// The model views' tabs under a real X server: the tab in front is always the active view (after
// a new model, a tab click and the next-window command), and each tab names the document and
// its view, the plan view with its story; Save As and a change of the current story rename them.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>

#include <filesystem>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classstor.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/frame/mainframe.h"
#include "src/frame/mainframehandlers.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

// The view of the notebook's page in front and the frame's active view.
struct Front {
  GRenderView* inFront = nullptr;
  CView* active = nullptr;
};

Front LookAtFront() {
  Front f;
  wxAuiNotebook* book = CMainFrameWnd::Get()->GetNotebook();
  if (wxWindow* page = book->GetCurrentPage())
    if (CRenderViewWnd* wnd = FindViewWnd(page)) f.inFront = wnd->GetView();
  f.active = CMainFrame::Get()->GetActiveView();
  return f;
}

std::vector<std::string> TabTexts() {
  wxAuiNotebook* book = CMainFrameWnd::Get()->GetNotebook();
  std::vector<std::string> texts;
  for (size_t i = 0; i < book->GetPageCount(); ++i) texts.push_back(FromWx(book->GetPageText(i)));
  return texts;
}

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

TEST(ModelTabs, TheTabInFrontIsTheActiveViewAndEachTabNamesTheDocumentAndItsView) {
  // The view names, once the program has its message texts.
  std::string plan, model;
  const std::filesystem::path saved = std::filesystem::temp_directory_path() / "calyra-ui-test-tabs.tvlq";
  std::filesystem::remove(saved);
  ModalHandler previous;
  RunSteps("calyra-ui-test-modeltabs",
           {
               [&](CRenderViewWnd*) {
                 plan = Text("IDS_GR_RenderEngine__ViewTitle_Story");
                 model = Text("IDS_GR_RenderEngine__ViewTitle_Model");
                 // A new model: the plan view in front and active, the 3-D view beside it.
                 const Front f = LookAtFront();
                 EXPECT_NE(f.inFront, nullptr);
                 EXPECT_EQ(f.active, f.inFront);
                 EXPECT_TRUE(f.inFront && !f.inFront->Is3DModelView());
                 EXPECT_EQ(TabTexts(), (std::vector<std::string>{"Calyra - " + plan + " (Base)", "Calyra - " + model}));
                 // A tab click.
                 CMainFrameWnd::Get()->GetNotebook()->SetSelection(1);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 const Front f = LookAtFront();
                 EXPECT_EQ(f.active, f.inFront);
                 EXPECT_TRUE(f.inFront && f.inFront->Is3DModelView());
                 // The next window.
                 CMainFrame::Get()->SendMessage(WM_MDINEXT, 0, 0);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 const Front f = LookAtFront();
                 EXPECT_EQ(CMainFrameWnd::Get()->GetNotebook()->GetSelection(), 0);
                 EXPECT_EQ(f.active, f.inFront);
                 EXPECT_TRUE(f.inFront && !f.inFront->Is3DModelView());
                 // Save As renames the tabs.
                 previous = SetModalHandler([&](const ModalRequest& req) {
                   ModalResult r;
                   if (req.kind != "FileDialog") return r;
                   r.code = IDOK;
                   r.path = saved.string();
                   return r;
                 });
                 CMainFrame::Get()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
                 SetModalHandler(previous);
                 EXPECT_EQ(TabTexts(), (std::vector<std::string>{"calyra-ui-test-tabs.tvlq - " + plan + " (Base)",
                                                                 "calyra-ui-test-tabs.tvlq - " + model}));
                 // A second story made current: the plan view names it.
                 DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
                 CClassStor* stor = db->GetClassStor();
                 UINT key = 0;
                 {
                   CDBCommandGuard step(db, "story");
                   T_STOR_D r;
                   r.dHeight = 3000;
                   r.strName = "1F";
                   key = stor->GetNewKey();
                   stor->PrivateAdd(key, r);
                 }
                 stor->SetCurStor(key);
                 CDBDoc::m_pDBDoc->UpdateAllViews(nullptr, UPDATE_CURRENT_STORY);
                 EXPECT_EQ(TabTexts(), (std::vector<std::string>{"calyra-ui-test-tabs.tvlq - " + plan + " (1F)",
                                                                 "calyra-ui-test-tabs.tvlq - " + model}));
                 return true;
               },
           },
           StepView::InFront);
  std::filesystem::remove(saved);
}

}  // namespace
