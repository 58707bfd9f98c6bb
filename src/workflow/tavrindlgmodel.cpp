/*
 * Builds the step list of the dialog from the content folder. Project mode walks the folder tree
 * and joins the items of the start pages it finds; practice mode reads one start page. Afterwards
 * the hooks set by the dialog are called, if present, to show the list. ReadTavrinPageSize is
 * separate and serves the dialog's placement.
 */
#include "tavrindlgmodel.h"

#include <cstdlib>

#include "platform/base/msgdll.h"
#include "platform/base/textutil.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrinstarthtmlreader.h"
#include "src/workflow/tavrinstudyfolderfinder.h"
#include "src/workflow/tavrintextfile.h"

namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

int CTavrinDlgModel::FindProjectFolders(const std::string& root) {
  CTavrinStudyFolderFinder::Walk(root, kProjectMarkerFile, CMsgDll::pfuncLoadStr("IDS_MAIN_TAVRIN_ERROR_FIND_NEXT_FILE"),
                                 CMsgDll::pfuncLoadStr("IDS_MAIN_TAVRIN_ERROR_CLOSE_S_HANDLE"), m_folders);
  return static_cast<int>(m_folders.size());
}

// Climbs the parent indices and stops before the root, whose parent is negative. For root, A below
// it and B below A, the path of B grows from "B/" to "A/B/". For the root itself it would give the
// root's own name, so LoadProjectItems handles roots first.
std::string CTavrinDlgModel::GetFolderRelPath(int folder) const {
  const T_TAVRIN_FOLDER& record = m_folders.at(static_cast<size_t>(folder));
  std::string path = record.strFolderName + "/";
  for (int p = record.nParent; p >= 0 && m_folders[static_cast<size_t>(p)].nParent >= 0;
       p = m_folders[static_cast<size_t>(p)].nParent)
    path = m_folders[static_cast<size_t>(p)].strFolderName + "/" + path;
  return path;
}

void CTavrinDlgModel::LoadProjectItems(const std::string& folder) {
  m_strContentFolder = WithSlash(folder);
  FindProjectFolders(m_strContentFolder);
  m_items.clear();
  for (size_t i = 0; i < m_folders.size(); ++i) {
    const T_TAVRIN_FOLDER& record = m_folders[i];
    // The root contributes a fixed summary entry with key "0" instead of items from a start page.
    if (record.nParent < 0) {
      T_TAVRIN_ITEM summary;
      summary.strItem = "0";
      summary.strTitle = record.strTitle;
      summary.strPage = kSummaryPage;
      m_items.push_back(summary);
      continue;
    }
    if (!record.nHasStartPage) continue;
    const std::string relPath = GetFolderRelPath(static_cast<int>(i));
    if (relPath.empty()) continue;
    CTavrinStartHtmlReader reader;
    if (!reader.ReadFile(m_strContentFolder + relPath + CTavrinStudyFolderFinder::kStartPage)) return;
    for (T_TAVRIN_ITEM item : reader.m_items) {
      // Page names in a start page are relative to its folder, while ShowStepPage adds just the
      // content folder; "A/B/" and "p1.htm" therefore become "A/B/p1.htm".
      item.strPage = relPath + item.strPage;
      m_items.push_back(item);
    }
  }
  if (m_fnFillStepTree) m_fnFillStepTree();
}

void CTavrinDlgModel::LoadPracticeItems(const std::string& folder) {
  m_strContentFolder = WithSlash(folder);
  m_items.clear();
  CTavrinStartHtmlReader reader;
  if (!reader.ReadFile(m_strContentFolder + CTavrinStudyFolderFinder::kStartPage)) return;
  m_items = reader.m_items;
  // The bar's list is filled first, so the images are then set for the new steps.
  if (m_fnFillStepTree) m_fnFillStepTree();
  if (m_fnUpdateStepImages) m_fnUpdateStepImages();
}

// The defaults are set first and stay unless both numbers are usable. A line lacking the comma or
// the closing tag is skipped; the first complete one ends the search, usable or not. "800, 600"
// gives 800 by 600, while "90, 600" keeps both defaults because 90 is below 100.
void ReadTavrinPageSize(const std::string& folder, int* pWidth, int* pHeight, int nDefWidth, int nDefHeight) {
  *pWidth = nDefWidth;
  *pHeight = nDefHeight;
  const char* pszPage = GetTavrinMode() == 2 ? "Project.htm" : CTavrinStudyFolderFinder::kStartPage;
  CTavrinTextFile file;
  if (!file.Open(WithSlash(folder) + pszPage)) return;
  std::string line;
  while (file.ReadLine(line)) {
    const size_t nOpen = line.find("<SIZE>");
    if (nOpen == std::string::npos) continue;
    // The 6 is the length of the opening tag.
    const size_t nComma = line.find(',', nOpen + 6);
    if (nComma == std::string::npos) continue;
    const size_t nClose = line.find("</SIZE>", nComma + 1);
    if (nClose == std::string::npos) continue;
    const std::string width = calyra::Trim(line.substr(nOpen + 6, nComma - nOpen - 6));
    const std::string height = calyra::Trim(line.substr(nComma + 1, nClose - nComma - 1));
    if (width.empty() || height.empty()) return;
    // Text without leading digits converts to 0 and so fails the range test below.
    const long nWidth = std::strtol(width.c_str(), nullptr, 10);
    const long nHeight = std::strtol(height.c_str(), nullptr, 10);
    if (nWidth >= 100 && nWidth <= 1280 && nHeight >= 100 && nHeight <= 1024) {
      *pWidth = static_cast<int>(nWidth);
      *pHeight = static_cast<int>(nHeight);
    }
    return;
  }
}
