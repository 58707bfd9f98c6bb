/*
 * Builds the dialog around a logic object and keeps the two in step. Clicks, dropped files and
 * timer ticks go to the logic, which answers through IBatchDlgWindow by asking for a redraw, a
 * text width, a timer or the end of the dialog. The option boxes travel both ways: TakeOptions
 * reads them before a run and Refresh writes them back. The logic is made before the controls and
 * deleted before the window's own parts go, since it holds a reference to the window. The
 * registered handlers make a window for one request and turn its modal result into IDOK or
 * IDCANCEL.
 */
#include "batchdlgwnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dnd.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <chrono>

#include "platform/base/modal.h"
#include "src/tools/autoverifierhost.h"
#include "platform/ui/wxbridge.h"

namespace {

// Set at the end of the constructor, so it names the window made last; a plain pointer without
// ownership.
CBatchDlgWnd* g_pShown = nullptr;
// Not owned: whoever sets it must keep the host alive for as long as windows made with it are
// open.
IBatchDocHost* g_pTestHost = nullptr;

// Both timers send wxEVT_TIMER to this window; the id is what tells a run tick from the automatic
// start, so it must differ from kAutoRunTimer.
constexpr int kRunTimerId = 1;

// Model files dropped on the list are added to it.
class CModelDropTarget : public wxFileDropTarget {
 public:
  explicit CModelDropTarget(CBatchListDlg& dlg) : m_dlg(dlg) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
    std::vector<std::string> paths;
    for (const wxString& f : files) {
      const std::string p = FromWx(f);
      // Needs at least one character before the extension: "a.tvlq" has 6 and passes, a bare
      // ".tvlq" has 5 and does not. The comparison is case-sensitive.
      if (p.size() > 5 && p.compare(p.size() - 5, 5, ".tvlq") == 0) paths.push_back(p);
    }
    m_dlg.AddPaths(paths);
    // FALSE tells the toolkit that nothing of the drop was taken; a mixed drop counts as taken
    // when one model file was in it.
    return !paths.empty();
  }

 private:
  CBatchListDlg& m_dlg;
};

// The part after the last slash: "/jobs/a.tvlq" gives "a.tvlq", and a path without a slash comes
// back whole.
std::string Name(const std::string& path) {
  const size_t at = path.find_last_of('/');
  return at == std::string::npos ? path : path.substr(at + 1);
}

}  // namespace

