// The building information the workflow's project and review dialogs show: structural system,
// material, use and location (combo entries named by message keys) and the story counts, read
// from a model file without opening it; and the structural system and material written into the
// open model's control record.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/classmctl.h"
#include "platform/db/classstor.h"

class CTavrinBuildingInfo {
 public:
  // The combos, in the order the dialogs check them.
  static constexpr int COMBO_STRUCT = 0;
  static constexpr int COMBO_MATERIAL = 1;
  static constexpr int COMBO_USE = 2;
  static constexpr int COMBO_LOCATION = 3;
  static constexpr int COMBO_COUNT = 4;
  static constexpr UINT kComboIds[COMBO_COUNT] = {1291, 1292, 1293, 1294};
  // The count edits: stories above ground, below ground, modules.
  static constexpr int COUNT_ABOVE = 0;
  static constexpr int COUNT_BELOW = 1;
  static constexpr int COUNT_MODULES = 2;
  static constexpr UINT kCountIds[3] = {1318, 1319, 1320};
  static constexpr const char* kCountLabels[3] = {"지상층", "지하층", "모듈수"};
  static constexpr const char* kComboLabels[COMBO_COUNT] = {"구조형식 :", "구조재료 :", "건물용도 :", "건물위치 :"};
  // The step that writes the control record.
  static constexpr const char* kStoreStepName = "모델 정보 수정";

  // The message keys of a combo's entries, in order.
  static const std::vector<std::string>& GetComboKeys(int nCombo);

  CTavrinBuildingInfo();

  // Every combo on entry 0, every count edit "0".
  void Reset();
  // Reads the model control and story records of a model file: the first control record's
  // structural system and material (kept as they were when the file holds none), the stories
  // above ground; none below, one module, use and location on entry 0. Then selects the combos:
  // an index outside a combo's entries leaves it without selection.
  void ReadFromFile(const std::string& path);

  // The most stories one module holds, the model's base story (its lowest key) not counted.
  static int CalcMaxStoryCount(const std::vector<UINT>& keys, const std::vector<T_STOR_D>& recs);

  // The selected entry of a combo, -1 for none.
  int GetComboSel(int nCombo) const { return m_nSel[nCombo]; }
  void SetComboSel(int nCombo, int nSel);
  // The first combo without selection in checking order, -1 when all have one.
  int FindComboWithoutSelection() const;
  const std::string& GetCountText(int nCount) const { return m_strCount[nCount]; }

  // Writes the selected structural system and material into the control record (key 1) of the
  // current model in one named step; the record starts from its defaults when the model has
  // none. A write that fails is rolled back and reported; FALSE then, or without a model.
  BOOL StoreInModel() const;

  T_MCTL_D m_mctl;  // what the file's control record gave
  int m_nUse = -1, m_nLocation = -1;
  int m_nAbove = 0, m_nBelow = 0, m_nModules = 0;

 private:
  int m_nSel[COMBO_COUNT] = {0, 0, 0, 0};
  std::string m_strCount[3];
};
