/*
 * Fills the docked detail panes with a tab list, a note line and a grid, which ShowTab rebuilds
 * from the current document. CDockTables finds the host of a table by its dock ID, and that host
 * changes: first a light waiting object, then the real panel, whose constructor puts itself in its
 * place. Showing the table or switching its tab through the waiting object builds the panel and
 * passes the call on, while a refresh is only noted until the panel exists. Hosts are registered
 * as raw pointers, so the entry has to be cleared when its host goes.
 */
#include "src/app/ui/docktablewnd.h"

#include <wx/sizer.h>

#include <map>
#include <memory>

#include "platform/base/msgdll.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/ui/panewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ui/gridtablewnd.h"
#include "src/frame/dockbars.h"

CDockTablePanel::CDockTablePanel(wxWindow* pParent, CDockView_PreTable* pBar, UINT nDockID)
    : wxPanel(pParent, wxID_ANY), m_pBar(pBar), m_nDockID(nDockID) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_pTabs = new wxChoice(this, wxID_ANY);
  m_pNote = new wxStaticText(this, wxID_ANY, ToWx(CMsgDll::pfuncLoadStr("IDS_DOCKTABLE_NOT_AVAILABLE")));
  m_pNote->Hide();
  m_pGrid = new CGridTablePanel(this);
  sizer->Add(m_pTabs, 0, wxALL, 2);
  sizer->Add(m_pNote, 0, wxALL, 4);
  sizer->Add(m_pGrid, 1, wxEXPAND);
  SetSizer(sizer);
  // The index chosen finds its tab because ShowTab fills m_tabs and the list of names in the same
  // order.
  m_pTabs->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    const int n = m_pTabs->GetSelection();
    if (n >= 0 && static_cast<size_t>(n) < m_tabs.size()) SwitchTab(m_tabs[static_cast<size_t>(n)].nTab);
  });
  CDockTables::SetHost(m_nDockID, this);
}

// A different host may have been registered under this ID meanwhile; that one stays.
CDockTablePanel::~CDockTablePanel() {
  if (CDockTables::GetHost(m_nDockID) == this) CDockTables::SetHost(m_nDockID, nullptr);
}

// This also overrides wxWindow's virtual of the same name, so wxWidgets gets the bar's visibility
// when it asks the panel.
bool CDockTablePanel::IsShown() const { return m_pBar && m_pBar->IsVisible(); }

bool CDockTablePanel::ShowTable() {
  if (!m_pBar || !m_pBar->DockAndShowImpl()) return false;
  ShowTab();
  return true;
}

void CDockTablePanel::HideTable() {
  if (m_pBar) m_pBar->ShowControlBar(false, false, false);
}

void CDockTablePanel::SwitchTab(int nTab) {
  m_nTab = nTab;
  ShowTab();
}

// Hides wxWindow::Refresh for callers holding this type: the call rebuilds tabs and grid instead
// of just repainting.
void CDockTablePanel::Refresh() { ShowTab(); }

// The tabs are asked for by mode, so the remembered one may be absent; the first tab then replaces
// it. With tabs numbered 4 and 7, an m_nTab of 7 selects index 1, while 9 selects index 0 and
// m_nTab becomes 4. Without a document the pre-mode tabs are listed and the grid is empty.
void CDockTablePanel::ShowTab() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  const bool bPre = !pDoc || pDoc->IsPreMode();
  m_tabs = CDockTables::GetTabs(m_nDockID, bPre);
  wxArrayString names;
  int nSel = 0;
  for (size_t i = 0; i < m_tabs.size(); ++i) {
    names.Add(ToWx(CMsgDll::pfuncLoadStr(m_tabs[i].strNameKey)));
    if (m_tabs[i].nTab == m_nTab) nSel = static_cast<int>(i);
  }
  if (names != m_pTabs->GetStrings()) m_pTabs->Set(names);
  if (!m_tabs.empty()) {
    m_pTabs->SetSelection(nSel);
    m_nTab = m_tabs[static_cast<size_t>(nSel)].nTab;
  }
  std::unique_ptr<IRecordGrid> pGrid =
      pDoc ? CDockTables::MakeGrid(pDoc->GetMDBCtrl()->GetDB(), m_nDockID, bPre, m_nTab) : nullptr;
  // Has to come before the move below, which leaves pGrid null and would make the note show for
  // every tab.
  m_pNote->Show(!pGrid);
  m_pGrid->SetGrid(pDoc, std::move(pGrid));
  Layout();
}