CBatchDlgWnd::CBatchDlgWnd(wxWindow* parent, bool bOutput, IBatchDocHost* pHost, const ModalRequest* pAuto)
    : wxDialog(parent, bOutput ? CBatchOutputDlg::IDD : CBatchAnalDlg::IDD,
               bOutput ? CBatchOutputDlg::kCaption : CBatchAnalDlg::kCaption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_runTimer(this, kRunTimerId),
      m_autoTimer(this, CBatchOutputDlg::kAutoRunTimer) {
  // A host passed in wins over the one set for tests; with neither, the logic receives null.
  if (!pHost) pHost = g_pTestHost;
  if (bOutput) {
    auto p = std::make_unique<CBatchOutputDlg>(*this, pHost);
    // The typed pointer is taken before the move, as m_pOwned knows just the base class. It stays
    // null for the batch analysis, and the other methods test it to learn which dialog this is.
    m_pOutput = p.get();
    m_pOwned = std::move(p);
  } else {
    m_pOwned = std::make_unique<CBatchAnalDlg>(*this, pHost);
  }
  m_pDlg = m_pOwned.get();
  SetFont(calyra::ui::GetProgramFont());

  auto* all = new wxBoxSizer(wxVERTICAL);
  // The column titles are texts of their own above a list without header: the toolkit's header
  // painter does not outlive a restart of the toolkit in one process (the UI tests).
  auto* titles = new wxBoxSizer(wxHORIZONTAL);
  titles->Add(new wxStaticText(this, wxID_ANY, ToWx(CBatchListDlg::GetNameColumnText()), wxDefaultPosition,
                               wxSize(CBatchListDlg::kNameColumnWidth, -1)));
  titles->Add(new wxStaticText(this, wxID_ANY, ToWx(CBatchListDlg::GetPathColumnText())));
  all->Add(titles, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  m_pList = new wxListCtrl(this, CBatchListDlg::IDC_LIST, wxDefaultPosition, wxSize(640, 220),
                           wxLC_REPORT | wxLC_NO_HEADER);
  m_pList->InsertColumn(0, ToWx(CBatchListDlg::GetNameColumnText()), wxLIST_FORMAT_LEFT, CBatchListDlg::kNameColumnWidth);
  m_pList->InsertColumn(1, ToWx(CBatchListDlg::GetPathColumnText()), wxLIST_FORMAT_LEFT, CBatchListDlg::kPathColumnWidth);
  // The list control takes ownership of the drop target, which itself holds a mere reference to
  // the logic.
  m_pList->SetDropTarget(new CModelDropTarget(*m_pDlg));
  all->Add(m_pList, 1, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 8);

  auto* listButtons = new wxBoxSizer(wxHORIZONTAL);
  auto* pAdd = new wxButton(this, CBatchListDlg::IDC_ADD, "&Add...");
  auto* pDelete = new wxButton(this, CBatchListDlg::IDC_DELETE, "&Delete");
  auto* pClear = new wxButton(this, CBatchListDlg::IDC_CLEAR, "&Clear");
  for (wxButton* b : {pAdd, pDelete, pClear}) listButtons->Add(b, 0, wxRIGHT, 4);
  all->Add(listButtons, 0, wxLEFT | wxRIGHT, 8);

  if (bOutput) {
    auto* options = new wxStaticBoxSizer(wxVERTICAL, this, "Options");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Analysis :"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_pSkip = new wxCheckBox(this, CBatchOutputDlg::IDC_SKIP, "Do not perform analysis if analysis result exists.");
    row->Add(m_pSkip, 0);
    options->Add(row, 0, wxALL, 4);
    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    row2->Add(new wxStaticText(this, wxID_ANY, "Output    :"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_pAnalysis = new wxCheckBox(this, CBatchOutputDlg::IDC_ANALYSIS, "Analysis Results");
    m_pDesign = new wxCheckBox(this, CBatchOutputDlg::IDC_DESIGN, "Design Results");
    row2->Add(m_pAnalysis, 0, wxRIGHT, 8);
    row2->Add(m_pDesign, 0);
    options->Add(row2, 0, wxALL, 4);
    auto* row3 = new wxBoxSizer(wxHORIZONTAL);
    row3->Add(new wxStaticText(this, wxID_ANY, "Target Version :"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_pVersion = new wxChoice(this, CBatchOutputDlg::IDC_VERSION);
    for (int v : GetBatchOutputVersions()) m_pVersion->Append(wxString::Format("%d", v));
    row3->Add(m_pVersion, 0);
    options->Add(row3, 0, wxALL, 4);
    all->Add(options, 0, wxALL | wxEXPAND, 8);
  } else {
    auto* pRestart = new wxCheckBox(this, CBatchAnalDlg::IDC_RESTART, CBatchAnalDlg::kRestartText);
    pRestart->SetValue(false);
    pRestart->Hide();
    all->Add(pRestart, 0, wxLEFT, 8);
  }

  auto* status = new wxStaticBoxSizer(wxVERTICAL, this, "Status");
  // Without automatic resizing the label keeps the width the layout gives it, so GetLabelWidth
  // measures the room there is and not the text shown at the moment.
  m_pFileLabel = new wxStaticText(this, CBatchListDlg::IDC_FILE_LABEL, wxEmptyString, wxDefaultPosition, wxSize(600, -1),
                                  wxST_NO_AUTORESIZE);
  m_pStatus = new wxStaticText(this, CBatchListDlg::IDC_STATUS, wxEmptyString, wxDefaultPosition, wxSize(600, -1),
                               wxST_NO_AUTORESIZE);
  status->Add(m_pFileLabel, 0, wxALL | wxEXPAND, 4);
  status->Add(m_pStatus, 0, wxALL | wxEXPAND, 4);
  all->Add(status, 0, wxALL | wxEXPAND, 8);

  auto* runButtons = new wxBoxSizer(wxHORIZONTAL);
  auto* pRun = new wxButton(this, CBatchListDlg::IDC_RUN, "&Run");
  auto* pStop = new wxButton(this, CBatchListDlg::IDC_STOP, "&Stop");
  auto* pClose = new wxButton(this, wxID_CANCEL, "Close");
  for (wxButton* b : {pRun, pStop, pClose}) runButtons->Add(b, 0, wxLEFT, 4);
  all->Add(runButtons, 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizerAndFit(all);

  pAdd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnAdd(); });
  pDelete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    std::vector<int> selected;
    // Starting from -1 finds the first selected row, and the search yields rising indices. They
    // are gathered before OnDelete is called, so the list is not being walked while rows go. A
    // row's index is also its index in GetPaths, as Refresh inserts them in that order.
    for (long i = m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = m_pList->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
      selected.push_back(static_cast<int>(i));
    m_pDlg->OnDelete(selected);
  });
  pClear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnClear(); });
  pRun->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRun(); });
  pStop->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnStop(); });
  pClose->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TryClose(); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    // The logic may refuse an ordinary close, but a forced one (CanVeto false) ends the dialog
    // without asking it.
    if (e.CanVeto() && !m_pDlg->CanClose()) {
      e.Veto();
      return;
    }
    EndModal(wxID_CANCEL);
  });
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_pDlg->Run().OnTimer(); }, kRunTimerId);
  // The automatic start takes the same way as a click on Run, option boxes included.
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnRun(); }, CBatchOutputDlg::kAutoRunTimer);

  // The request is read here and its pointer is not kept. Auto mode has to be set before the
  // initialisation below, after which IsAutoMode decides whether the start timer runs.
  if (m_pOutput && pAuto)
    m_pOutput->SetAutoMode(CAutoVerifierHost::SplitLines(GetModalParam(*pAuto, CAutoVerifierHost::kParamFiles)),
                           CAutoVerifierHost::SplitLines(GetModalParam(*pAuto, CAutoVerifierHost::kParamWords)),
                           GetModalParam(*pAuto, CAutoVerifierHost::kParamReport));
  if (m_pOutput) {
    m_pOutput->OnInitDialog();
    if (m_pOutput->IsAutoMode()) m_autoTimer.StartOnce(CBatchOutputDlg::kAutoRunDelayMs);
  }
  // Comes after OnInitDialog so that the boxes show the values the logic then holds. TakeOptions
  // would otherwise read back the controls' initial state.
  Refresh();
  CentreOnParent();
  g_pShown = this;
}

