// What the reports written as office files (workbooks, Word documents) share: the output's name
// beside the model file, the template's place beside the program, and the messages of a run
// that cannot finish.
#pragma once

#include <string>

#include "platform/base/reporteditor.h"
#include "platform/db/unitindex.h"

class CCurUnitSaver;

class COfficeReportFile {
 public:
  // The unit set in which the reports are written.
  static constexpr T_UNIT_INDEX kReportUnits{2, 0, 3, 1, 0};
  // Saves the current unit set in the saver and makes the report's current.
  static void SetReportUnits(CCurUnitSaver& saver);

  // The folder of the model file followed by the title's file name without its extension and
  // then ext (".xlsx"); empty when the model has no file yet.
  static std::string MakeOutputPath(const std::string& strPathName, const std::string& strTitle, const char* ext);
  // The template of that file name in the program's folder.
  static std::string GetTemplatePath(const char* name);

  // The end of a Word report: saves the filled document as "<title>.docx" beside the model,
  // quits the editor and opens the file; every failure quits the editor, says why and answers
  // FALSE.
  static int SaveAndOpenWordReport(const std::string& strPathName, const std::string& strTitle,
                                   calyra::reporteditor::EditorSaveFn save, calyra::reporteditor::EditorQuitFn quit,
                                   calyra::reporteditor::ExecuteWordFn execute);

  static void ShowNoModelFile();
  static void ShowNoBuildingInfo();
  static void ShowTemplateFailure(const std::string& path);
  static void ShowSaveFailure(const std::string& path);
  static void ShowOpenFailure(const std::string& path);
};
