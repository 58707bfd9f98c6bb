#include "panewnd.h"

#include <wx/sizer.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/ui/cachedlook.h"
#include "platform/ui/heldpaints.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"

namespace {
PaneDecorator& Decorator() {
  static PaneDecorator fn;
  return fn;
}
}  // namespace

void SetPaneDecorator(PaneDecorator fn) { Decorator() = std::move(fn); }

namespace {
// The windows of the panes alive, in the order they were made.
std::vector<CAuiPaneWindow*>& LivePanes() {
  static std::vector<CAuiPaneWindow*> v;
  return v;
}

// After a batch of delayed hides, once the program is back in its loop: the pages that came to
// the front of their groups meanwhile (a walk that finds nothing to make costs next to nothing).
void QueueShownPaneContents(CMainFrameWnd* pMain) {
  if (pMain) pMain->CallAfter([] { MakeShownPaneContents(); });
}
}  // namespace

// A tab group: one AUI pane with a notebook; its members are pages while they are shown.
class CPaneGroup {
 public:
  CPaneGroup(CMainFrameWnd* pMain, CAuiPaneWindow* pFirst) : m_pMain(pMain) {
    m_pBook = new THeldPaints<TCachedDefaultLook<wxAuiNotebook>>(
        pMain, wxID_ANY, wxDefaultPosition, pFirst->m_size, wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS);
    m_strName = "group" + std::to_string(pFirst->GetID());
    wxAuiPaneInfo info = pMain->GetAuiManager().GetPane(pFirst->m_pPanel);
    if (!info.IsOk()) info = wxAuiPaneInfo().Left();
    info.Window(m_pBook).Name(ToWx(m_strName)).Caption(ToWx(pFirst->GetCaption())).CaptionVisible(false);
    pMain->GetAuiManager().DetachPane(pFirst->m_pPanel);
    pMain->GetAuiManager().AddPane(m_pBook, info);
    if (Decorator()) Decorator()(m_pBook);
    // A page the user brings forward gets its content.
    m_pBook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [](wxAuiNotebookEvent& evt) {
      evt.Skip();
      MakeShownPaneContents();
    });
    Add(pFirst, false);
  }

  void Add(CAuiPaneWindow* p, bool bActivate) {
    if (std::find(m_members.begin(), m_members.end(), p) == m_members.end()) m_members.push_back(p);
    p->m_pGroup = this;
    p->m_pPanel->Reparent(m_pBook);
    ShowMember(p, true, bActivate);
  }

  bool IsMemberShown(const CAuiPaneWindow* p) const {
    return m_pBook->GetPageIndex(p->m_pPanel) != wxNOT_FOUND && GroupInfo().IsShown();
  }

  // The member is the page in front of the group, and the group is shown.
  bool IsFront(const CAuiPaneWindow* p) const {
    const int sel = m_pBook->GetSelection();
    return sel != wxNOT_FOUND && m_pBook->GetPage(static_cast<size_t>(sel)) == p->m_pPanel && GroupInfo().IsShown();
  }

  void ShowMember(CAuiPaneWindow* p, bool bShow, bool bActivate) {
    const int idx = m_pBook->GetPageIndex(p->m_pPanel);
    if (bShow) {
      if (idx == wxNOT_FOUND) {
        m_pBook->AddPage(p->m_pPanel, ToWx(p->GetCaption()), bActivate);
      } else if (bActivate) {
        m_pBook->SetSelection(static_cast<size_t>(idx));
      }
      GroupInfo().Show(true);
    } else if (idx != wxNOT_FOUND) {
      m_pBook->RemovePage(static_cast<size_t>(idx));
      p->m_pPanel->Hide();
      if (m_pBook->GetPageCount() == 0) GroupInfo().Show(false);
    }
  }

  CAuiPaneWindow* Last() const { return m_members.empty() ? nullptr : m_members.back(); }
  void Remove(CAuiPaneWindow* p) {
    m_members.erase(std::remove(m_members.begin(), m_members.end(), p), m_members.end());
  }
  bool Empty() const { return m_members.empty(); }
  wxAuiNotebook* Book() const { return m_pBook; }

 private:
  wxAuiPaneInfo& GroupInfo() const { return m_pMain->GetAuiManager().GetPane(m_pBook); }

  CMainFrameWnd* m_pMain;
  wxAuiNotebook* m_pBook;
  std::string m_strName;
  std::vector<CAuiPaneWindow*> m_members;
};

