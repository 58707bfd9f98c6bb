// The sheet loop of the member lists: keys are cut into sheets of a capacity, each sheet drawn
// and, when drawn, saved as the next numbered file. A sheet that cannot be drawn or saved leaves
// no file and keeps its number for the next sheet; it writes one line to the message window
// naming the list and its groups, so no group leaves the report unnoticed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

class CDwgListSheetLoop {
 public:
  using NameFunc = std::function<std::string(int nSheet)>;           // the file of sheet n
  using DrawFunc = std::function<bool(const std::vector<UINT>& keys)>;  // draws one sheet
  using SaveFunc = std::function<bool(const std::string& path)>;       // saves the drawn sheet
  using KeyNameFunc = std::function<std::string(UINT nKey)>;           // for the message

  CDwgListSheetLoop(std::string stem, std::vector<std::string>& files, NameFunc name, SaveFunc save,
                    KeyNameFunc keyName = {});

  // One run over the keys with the capacity (0: all keys on one sheet) and the drawing call; the
  // sheet number goes on from the run before. FALSE when the last, partial sheet failed.
  bool Run(const std::vector<UINT>& keys, int nCapacity, const DrawFunc& draw);
  // Draws the keys as one sheet (the loop of a set); false when it failed.
  bool Sheet(const std::vector<UINT>& keys, const DrawFunc& draw);

  int GetNextSheet() const { return m_nSheet; }
  // Sheets that could not be drawn or saved, over every run.
  int GetFailedCount() const { return m_nFailed; }

 private:
  std::string m_stem;
  std::vector<std::string>& m_files;
  NameFunc m_name;
  SaveFunc m_save;
  KeyNameFunc m_keyName;
  int m_nSheet = 1;
  int m_nFailed = 0;
};