namespace {

// The table's host until its panel is made (when its pane is first shown, or first asked to
// show or to switch its tab): it answers and hides as the panel does, makes the panel for the
// rest, and remembers a refresh asked for meanwhile. The panel then takes its place.
class CWaitingDockTableHost : public IDockTableHost {
 public:
  CWaitingDockTableHost(CDockView_PreTable* pBar, CAuiPaneWindow* pPane, UINT nDockID)
      : m_pBar(pBar), m_pPane(pPane), m_nDockID(nDockID) {}

  bool IsShown() const override { return m_pBar && m_pBar->IsVisible(); }
  bool ShowTable() override {
    IDockTableHost* p = Panel();
    return p && p->ShowTable();
  }
  void HideTable() override {
    if (m_pBar) m_pBar->ShowControlBar(false, false, false);
  }
  void SwitchTab(int nTab) override {
    if (IDockTableHost* p = Panel()) p->SwitchTab(nTab);
  }
  void Refresh() override { m_bRefreshAsked = true; }
  bool IsRefreshAsked() const { return m_bRefreshAsked; }

 private:
  // The panel's constructor replaces this object as host, so a changed host means the panel is
  // there. If the host is still this object, null is returned, since passing the call on would
  // recurse without end.
  IDockTableHost* Panel() {
    m_pPane->EnsureContent();
    IDockTableHost* p = CDockTables::GetHost(m_nDockID);
    return p != this ? p : nullptr;
  }

  CDockView_PreTable* m_pBar;
  CAuiPaneWindow* m_pPane;
  UINT m_nDockID;
  bool m_bRefreshAsked = false;
};

std::map<UINT, std::unique_ptr<CWaitingDockTableHost>>& WaitingHosts() {
  static std::map<UINT, std::unique_ptr<CWaitingDockTableHost>> m;
  return m;
}

}  // namespace

void RegisterDockTableWindows() {
  for (UINT nID : {CDockTables::ID_POINT_DETAIL, CDockTables::ID_MEMBER_DETAIL, CDockTables::ID_CHECK_MODE})
    RegisterPaneContentMaker(
        nID,
        [nID](MDockingControlBar* pBar, CAuiPaneWindow* pPane) {
          if (!pPane) return;
          wxPanel* host = pPane->GetPanel();
          if (!host->GetSizer()) host->SetSizer(new wxBoxSizer(wxVERTICAL));
          // A bar of another type becomes null here, which the panel's methods check for.
          auto* panel = new CDockTablePanel(host, dynamic_cast<CDockView_PreTable*>(pBar), nID);
          host->GetSizer()->Add(panel, 1, wxEXPAND);
          host->Layout();
          // What a table made at start would show after the refreshes asked since.
          auto it = WaitingHosts().find(nID);
          if (it != WaitingHosts().end() && it->second->IsRefreshAsked()) panel->Refresh();
        },
        [nID](MDockingControlBar* pBar, CAuiPaneWindow* pPane) {
          if (!pPane) return;
          auto waiting = std::make_unique<CWaitingDockTableHost>(dynamic_cast<CDockView_PreTable*>(pBar), pPane, nID);
          CWaitingDockTableHost* p = waiting.get();
          // The new host is registered before the map assignment below, which destroys an earlier
          // waiting host of the same ID.
          CDockTables::SetHost(nID, p);
          WaitingHosts()[nID] = std::move(waiting);
          // The host goes with the pane's window, as the panel would.
          wxPanel* host = pPane->GetPanel();
          host->Bind(wxEVT_DESTROY, [nID, p, host](wxWindowDestroyEvent& evt) {
            evt.Skip();
            // Destroy events of child windows travel up to this handler too; only the pane's own
            // panel counts.
            if (evt.GetEventObject() != host) return;
            if (CDockTables::GetHost(nID) == p) CDockTables::SetHost(nID, nullptr);
            auto it = WaitingHosts().find(nID);
            if (it != WaitingHosts().end() && it->second.get() == p) WaitingHosts().erase(it);
          });
        });
}