namespace {
std::vector<std::unique_ptr<CPaneGroup>>& Groups() {
  static std::vector<std::unique_ptr<CPaneGroup>> g;
  return g;
}
}  // namespace

CAuiPaneWindow::CAuiPaneWindow(CMainFrameWnd* pMain, MDockingControlBar* pBar, const T_PANE_CREATE& create)
    : m_pMain(pMain),
      m_pBar(pBar),
      m_pPanel(
          new THeldPaints<wxPanel>(pMain, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, kPanePanelName)),
      m_strCaption(create.strCaption),
      m_nID(create.nID),
      m_dwStyle(create.dwStyle),
      m_size(std::max(create.right - create.left, 100), std::max(create.bottom - create.top, 100)) {
  m_pPanel->SetSizer(new wxBoxSizer(wxVERTICAL));
  m_pPanel->Hide();
  LivePanes().push_back(this);
}

CAuiPaneWindow::~CAuiPaneWindow() {
  LivePanes().erase(std::remove(LivePanes().begin(), LivePanes().end(), this), LivePanes().end());
  if (!CMainFrameWnd::Get()) return;  // the main window already took its children
  if (m_pGroup) {
    m_pGroup->ShowMember(this, false, false);
    m_pGroup->Remove(this);
  } else if (m_bDocked) {
    m_pMain->GetAuiManager().DetachPane(m_pPanel);
  }
  m_pPanel->Destroy();
}

std::string CAuiPaneWindow::GetAuiName() const { return "pane" + std::to_string(m_nID); }

bool CAuiPaneWindow::IsPaneVisible() const {
  if (m_pGroup) return m_pGroup->IsMemberShown(this);
  if (!m_bDocked) return false;
  return m_pMain->GetAuiManager().GetPane(m_pPanel).IsShown();
}

void CAuiPaneWindow::ShowPane(bool bShow, bool bDelay, bool bActivate) {
  if (m_pGroup) {
    m_pGroup->ShowMember(this, bShow, bActivate);
  } else {
    if (!m_bDocked) DockInFrame();
    m_pMain->GetAuiManager().GetPane(m_pPanel).Show(bShow);
  }
  if (!bDelay) m_pMain->UpdateLayoutNow();
  // A pane shown gets its content now (and a pane activated gets the focus in it). A delayed
  // hide may bring another page of a group to the front: that one waits until the batch is done.
  if (bShow || !bDelay)
    MakeShownPaneContents();
  else
    QueueShownPaneContents(m_pMain);
  if (bShow && bActivate) m_pPanel->SetFocus();
}

bool CAuiPaneWindow::IsOnScreenInLayout() const {
  if (m_pMain != CMainFrameWnd::Get() || !m_pMain->IsShown()) return false;
  if (m_pGroup) return m_pGroup->IsFront(this);
  return m_bDocked && m_pMain->GetAuiManager().GetPane(m_pPanel).IsShown();
}

void CAuiPaneWindow::SetFocusToPane() {
  if (m_pPanel->IsShownOnScreen()) m_pPanel->SetFocus();
}

void CAuiPaneWindow::DockInFrame() {
  if (m_bDocked || m_pGroup) return;
  wxAuiPaneInfo info;
  info.Name(ToWx(GetAuiName())).Caption(ToWx(m_strCaption)).BestSize(m_size).MinSize(wxSize(80, 60));
  info.CloseButton(true).MaximizeButton(false).Floatable(true);
  if (m_dwStyle & CBRS_BOTTOM)
    info.Bottom();
  else if (m_dwStyle & CBRS_RIGHT)
    info.Right();
  else if (m_dwStyle & CBRS_TOP)
    info.Top();
  else
    info.Left();
  m_pMain->GetAuiManager().AddPane(m_pPanel, info);
  m_bDocked = true;
}

