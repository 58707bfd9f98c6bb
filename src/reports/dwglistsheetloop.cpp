/*
 * Cuts a key list into sheets and passes each through a draw and a save callback. Run collects
 * keys and hands every batch to Sheet, which records the file or reports the failure. The sheet
 * number and failure count live in the object, so successive runs share them.
 */
#include "src/reports/dwglistsheetloop.h"

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"

CDwgListSheetLoop::CDwgListSheetLoop(std::string stem, std::vector<std::string>& files, NameFunc name, SaveFunc save,
                                     KeyNameFunc keyName)
    : m_stem(std::move(stem)),
      m_files(files),
      m_name(std::move(name)),
      m_save(std::move(save)),
      m_keyName(std::move(keyName)) {}

bool CDwgListSheetLoop::Sheet(const std::vector<UINT>& keys, const DrawFunc& draw) {
  const std::string path = m_name(m_nSheet);
  // Saving is tried only after a successful draw.
  if (draw(keys) && m_save(path)) {
    m_files.push_back(path);
    ++m_nSheet;
    return true;
  }
  ++m_nFailed;
  std::string names;
  for (UINT k : keys) {
    if (!names.empty()) names += ", ";
    names += m_keyName ? m_keyName(k) : std::to_string(k);
  }
  GMsgOutWarning(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_DWGLIST_SHEET_FAILED"), {m_stem, names}));
  return false;
}

bool CDwgListSheetLoop::Run(const std::vector<UINT>& keys, int nCapacity, const DrawFunc& draw) {
  std::vector<UINT> sheet;
  for (UINT k : keys) {
    sheet.push_back(k);
    // Seven keys with capacity 3 give sheets of 3, 3 and 1.
    if (nCapacity > 0 && static_cast<int>(sheet.size()) == nCapacity) {
      Sheet(sheet, draw);
      sheet.clear();
    }
  }
  // Reached with no keys or an exact multiple of the capacity; failures of full sheets show only
  // in GetFailedCount.
  if (sheet.empty()) return true;
  return Sheet(sheet, draw);
}
