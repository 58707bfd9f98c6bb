// The export dialog of the batch figure print (template 716, "Export to DWG"): the user picks
// the folder and the drawing file type, and Export hands both to the figure generator, which
// then writes the drawing files of the selected figures there. The window (src/print/ui) draws
// the folder edit, "...", the type combo and "Export", and calls these operations.
//
// Drawing files are written as DXF; no DWG writer is available, so the DWG row answers that it
// cannot be written and the dialog stays open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

// What takes the folder and the extension of the drawing files (the figure generator).
class IDWGFileTarget {
 public:
  virtual ~IDWGFileTarget() = default;
  virtual void SetDWGFilePath(const std::string& folder) = 0;
  virtual void SetDWGFileExt(const std::string& ext) = 0;
};

class CBatchPrintExport2DWG {
 public:
  static constexpr const char* kClassName = "CBatchPrintExport2DWG";
  static constexpr UINT IDD = 716;
  static constexpr int IDC_EDIT_PATH = 1514;
  static constexpr int IDC_BTN_BROWSE = 1515;
  static constexpr int IDC_COMBO_FILETYPE = 1236;
  static constexpr int IDC_BTN_EXPORT = 1516;
  // The folder browser's flags: file-system folders only, an edit box, the new style.
  static constexpr UINT BIF_FLAGS = 0x51;
  // The rows of the type combo.
  static constexpr int ROW_DWG = 0;
  static constexpr int ROW_DXF = 1;

  explicit CBatchPrintExport2DWG(void* pParent = nullptr);

  // Set by the caller before the dialog runs.
  IDWGFileTarget* m_pFigure = nullptr;
  // The folder edit (1514) and the selected row of the combo (1236, -1 none).
  std::string m_strFolder;
  int m_nFileType = -1;

  static std::vector<std::string> GetFileTypes();
  // The folder of a model file, with a trailing separator; empty for a model never saved.
  static std::string ModelFolder(const std::string& modelPath);

  // The combo gets its rows with DXF selected; the folder becomes the model file's folder.
  void OnInitDialog(const std::string& modelPath);
  // "...": the folder browser, starting at the folder text; a chosen folder replaces it.
  void OnBrowse();
  // "Export": true when the folder and the extension were handed over and the dialog closes
  // with OK; false, with its message shown, when it stays open.
  bool OnExport();
  // The folder accepted by the last successful Export, with a trailing separator.
  const std::string& GetAcceptedFolder() const { return m_strAccepted; }

  // Runs the window registered with SetWindowRunner (it calls OnInitDialog), else a modal
  // request of the class name; IDOK after a successful Export.
  int DoModal(const std::string& modelPath);
  using WindowRunner = std::function<int(CBatchPrintExport2DWG&, const std::string& modelPath)>;
  static WindowRunner SetWindowRunner(WindowRunner fn);

 private:
  std::string m_strAccepted;
};
