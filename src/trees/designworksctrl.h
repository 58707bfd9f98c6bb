// The design report tree: the fourteen design report texts under one root. Choosing a report
// checks that the data it needs exist (a message box when they do not) and opens or closes the
// story selection under the tree. Every update broadcast rebuilds it; its bar is shown in result
// mode and hidden in modelling mode.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/updatebus.h"
#include "src/worktree/worksctrlbase.h"

class CDBDoc;

// Node-type codes of the design tree.
namespace DesignCode {
inline constexpr UINT ROOT = 0;
inline constexpr UINT REPORT_FIRST = 1010;
inline constexpr UINT REPORT = 1012;
}  // namespace DesignCode

// What the report checks read of the model; the document answers by default, tests fake it.
class IDesignReportData {
 public:
  virtual ~IDesignReportData() = default;
  // Design results exist.
  virtual bool IsDesignResultEnable() const = 0;
  // At least one wall takes edge members.
  virtual bool HasWallsForEdgeMembers() const = 0;
  // Pattern loads are set.
  virtual bool HasPatternLoad() const = 0;
  // Design load combinations exist.
  virtual bool HasDesignLoadCombinations() const = 0;
};

class CDesignWorksCtrl : public CWorksCtrlBase, public CDBUpdateConnector {
 public:
  static constexpr int kReportCount = 14;
  static constexpr int IMG_ROOT = 0, IMG_REPORT = 1;
  // The report keys in tree order.
  static constexpr std::array<const char*, kReportCount> kReportKeys = {
      "IDS_REPORT_TXT_FILE_BMASS", "IDS_REPORT_TXT_FILE_BZQ",   "IDS_REPORT_TXT_FILE_BDISP",
      "IDS_REPORT_TXT_FILE_BFS",   "IDS_REPORT_TXT_FILE_BV",    "IDS_REPORT_TXT_FILE_BV02Q",
      "IDS_REPORT_TXT_FILE_SATK",  "IDS_REPORT_TXT_FILE_BGCPJ", "IDS_REPORT_TXT_FILE_BDCNL",
      "IDS_REPORT_TXT_FILE_BNL",   "IDS_REPORT_TXT_FILE_BPL",   "IDS_REPORT_TXT_FILE_BDF",
      "IDS_REPORT_TXT_FILE_BPJ",   "IDS_REPORT_TXT_FILE_SATBMB"};

  CDesignWorksCtrl();
  ~CDesignWorksCtrl() override;

  CDBDoc* GetDocument() const;
  // The data the checks read; null: the attached document's.
  void SetReportData(const IDesignReportData* pData) { m_pData = pData; }
  void SetShowBarHandler(std::function<void(BOOL bShow)> fn) { m_fnShowBar = std::move(fn); }

  void InitColorsAndImages();
  void ApplyColors();
  void OnCreate();
  void ShowAndRebuild() override;
  void Rebuild(bool bExpand);
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

  // The report of an item text: its checks, message boxes and the story dialog opened (TRUE)
  // or closed.
  void HandleReport(const std::string& text);
  // The report of the selection for a node code (bOpen: handled).
  void OpenReport(UINT nCode, bool bOpen);
  BOOL OnDblclk();
  // Enter and Space open the selected report; TRUE when the key goes on to the tree.
  BOOL OnKeyDown(UINT nKey);
  // The tree has no context menu.
  void OnContextMenu(int /*nX*/, int /*nY*/) {}

 private:
  const IDesignReportData& Data() const;
  void ShowBar(BOOL bShow) {
    if (m_fnShowBar) m_fnShowBar(bShow);
  }
  void OpenFirstSelectedLeaf();

  std::array<std::string, kReportCount> m_names;
  HTREEITEM m_hRoot = 0;
  const IDesignReportData* m_pData = nullptr;
  std::function<void(BOOL)> m_fnShowBar;
};