CBatchDlgWnd::~CBatchDlgWnd() {
  // Both timers stop first, so no tick can call into the logic while it is taken down.
  m_runTimer.Stop();
  m_autoTimer.Stop();
  // The run stops its timer as it goes: before the timers do.
  m_pOwned.reset();
  m_pDlg = nullptr;
  m_pOutput = nullptr;
  // Another window made later may have replaced the entry; it is cleared just when it is still
  // this one.
  if (g_pShown == this) g_pShown = nullptr;
}

CBatchDlgWnd* CBatchDlgWnd::GetShown() { return g_pShown; }
void CBatchDlgWnd::SetHostForTest(IBatchDocHost* pHost) { g_pTestHost = pHost; }
IBatchDocHost* CBatchDlgWnd::GetHostForTest() { return g_pTestHost; }

// Hands the state of the boxes to the logic, which would otherwise run with the values it last
// held. Does nothing for the batch analysis, which has no such controls.
void CBatchDlgWnd::TakeOptions() {
  if (!m_pOutput) return;
  m_pOutput->bDesign = m_pDesign->GetValue();
  m_pOutput->bAnalysis = m_pAnalysis->GetValue();
  m_pOutput->bSkip = m_pSkip->GetValue();
  // With no version chosen this is wxNOT_FOUND (-1), which Refresh can pass back to SetSelection
  // to leave the choice empty.
  m_pOutput->nVersionIndex = m_pVersion->GetSelection();
}

// Shared by the Run button and the automatic start. The cast holds because the constructor makes a
// CBatchAnalDlg whenever m_pOutput is null.
void CBatchDlgWnd::OnRun() {
  TakeOptions();
  if (m_pOutput)
    m_pOutput->OnRun();
  else
    static_cast<CBatchAnalDlg*>(m_pDlg)->OnRun();
}

void CBatchDlgWnd::TryClose() {
  if (m_pDlg->CanClose()) EndModal(wxID_CANCEL);
}

