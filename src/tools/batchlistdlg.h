// What the two batch dialogs share, apart from their windows: the list of model files with Add,
// Delete and Clear, the file label and the status line, Stop, the close guard and the fitting of
// a path into the file label. The windows (src/tools/ui) draw what these hold and hand their
// clicks here.
#pragma once

#include <string>
#include <vector>

#include "batchrunbase.h"

// Widths of texts as the file label shows them, in pixels.
class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  virtual int GetTextWidth(const std::string& text) = 0;
  // The width the file label has for its text.
  virtual int GetLabelWidth() = 0;
};

// What a batch dialog needs of its window.
class IBatchDlgWindow : public ITextMeasurer, public IBatchTimer {
 public:
  // The texts, the rows or the enabled controls changed.
  virtual void Refresh() = 0;
  // Ends the modal dialog with the code (IDOK, IDCANCEL).
  virtual void EndDialog(int nCode) = 0;
};

class CBatchListDlg : public IBatchRunView {
 public:
  // Controls of the dialogs.
  static constexpr unsigned IDC_LIST = 7109;
  static constexpr unsigned IDC_ADD = 7110;
  static constexpr unsigned IDC_DELETE = 7111;
  static constexpr unsigned IDC_CLEAR = 7070;
  static constexpr unsigned IDC_RUN = 7069;
  static constexpr unsigned IDC_STOP = 7117;
  static constexpr unsigned IDC_STATUS = 7115;
  static constexpr unsigned IDC_FILE_LABEL = 7114;
  static constexpr unsigned IDC_CLOSE = 2;
  // The controls disabled while a run is under way, in this order.
  static const std::vector<unsigned>& GetLockedControls();
  static constexpr int kNameColumnWidth = 120;
  static constexpr int kPathColumnWidth = 500;
  static constexpr const char* kDefExt = "tvlq";
  static constexpr const char* kFilter = "velor CALYRA Files(*.tvlq)|*.tvlq|All File(*.*)|*.*||";

  explicit CBatchListDlg(IBatchDlgWindow& wnd);
  ~CBatchListDlg() override = default;

  // The texts of the list's columns.
  static std::string GetNameColumnText();
  static std::string GetPathColumnText();

  // The label text of one file: the path fitted into the label's width (the full path; then the
  // part up to the first separator, "..." and ever fewer of the folders after it, with the
  // name; then the name alone, cut short and followed by "..."), its number and the count.
  static std::string FitFileLabel(const std::string& path, int nNumber, int nCount, ITextMeasurer& measurer);

  // Adds rows, in order (the window's open dialog and files dropped on the list).
  void AddPaths(const std::vector<std::string>& paths);
  // Add: the open dialog for several model files.
  void OnAdd();
  // Delete: the rows of those indices; Clear: every row.
  void OnDelete(const std::vector<int>& selected);
  void OnClear();
  // Stop: the run ends after the file under way.
  void OnStop();
  // The window is asked to close: false, with a message box, while a run is under way.
  bool CanClose();

  const std::vector<std::string>& GetPaths() const { return m_paths; }
  const std::string& GetFileLabel() const { return m_fileLabel; }
  const std::string& GetStatus() const { return m_status; }
  bool IsStopEnabled() const { return m_bStopEnabled; }
  // The locked controls are enabled (no run under way).
  bool IsLockedEnabled() const { return !Run().IsRunning(); }

  // IBatchRunView
  void SetStatus(const std::string& text) override;
  void SetFileLabel(const std::string& text) override;
  std::string FitFileLabel(const std::string& path, int nNumber, int nCount) override;
  void OnRunEnd() override;

  virtual CBatchRunBase& Run() = 0;
  const CBatchRunBase& Run() const { return const_cast<CBatchListDlg*>(this)->Run(); }

 protected:
  // The label and the status after the list changed, with the row count.
  void ShowCount(size_t nRows);
  // Starts the run through fn (true when it started): Stop is enabled while it runs.
  template <class FN>
  void StartRun(FN fn) {
    m_bStopEnabled = true;
    if (!fn() || !Run().IsRunning()) m_bStopEnabled = false;
    m_wnd.Refresh();
  }
  IBatchDocHost& Host(IBatchDocHost* pHost) { return pHost ? *pHost : m_defaultHost; }
  virtual const char* GetAbortKey() const = 0;

  IBatchDlgWindow& m_wnd;
  CBatchDocHost m_defaultHost;
  std::vector<std::string> m_paths;
  std::string m_fileLabel;
  std::string m_status;
  bool m_bStopEnabled = false;
};