IPaneWindow* CAuiPaneWindow::AttachToTabWnd(IPaneWindow* pTarget, int /*nMethod*/, bool bActivate) {
  auto* target = dynamic_cast<CAuiPaneWindow*>(pTarget);
  if (!target || target == this) return nullptr;
  if (!target->m_pGroup) {
    if (!target->m_bDocked) target->DockInFrame();
    Groups().push_back(std::make_unique<CPaneGroup>(m_pMain, target));
  }
  if (m_pGroup && m_pGroup != target->m_pGroup) {
    m_pGroup->ShowMember(this, false, false);
    m_pGroup->Remove(this);
  } else if (m_bDocked && !m_pGroup) {
    m_pMain->GetAuiManager().DetachPane(m_pPanel);
    m_bDocked = false;
  }
  target->m_pGroup->Add(this, bActivate);
  m_pMain->UpdateLayoutNow();
  MakeShownPaneContents();
  return target;
}

IPaneWindow* CAuiPaneWindow::GetLastTabInGroup() { return m_pGroup ? m_pGroup->Last() : nullptr; }

void ForgetPaneGroups() { Groups().clear(); }

namespace {
struct T_PANE_MAKERS {
  PaneContentMaker fn;
  PaneContentMaker fnAtCreation;
};

std::map<UINT, T_PANE_MAKERS>& ContentMakers() {
  static std::map<UINT, T_PANE_MAKERS> m;
  return m;
}
}  // namespace

void RegisterPaneContentMaker(UINT nID, PaneContentMaker fn, PaneContentMaker fnAtCreation) {
  ContentMakers()[nID] = {std::move(fn), std::move(fnAtCreation)};
}

void CAuiPaneWindow::EnsureContent() {
  if (m_bContentMade) return;
  // Nothing is made for a main window that is going.
  CMainFrameWnd* main = CMainFrameWnd::Get();
  if (main != m_pMain || main->IsClosing() || main->IsBeingDeleted()) return;
  m_bContentMade = true;
  if (auto it = ContentMakers().find(m_nID); it != ContentMakers().end() && it->second.fn) it->second.fn(m_pBar, this);
  if (Decorator()) Decorator()(m_pPanel);
  m_pPanel->Layout();
  if (m_pBar) m_pBar->OnContentMade();
}

void MakeShownPaneContents() {
  // While the main window's layout is held, the panes on screen are not known yet: their
  // contents are made when the hold ends.
  if (CMainFrameWnd* pMain = CMainFrameWnd::Get(); pMain && pMain->IsLayoutHeld()) {
    pMain->NoteLayoutPending();
    return;
  }
  // A content made may show another pane: its call comes back here and the panes are walked again.
  static bool s_bBusy = false;
  static bool s_bAgain = false;
  if (s_bBusy) {
    s_bAgain = true;
    return;
  }
  s_bBusy = true;
  do {
    s_bAgain = false;
    for (size_t i = 0; i < LivePanes().size(); ++i) {
      CAuiPaneWindow* p = LivePanes()[i];
      if (!p->m_bContentMade && p->IsOnScreenInLayout()) p->EnsureContent();
    }
  } while (s_bAgain);
  s_bBusy = false;
}

void InstallPaneWindowFactory() {
  MDockingControlBar::SetPaneWindowFactory([](MDockingControlBar* pBar, const T_PANE_CREATE& c) -> IPaneWindow* {
    CMainFrameWnd* main = CMainFrameWnd::Get();
    if (!main) return nullptr;
    auto* pane = new CAuiPaneWindow(main, pBar, c);
    auto it = ContentMakers().find(c.nID);
    if (it != ContentMakers().end() && it->second.fnAtCreation) it->second.fnAtCreation(pBar, pane);
    if (Decorator()) Decorator()(pane->GetPanel());
    // A pane with nothing to wait for is finished at once.
    if (it == ContentMakers().end() || !it->second.fn) pane->EnsureContent();
    return pane;
  });
}
