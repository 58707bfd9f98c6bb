// The gathering of the structural safety confirmation report: every value of T_SAFETY_REPORT
// from the model's tables and the stored results, read through the result queries. It changes
// nothing in the model. A step that cannot find its records leaves their fields at the reset
// values and never stops the others. The workbook and the Word document gather through the same
// object.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/results/resultstory.h"
#include "platform/db/results/storyresult.h"
#include "src/reports/safetyreport.h"

class DB_CDataBase;
struct T_LDCT_D;

class CStructSafetyReportData {
 public:
  // Today's date for a report whose date of writing cannot be read.
  struct T_DATE {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
  };
  using TodayFunc = std::function<T_DATE()>;

  // The modelling and the result database; the length factor (current length unit to mm) and the
  // force factor (current force unit to kN) are taken here, once.
  CStructSafetyReportData(const DB_CDataBase* pDB, const DB_CDataBase* pPost);

  // Resets data and fills it step by step; TRUE.
  BOOL GatherReportData(T_SAFETY_REPORT& data);

  void GatherGeneralInfo(T_SAFETY_REPORT& data) const;
  void GatherPileInfo(T_SAFETY_REPORT_PILE& pile) const;
  void GatherModes(T_SAFETY_REPORT_MODE& mode) const;
  BOOL GatherSeismic(T_SAFETY_REPORT_SEIS& seis) const;
  BOOL GatherWind(T_SAFETY_REPORT_WIND& wind) const;
  void GatherDesigner(T_SAFETY_REPORT_USER& user) const;

  double GetZoneFactor() const;
  static int GetSeismicDesignCategory(int nUseGroup, double dSds, double dSd1);
  std::string GetStoryLoadText() const;

  BOOL CollectStoryDrifts(std::vector<T_PDFT_D>& rowsX, std::vector<T_PDFT_D>& rowsY) const;
  void CollectEigenCaseDrifts(std::vector<T_PDFT_D>& rowsX, std::vector<T_PDFT_D>& rowsY) const;
  void CollectStaticCaseDrifts(std::vector<T_PDFT_D>& rowsX, std::vector<T_PDFT_D>& rowsY) const;
  void FillDriftCheck(T_SAFETY_REPORT_SEIS_DIR& block, const std::vector<T_PDFT_D>& rows, double dAllowRatio) const;
  // Whether capacity-check rows show a discontinuity: the first row whose check result
  // (values[0]) is 2, skipping underground stories and the keys 1, 200000 and 250000.
  static bool IsSysDiscontinuity(const StoryRows& rows, const std::set<UINT>& underground);
  // The line breaks of the system names in the printed forms (X: i 0, Y: i 1).
  static std::string BreakSystemName(const std::string& strSystem, int nDir);
  // The date of writing: "Y. M. D" or "Y-M-D" (ISO), read without the user's locale; false for
  // any other text or a date that does not exist.
  static bool ParseDate(const std::string& text, T_DATE& date);

  // Replaces today's date (tests).
  void SetTodayFunc(TodayFunc fn) { m_today = std::move(fn); }
  double GetLengthFactor() const { return m_dLengthFactor; }

 private:
  T_LDCT_D GetLoadControl() const;
  // The static cases whose load type is sType, in key order.
  std::vector<UINT> GetStaticCases(const std::string& sType) const;
  void GatherTransferFlags(T_SAFETY_REPORT& data) const;

  const DB_CDataBase* m_pDB;
  const DB_CDataBase* m_pPost;
  double m_dLengthFactor = 1.0;
  double m_dForceFactor = 1.0;
  TodayFunc m_today;
};
