// The general writer of the calculation report over a model: the design summary, the design loads,
// the analysis result tables and the transfer-slab pictures, read from the modelling database and
// the result database and laid out as tables on the shared page list. A writer whose results are
// absent writes its title and one line saying so, and succeeds. docs/reports.md lists what each
// writer prints.
#pragma once

#include <string>
#include <vector>

#include "platform/db/database.h"
#include "src/reports/reporttable.h"
#include "src/reports/structcalcreportsources.h"

class CStructCalcReportGeneralDB : public CStructCalcReport_General {
 public:
  // The modelling database and the result database; both outlive this writer.
  CStructCalcReportGeneralDB(const DB_CDataBase& db, DB_CDataBase& post) : m_db(db), m_post(post) {}

  void SetReportImagePath(const std::string& tempFolder, const std::string& reportFolder) override;
  BOOL Write_DesignSumBuilding() override;
  BOOL Write_DgnLoad_Floor() override;
  BOOL Write_DgnLoad_Wind() override;
  BOOL Write_DgnLoad_Seis() override;
  BOOL Write_DgnLoad_Snow(const std::string& title) override;
  BOOL Write_DgnLoad_Ground(const std::string& title) override;
  BOOL Write_DgnLoad_Combination(const std::string& title, int nReserved) override;
  BOOL Write_Anal_WindLoad() override;
  BOOL Write_Anal_SeisLoad() override;
  BOOL Write_Anal_Reaction() override;
  BOOL Write_Anal_ModeShape() override;
  BOOL Write_Anal_StoryShear() override;
  BOOL Write_Anal_StoryDrift() override;
  BOOL Write_Anal_StoryDisp() override;
  BOOL Write_Anal_StoryEccen() override;
  BOOL Write_Anal_TorsionCoeef() override;
  BOOL Write_Anal_StoryOTM() override;
  BOOL Write_Anal_StoryStable() override;
  BOOL Write_Anal_IC_Torsion() override;
  BOOL Write_Anal_IC_Stiff() override;
  BOOL Write_Anal_IC_Mass() override;
  BOOL Write_Anal_IC_Strnth() override;
  BOOL Write_DgnForc_TransSlab(const std::vector<T_IMAGE_INFO>& images) override;

  // The engine of the latest finished run that wrote one of the families: "<engine> <version>",
  // for results loaded from a fixture "<engine> (fixture)"; empty when no such run exists.
  static std::string EngineText(const DB_CDataBase& post, UINT nFamilies);
  // Unit texts of the current units: "mm", "kN".
  static std::string LengthUnit();
  static std::string ForceUnit();

 private:
  // A story table of the wind and seismic cases: one table per case with rows, the stories from
  // the top down; the title and the not-present line when no case has rows.
  template <class T_ROW>
  BOOL WriteStoryCaseTables(const char* titleKey, int (*read)(const DB_CDataBase&, int, UINT, std::vector<T_ROW>&),
                            const std::vector<std::string>& header,
                            std::vector<std::string> (*cells)(const T_ROW&));
  // The story loads of the static cases given, one table per case.
  BOOL WriteStoryLoads(const char* titleKey, const std::vector<UINT>& cases);
  // The title and the not-present line: for results no engine writes.
  BOOL WriteAbsent(const char* titleKey);
  void WriteTable(const CReportTable& table);
  void WriteEngine(UINT nFamilies);
  void WriteNotPresent();
  std::string StoryName(UINT nStorK) const;
  // The story's level: the analysis model's, else the model's.
  double StoryLevel(UINT nStorK) const;
  std::string CaseName(int nKind, UINT nCaseK) const;

  const DB_CDataBase& m_db;
  DB_CDataBase& m_post;
};