// Measured in pixels with the file label's own font, so the result can be compared with
// GetLabelWidth.
int CBatchDlgWnd::GetTextWidth(const std::string& text) { return m_pFileLabel->GetTextExtent(ToWx(text)).GetWidth(); }

int CBatchDlgWnd::GetLabelWidth() { return m_pFileLabel->GetClientSize().GetWidth(); }

// Brings the controls to the logic's state; it may be called at any point after the constructor
// has made them.
void CBatchDlgWnd::Refresh() {
  const std::vector<std::string>& paths = m_pDlg->GetPaths();
  // Rows are rebuilt when their number changed, so a refresh that just moves the status on keeps
  // selection and scroll position. m_nShownRows starts at the largest size_t, which makes the
  // first call go through.
  if (paths.size() != m_nShownRows || static_cast<size_t>(m_pList->GetItemCount()) != paths.size()) {
    m_pList->DeleteAllItems();
    for (size_t i = 0; i < paths.size(); ++i) {
      const long row = m_pList->InsertItem(static_cast<long>(i), ToWx(Name(paths[i])));
      m_pList->SetItem(row, 1, ToWx(paths[i]));
    }
    m_nShownRows = paths.size();
  }
  m_pFileLabel->SetLabel(ToWx(m_pDlg->GetFileLabel()));
  m_pStatus->SetLabel(ToWx(m_pDlg->GetStatus()));
  const bool bIdle = m_pDlg->IsLockedEnabled();
  for (unsigned id : CBatchListDlg::GetLockedControls())
    if (wxWindow* w = FindWindow(id == CBatchListDlg::IDC_CLOSE ? wxID_CANCEL : static_cast<int>(id))) w->Enable(bIdle);
  if (wxWindow* w = FindWindow(CBatchListDlg::IDC_STOP)) w->Enable(m_pDlg->IsStopEnabled());
  if (m_pOutput) {
    m_pDesign->SetValue(m_pOutput->bDesign);
    m_pAnalysis->SetValue(m_pOutput->bAnalysis);
    m_pSkip->SetValue(m_pOutput->bSkip);
    m_pVersion->SetSelection(m_pOutput->nVersionIndex);
    for (wxWindow* w : {static_cast<wxWindow*>(m_pDesign), static_cast<wxWindow*>(m_pAnalysis),
                        static_cast<wxWindow*>(m_pSkip), static_cast<wxWindow*>(m_pVersion)})
      w->Enable(bIdle);
  }
  // Paints at once instead of waiting for the event loop, which a long step of the run may hold
  // up.
  Update();
}

// EndModal is valid just while the dialog runs modally, hence the test. Any code other than IDOK
// ends as a cancel.
void CBatchDlgWnd::EndDialog(int nCode) {
  if (IsModal()) EndModal(nCode == IDOK ? wxID_OK : wxID_CANCEL);
}

// Fires once per call, so the logic has to ask again for each further tick. A delay of 0 or less
// becomes 1 ms.
void CBatchDlgWnd::StartTimer(int nMs) { m_runTimer.StartOnce(nMs > 0 ? nMs : 1); }

void CBatchDlgWnd::StopTimer() { m_runTimer.Stop(); }

// Taken from the steady clock: good for differences between two calls, not as a time of day, and
// unaffected when the system clock is set.
long long CBatchDlgWnd::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void RegisterBatchDialogWindows() {
  RegisterModalDialog(CBatchAnalDlg::kClassName, [](const ModalRequest&) {
    // Lives on the stack until ShowModal returns; the host is left out, so a test host applies if
    // one is set.
    CBatchDlgWnd wnd(calyra::ui::GetDialogParent(), false);
    ModalResult r;
    r.code = wnd.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
    return r;
  });
  RegisterModalDialog(CBatchOutputDlg::kClassName, [](const ModalRequest& req) {
    // The automatic verifier hands its files, option words and report over unattended.
    const std::string report = GetModalParam(req, CAutoVerifierHost::kParamReport);
    // A non-empty report parameter is what selects the unattended mode; without it the request is
    // ignored and the user works the dialog.
    CBatchDlgWnd wnd(calyra::ui::GetDialogParent(), true, nullptr,
                     report.empty() ? nullptr : &req);
    ModalResult r;
    r.code = wnd.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
    return r;
  });
}
