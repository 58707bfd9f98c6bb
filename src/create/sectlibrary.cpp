/*
 * Collects named sections from the section reference files and copies a chosen one into a form's
 * fields. Load lets the reference file listing fill a path list and a windowless combo, then
 * follows each title's item data to its file and makes one row per named section. Apply later
 * writes such a row into the field map that the form reads back into its controls. Rows hold their
 * own copy of the section, so they stay usable after the files are read.
 */
#include "sectlibrary.h"

#include "platform/base/dlgutil.h"
#include "platform/db/refdbfile.h"
#include "src/dialogs/refdbkinds.h"

namespace fs = std::filesystem;

namespace {

// The listing's combo: titles and their item data only.
class CTitleList : public ICobx {
 public:
  // A new title has item data 0, which Load reads as no file until SetItemData gives it a number.
  int AddString(const std::string& text) override {
    m_items.push_back({text, 0});
    return static_cast<int>(m_items.size()) - 1;
  }
  int GetCount() const override { return static_cast<int>(m_items.size()); }
  std::string GetLBText(int i) const override { return m_items[static_cast<size_t>(i)].first; }
  void SetItemData(int i, DWORD_PTR n) override { m_items[static_cast<size_t>(i)].second = n; }
  DWORD_PTR GetItemData(int i) const override { return m_items[static_cast<size_t>(i)].second; }
  int GetCurSel() const override { return -1; }
  void SetCurSel(int) override {}
  int GetTextWidth(const std::string& s) const override { return static_cast<int>(s.size()); }
  int GetDroppedWidth() const override { return 0; }
  void SetDroppedWidth(int) override {}

 private:
  std::vector<std::pair<std::string, DWORD_PTR>> m_items;
};

}  // namespace

std::vector<T_SECT_LIB_ROW> CSectLibrary::Load(const std::vector<fs::path>& folders) {
  std::vector<std::string> paths;
  CTitleList titles;
  CRefDBKinds::FillKindList(CRefDBKinds::SECT, folders, paths, titles);
  std::vector<T_SECT_LIB_ROW> rows;
  for (int i = 0; i < titles.GetCount(); ++i) {
    const DWORD_PTR n = titles.GetItemData(i);
    // The item data is a path number counted from 1: with three paths, 3 reads paths[2], while 0
    // and 4 are skipped.
    if (n == 0 || n > paths.size()) continue;
    std::vector<UINT> keys;
    std::vector<T_SECT_D> sects;
    CRefDBFile::GetListFromFile<CClassSect>(paths[n - 1], keys, sects);
    const std::string title = titles.GetLBText(i);
    for (const T_SECT_D& sect : sects) {
      if (sect.strName.empty()) continue;
      rows.push_back({title, title + ": " + sect.strName, sect});
    }
  }
  return rows;
}

std::vector<T_SECT_LIB_ROW> CSectLibrary::Load() { return Load(CRefDBKinds::GetFolders()); }

void CSectLibrary::Apply(const T_SECT_LIB_ROW& row, T_DLG_FIELDS& fields) {
  fields["kind"] = std::to_string(row.sect.nKind);
  fields["shape"] = row.sect.strShape;
  for (int i = 0; i < 4; ++i)
    fields["size" + std::to_string(i + 1)] = createdlg::Num(row.sect.dSize[static_cast<size_t>(i)]);
  // A name already typed is kept, while kind, shape and sizes are overwritten.
  if (createdlg::Get(fields, "name").empty()) fields["name"] = row.sect.strName;
}
