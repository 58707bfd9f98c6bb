// The result tables of nodes and members as read-only grids, with the case chosen in the window
// (a static case or a combination of the last analysis): node displacements, node reactions, the
// forces of the frame members at their stations and the forces of the walls. Values are those of
// the post controller (postctrl.h), in the current units; a combination is added up from its
// cases. Tables whose values no engine of the program computes (vibration modes, elastic links)
// have their columns and no rows, and a line that says so.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/db/recordgrid.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/storyresultgrid.h"

class CResultTableGrid : public IRecordGrid, public IGridCaseChoice {
 public:
  // The table kinds of the result tables that this grid shows.
  static constexpr int KIND_DISPLACEMENT = 2;
  static constexpr int KIND_REACTION = 3;
  static constexpr int KIND_ELASTIC_LINK = 9;
  static constexpr int KIND_VIBRATION_MODE = 10;
  static constexpr int KIND_FRAME_FORCE = 48;
  static constexpr int KIND_WALL_FORCE = 54;
  static bool IsResultTableKind(int nKind);

  CResultTableGrid(DB_CDataBase* pPost, int nKind);

  const std::vector<T_GRID_COLUMN>& GetColumns() const override { return m_cols; }
  std::string GetCell(size_t nRow, size_t nCol) const override;
  std::string SetCell(size_t nRow, size_t nCol, const std::string& text) override;
  void Reload() override;

  const std::vector<std::string>& GetCaseNames() const override { return m_caseNames; }
  size_t GetCase() const override { return m_nCase; }
  void SetCase(size_t nCase) override;
  std::string GetNote() const override { return m_strNote; }

 private:
  // A row: the node, member or wall, the station's name (empty for nodes) and six values.
  struct T_ROW {
    UINT nEntityK = 0;
    UINT nMembK = 0;  // a member's modelling member
    const char* strStation = "";
    std::array<double, 6> values{};
  };
  void AddRow(const T_ROW& row);
  void ReadNodes();
  void ReadMembers();
  void ReadWalls();

  DB_CDataBase* m_pPost;
  int m_nKind;
  CPostCtrl m_post;
  std::vector<T_GRID_COLUMN> m_cols;
  std::vector<std::pair<int, UINT>> m_cases;  // (case kind, key)
  std::vector<std::string> m_caseNames;
  size_t m_nCase = 0;
  std::vector<T_ROW> m_rows;  // row key - 1
  std::string m_strNote;
};
