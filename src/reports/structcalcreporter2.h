// The calculation report builder: the numbered contents of the report by the chapter rules, the
// pages of every entry in one ordered page list, the page ranges and numbers, and navigation by
// page and by entry. docs/reports.md describes the chapters, the page layout and the numbering.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "src/reports/structcalcreportsources.h"

class CStructCalcReporter2 : public CStructCalcReportTool {
 public:
  // Group-report lists of chapter 6000.
  enum EGroupList {
    GL_SLAB, GL_BEAM_STL, GL_BEAM_RC, GL_COLM_STL, GL_COLM_RC, GL_BRTR_STL, GL_BRTR_RC, GL_BOLT1, GL_BOLT2,
    GL_BOLT3, GL_BASEPLATE, GL_EMBDPLATE, GL_WALL, GL_STAIR, GL_FOUN, GL_TRUSS, GL_PURLGIRT, GL_CRANE, GL_COUNT
  };

  // Builds the contents (design-check mode 1 adds the results by member group). The sources
  // stay with the caller and outlive the builder.
  CStructCalcReporter2(int nDesignCheckMode, const T_STRUCT_CALC_REPORT_SOURCES& sources);
  ~CStructCalcReporter2() override;

  // The pages of one contents entry; FALSE when its writer failed.
  BOOL BuildContentPages(int nIndex);
  void FinishPageRanges();
  void RenamePages();
  void BuildPageNumberMap();
  void GoToNextPage();
  void GoToPrevPage();
  void GoToContent(int nID);
  // Index in the page list of the printed page number, -1 when it has none.
  int GetPageIndex(int nPageNum) const;
  int GetChapterEntryCount(int nChapterID) const;
  BOOL IsCurrentPageLandscape() const;
  // Draws the current page (points); FALSE when there is nothing to draw.
  BOOL DrawCurrentPage(ICanvas& dc);

  // The chapter rules.
  int CountContents();
  int BuildContents();
  BOOL AddDesignSummaryChapter();
  BOOL AddDesignLoadChapter();
  BOOL AddStructure2DChapter();
  BOOL AddDesignResultChapter();
  BOOL AddAnalysisResultChapter();
  BOOL AddDesignCheckChapter();

  int AddChapter(int nID, const std::string& title, int nKind, int nSibling);
  int AddSection(int nID, const std::string& title, int nParent, int nKind, int nSibling);
  int AddSubsection(int nID, const std::string& title, int nParent, int nKind, int nSibling);

  // Read by the preview and the options.
  std::vector<T_CONTENT_D>& GetContents() { return m_contents; }
  const CReportPageList& GetPages() const { return m_pages; }
  const PAGE_OPTION_D& GetPageOptionData() const { return m_pageOption; }
  // The options dialog hands its page options back here.
  void SetPageOptionData(const PAGE_OPTION_D& option) { m_pageOption = option; }
  const std::filesystem::path& GetTempFolder() const { return m_tempFolder; }
  const std::vector<UINT>& GetGroupList(EGroupList list) const { return m_groupLists[list]; }
  const std::map<int, UINT>& GetPlanKeys() const { return m_planKeys; }

  int m_nCurPageNum = 1;
  int m_nLastPageNum = 1;
  int m_bShowPageNum = 1;
  int m_bShowTotalPage = 0;

 private:
  bool Skip(const char* switchName) const;
  bool Exist(bool (CDgnResultChecker::*test)() const) const;
  void CollectGroupLists();
  std::vector<UINT> CollectGroups(int nType) const;
  void CollectGroupsByMaterial(int nType, std::vector<UINT>& rc, std::vector<UINT>& steel) const;
  std::vector<UINT> CollectSlabGroups() const;
  // The kept groups of a type: included, readable, with analysis members and a report flag.
  std::vector<UINT> KeptGroups(int nType) const;
  int CountDesignCheckEntries() const;
  BOOL MakeGroupPages(const std::string& title, const std::vector<UINT>& groups, int a, int b);
  BOOL MakeGroupPagesBySection(const std::string& title, const std::vector<UINT>& groups, int nSectKind);
  BOOL WriteEntryPages(const T_CONTENT_D& entry);
  BOOL WriteDesignCheckPages(const T_CONTENT_D& entry);
  std::string CoverPicture() const;
  int AddEntry(T_CONTENT_D entry);
  void RecordChapterCount(int nChapterID, int nFirstIndex);

  int m_nCount = 0;
  int m_nChapter = 0, m_nSection = 0, m_nSubsection = 0;
  PAGE_OPTION_D m_pageOption;
  std::vector<T_CONTENT_D> m_contents;
  std::map<int, UINT> m_planKeys;
  std::map<int, int> m_pageNumberMap;  // printed number -> page index
  std::map<int, int> m_firstPageMap;   // entry id -> index of its first page
  CReportPageList m_pages;
  T_STRUCT_CALC_REPORT_SOURCES m_src;
  int m_bPlanFigurePrepared = 0;
  T_REPORT_BUILDING_D m_building;
  std::string m_userText1, m_userText5, m_userText2, m_userText3, m_userText4;
  std::string m_userText7;
  std::map<int, int> m_chapterEntryCounts;
  T_IMDR_D m_options;
  int m_nDesignCheckMode = 0;
  bool m_bGroupListsReady = false;
  std::vector<UINT> m_groupLists[GL_COUNT];
  std::filesystem::path m_tempFolder;    // private to this builder, removed with it
  std::filesystem::path m_reportFolder;  // the program's report folder
  std::vector<T_IMAGE_INFO> m_transferSlabImages;
  std::map<UINT, std::vector<T_IMAGE_INFO>> m_matImages;
};
