// The story result tables as read-only grids: drifts, drift angles, displacements, shear ratios
// and loads of a static case chosen in the window, and the weights and masses of the stories.
// Values are those of the story calculators (storyresult.h), in the model's units, lowest story
// first. Tables whose values no engine of the program computes (modes, spectra, time history,
// eccentricity, axial sums, overturning moments, irregularity checks, drift factors) have their
// columns and no rows, and a line that says so.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/db/recordgrid.h"

// A grid whose rows depend on a case chosen in its window, with a line above the rows.
class IGridCaseChoice {
 public:
  virtual ~IGridCaseChoice() = default;
  // The names of the cases to choose from; empty for a table without cases.
  virtual const std::vector<std::string>& GetCaseNames() const = 0;
  virtual size_t GetCase() const = 0;
  // Chooses the case and reads its rows.
  virtual void SetCase(size_t nCase) = 0;
  // The line above the rows: why there are none, or empty.
  virtual std::string GetNote() const = 0;
};

class CStoryResultGrid : public IRecordGrid, public IGridCaseChoice {
 public:
  // True for a table kind of the result tables that this grid shows.
  static bool IsStoryTableKind(int nKind);

  // The story table of a result-table kind over the result database.
  CStoryResultGrid(const DB_CDataBase* pPost, int nKind);

  const std::vector<T_GRID_COLUMN>& GetColumns() const override { return m_cols; }
  std::string GetCell(size_t nRow, size_t nCol) const override;
  std::string SetCell(size_t nRow, size_t nCol, const std::string& text) override;
  void Reload() override;

  const std::vector<std::string>& GetCaseNames() const override { return m_caseNames; }
  size_t GetCase() const override { return m_nCase; }
  void SetCase(size_t nCase) override;
  std::string GetNote() const override { return m_strNote; }

 private:
  void AddRow(const std::string& strStory, const std::vector<std::string>& cells);
  std::string StoryName(UINT nStorK) const;

  const DB_CDataBase* m_pPost;
  int m_nKind;
  std::vector<T_GRID_COLUMN> m_cols;
  std::vector<UINT> m_caseKeys;
  std::vector<std::string> m_caseNames;
  size_t m_nCase = 0;
  std::map<UINT, std::vector<std::string>> m_rows;  // by row key (1, 2, ...)
  std::string m_strNote;
};
