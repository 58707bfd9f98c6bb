// The walk over a tree of content folders: breadth first from the root, a folder listed only
// when its marker file has a non-blank line (its title), a folder with "Start.htm" listed as a
// leaf, the subfolders of the others queued in name order without regard to case. Symbolic links
// are not followed and no folder is walked twice, so a link back up the tree cannot make the walk
// endless. The practice mode lists its subjects with it ("TavrinStudy.txt"); the project loading
// walks its own tree with "TavrinProject.txt".
#pragma once

#include <string>
#include <vector>

#include "src/workflow/tavrinitem.h"

class CTavrinStudyFolderFinder {
 public:
  static constexpr const char* kMarkerFile = "TavrinStudy.txt";
  static constexpr const char* kStartPage = "Start.htm";

  CTavrinStudyFolderFinder() = default;
  virtual ~CTavrinStudyFolderFinder() = default;

  // Walks the tree below root (one trailing "/" dropped, kept as the base folder) and returns the
  // number of listed folders.
  int FindFolders(const std::string& root);

  // The first listed folder's index, -1 when none.
  int GetHeadPosition() const;
  // A copy of the record at pos; pos moves to the next record (-1 after the last).
  T_TAVRIN_FOLDER GetNext(int& pos) const;
  // The full path of a listed folder, ending in "/" (the base folder's for the walked root).
  std::string GetFolderPath(int pos) const;

  const std::string& GetBaseFolder() const { return m_strBaseFolder; }
  const std::vector<T_TAVRIN_FOLDER>& GetFolders() const { return m_folders; }

  // The walk itself, into folders (emptied first), with the marker file's name and the texts
  // shown when an enumeration stops on an error or cannot be closed (the walk goes on). Returns
  // the base folder.
  static std::string Walk(const std::string& root, const std::string& markerFile, const std::string& findNextError,
                          const std::string& closeError, std::vector<T_TAVRIN_FOLDER>& folders);

 private:
  std::string m_strBaseFolder;
  std::vector<T_TAVRIN_FOLDER> m_folders;
};
