// What the workflow dialog holds of its content: the content folder of the current mode, the
// folders of the project tree and the step list, and how they are loaded. The dialog supplies
// two callbacks: rebuild the step tree from the list, and set the step images from the model.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "src/workflow/tavrinitem.h"

class CTavrinDlgModel {
 public:
  static constexpr const char* kProjectMarkerFile = "TavrinProject.txt";
  static constexpr const char* kSummaryPage = "Summary.htm";

  // Walks the project tree below root into the folder list; the number of folders listed.
  int FindProjectFolders(const std::string& root);
  // The folder's path below the walked root, each name followed by "/" (the root not included).
  std::string GetFolderRelPath(int folder) const;
  // Project mode: the summary step named by the root's title, then the steps of every step
  // folder in walk order, their pages prefixed with the folder's relative path. A step folder
  // whose item section cannot be read stops the loading: the step tree is not rebuilt.
  void LoadProjectItems(const std::string& folder);
  // Practice mode: the steps of the folder's own "Start.htm"; then the step tree is rebuilt and
  // the step images set. Nothing more when the page has no item section.
  void LoadPracticeItems(const std::string& folder);

  std::string m_strContentFolder;  // ends in "/"
  std::vector<T_TAVRIN_FOLDER> m_folders;
  std::vector<T_TAVRIN_ITEM> m_items;
  std::function<void()> m_fnFillStepTree;
  std::function<void()> m_fnUpdateStepImages;
};

// The page size the content asks for: the first "<SIZE>w,h</SIZE>" element of the folder's
// "Start.htm" ("Project.htm" in workflow mode 2), taken when 100 <= w <= 1280 and
// 100 <= h <= 1024; the defaults otherwise.
void ReadTavrinPageSize(const std::string& folder, int* pWidth, int* pHeight, int nDefWidth, int nDefHeight);
