/*
 * Edits a workbook as a package of XML parts. Open loads the package and parses the workbook, its
 * relationships and the shared texts; SetActiveSheet then parses one sheet into m_sheet, and the
 * cell methods work on that tree alone. Changes stay in the tree until StoreSheet writes it back
 * into the package, which happens on a change of sheet and on saving. An empty m_strSheetPart
 * means no sheet is active, and cell access then fails or gives nothing. Close drops everything,
 * including edits not yet saved.
 */
#include "xlsxworkbook.h"

#include <cstring>

namespace {

constexpr const char* kWorkbookPart = "xl/workbook.xml";
constexpr const char* kWorkbookRels = "xl/_rels/workbook.xml.rels";
constexpr const char* kContentTypes = "[Content_Types].xml";

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A relationship target of the workbook as a package entry name.
std::string ResolveTarget(const std::string& target) {
  // A leading slash means the package root, otherwise the target is relative to xl/:
  // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and "../a.xml" becomes "a.xml".
  if (!target.empty() && target[0] == '/') return target.substr(1);
  std::string base = "xl/";
  std::string t = target;
  while (t.rfind("../", 0) == 0) {
    t = t.substr(3);
    base.clear();
  }
  return base + t;
}

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string> SplitChars(const std::string& text) {
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length: 0xC3 shifted right by 5 is 6, so two bytes. A stray
    // continuation byte counts as a character of its own, which keeps the loop moving.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off at the end of the text takes just the bytes that are left.
    if (i + n > text.size()) n = text.size() - i;
    chars.push_back(text.substr(i, n));
    i += n;
  }
  return chars;
}

// The text of an inline or shared string item (<is> or <si>): its plain text or its runs.
std::string ItemText(pugi::xml_node item) {
  std::string text;
  for (pugi::xml_node n : item.children()) {
    // Plain text stands directly in a t child, formatted text in the t of each r run; other
    // children are left out of the text.
    if (std::strcmp(n.name(), "t") == 0) text += n.text().get();
    if (std::strcmp(n.name(), "r") == 0) text += n.child("t").text().get();
  }
  return text;
}

bool IsSubscriptRun(pugi::xml_node run) {
  return std::strcmp(run.child("rPr").child("vertAlign").attribute("val").value(), "subscript") == 0;
}

void AppendRun(pugi::xml_node is, const std::string& text, bool bSub) {
  pugi::xml_node r = is.append_child("r");
  if (bSub) r.append_child("rPr").append_child("vertAlign").append_attribute("val") = "subscript";
  pugi::xml_node t = r.append_child("t");
  // Without this attribute a reader may drop blanks at the edges of a run, and splitting a text
  // into runs often puts blanks there.
  t.append_attribute("xml:space") = "preserve";
  t.text() = text.c_str();
}

}  // namespace

// Reads the letters as a base-26 number without a zero, then the digits: "C19" gives column 3 and
// row 19, "AA1" column 27. Only capital letters are taken, and the outputs may hold partial values
// when the result is false.
bool CXlsxWorkbook::ParseCell(const std::string& cell, int& nCol, int& nRow) {
  nCol = nRow = 0;
  std::size_t i = 0;
  while (i < cell.size() && cell[i] >= 'A' && cell[i] <= 'Z' && nCol <= 16384) nCol = nCol * 26 + (cell[i++] - 'A' + 1);
  // Fails without letters, without digits, or beyond the last column, XFD (16384).
  if (i == 0 || i == cell.size() || nCol > 16384) return false;
  for (; i < cell.size(); ++i) {
    // The limit is tested before the next digit is added, so a long run of digits cannot overflow
    // the int.
    if (cell[i] < '0' || cell[i] > '9' || nRow > 1048576) return false;
    nRow = nRow * 10 + (cell[i] - '0');
  }
  return nRow >= 1 && nRow <= 1048576;
}

bool CXlsxWorkbook::Open(const std::filesystem::path& path) {
  // Closing first means a failed Open leaves no trace of the book opened before.
  Close();
  if (!m_package.Load(path) || !m_package.ReadXml(kWorkbookPart, m_workbook) ||
      !m_package.ReadXml(kWorkbookRels, m_rels)) {
    Close();
    return false;
  }
  // This name serves when the relationships list no shared texts part.
  std::string sharedPart = "xl/sharedStrings.xml";
  for (pugi::xml_node rel : m_rels.child("Relationships").children("Relationship"))
    if (EndsWith(rel.attribute("Type").value(), "/sharedStrings"))
      sharedPart = ResolveTarget(rel.attribute("Target").value());
  m_package.ReadXml(sharedPart, m_shared);  // a book may have no shared texts
  m_strBookName = path.filename().string();
  m_bOpen = true;
  return true;
}

std::vector<std::string> CXlsxWorkbook::GetSheetNames() const {
  std::vector<std::string> names;
  for (pugi::xml_node s : m_workbook.child("workbook").child("sheets").children("sheet"))
    names.push_back(s.attribute("name").value());
  return names;
}

bool CXlsxWorkbook::SetActiveSheet(const std::string& name) {
  if (!m_bOpen) return false;
  // Edits to the sheet active so far exist only in m_sheet, so they go into the package before the
  // tree is reset. If the new sheet is not found, no sheet is active afterwards.
  StoreSheet();
  m_sheet.reset();
  m_strSheetPart.clear();
  const std::string wanted = LowerAscii(name);
  for (pugi::xml_node s : m_workbook.child("workbook").child("sheets").children("sheet")) {
    if (LowerAscii(s.attribute("name").value()) != wanted) continue;
    // The sheet entry holds only a relationship id; the part's name comes from the relationship
    // with the same Id.
    const std::string id = s.attribute("r:id").value();
    for (pugi::xml_node rel : m_rels.child("Relationships").children("Relationship")) {
      if (id != rel.attribute("Id").value()) continue;
      const std::string part = ResolveTarget(rel.attribute("Target").value());
      if (!m_package.ReadXml(part, m_sheet) || !m_sheet.child("worksheet").child("sheetData")) {
        m_sheet.reset();
        return false;
      }
      m_strSheetPart = part;
      return true;
    }
  }
  return false;
}

pugi::xml_node CXlsxWorkbook::FindCell(const std::string& cell) const {
  int nCol = 0, nRow = 0;
  if (m_strSheetPart.empty() || !ParseCell(cell, nCol, nRow)) return {};
  for (pugi::xml_node row : m_sheet.child("worksheet").child("sheetData").children("row")) {
    if (row.attribute("r").as_int() != nRow) continue;
    for (pugi::xml_node c : row.children("c"))
      if (cell == c.attribute("r").value()) return c;
  }
  return {};
}

// Returns the cell, creating its row and itself when missing. Rows and cells are expected in
// ascending order, and new ones are inserted so that this order holds.
pugi::xml_node CXlsxWorkbook::FindOrMakeCell(const std::string& cell) {
  int nCol = 0, nRow = 0;
  if (m_strSheetPart.empty() || !ParseCell(cell, nCol, nRow)) return {};
  pugi::xml_node data = m_sheet.child("worksheet").child("sheetData");
  pugi::xml_node row;
  pugi::xml_node rowAfter;
  for (pugi::xml_node r : data.children("row")) {
    const int n = r.attribute("r").as_int();
    if (n == nRow) {
      row = r;
      break;
    }
    // The first higher row marks the place to insert: with rows 1 and 5 present, row 3 goes before
    // 5. Without a higher row the new one is appended.
    if (n > nRow) {
      rowAfter = r;
      break;
    }
  }
  if (!row) {
    row = rowAfter ? data.insert_child_before("row", rowAfter) : data.append_child("row");
    row.append_attribute("r") = nRow;
  }
  pugi::xml_node after;
  for (pugi::xml_node c : row.children("c")) {
    int col = 0, r = 0;
    if (!ParseCell(c.attribute("r").value(), col, r)) continue;
    if (col == nCol) return c;
    // Columns are compared as numbers, because as text "AA1" would sort before "B1".
    if (col > nCol) {
      after = c;
      break;
    }
  }
  pugi::xml_node c = after ? row.insert_child_before("c", after) : row.append_child("c");
  c.append_attribute("r") = cell.c_str();
  return c;
}

// Replaces the whole content of the cell, including an old value, formula or subscripts. Other
// attributes, such as the style index, stay, which keeps the template's look.
bool CXlsxWorkbook::SetValue(const std::string& cell, const std::string& text) {
  pugi::xml_node c = FindOrMakeCell(cell);
  if (!c) return false;
  while (c.first_child()) c.remove_child(c.first_child());
  // append_attribute does not replace an existing attribute, so the old type must go first or the
  // cell would carry two.
  c.remove_attribute("t");
  c.append_attribute("t") = "inlineStr";
  pugi::xml_node t = c.append_child("is").append_child("t");
  t.append_attribute("xml:space") = "preserve";
  t.text() = text.c_str();
  return true;
}

// Flattens the text into characters with one subscript flag each, sets the flags of the range and
// writes the text back as runs. Flags from earlier calls are read back in, so several ranges can
// be set one after another.
bool CXlsxWorkbook::SetSubscript(const std::string& cell, int nFirst, int nLength) {
  pugi::xml_node c = FindCell(cell);
  pugi::xml_node is = c.child("is");
  // A missing cell gives a null node whose child is null too, so this one test covers a missing
  // cell and a cell without inline text.
  if (!is || nFirst < 1 || nLength < 0) return false;
  std::vector<std::string> chars;
  std::vector<bool> sub;
  for (pugi::xml_node n : is.children()) {
    const bool bRun = std::strcmp(n.name(), "r") == 0;
    if (!bRun && std::strcmp(n.name(), "t") != 0) continue;
    for (auto& ch : SplitChars(bRun ? n.child("t").text().get() : n.text().get())) {
      chars.push_back(std::move(ch));
      sub.push_back(bRun && IsSubscriptRun(n));
    }
  }
  // nFirst counts from 1 and the vector from 0; a range reaching past the end of the text is
  // clipped.
  for (int i = nFirst - 1; i < nFirst - 1 + nLength && i < static_cast<int>(chars.size()); ++i) sub[i] = true;
  while (is.first_child()) is.remove_child(is.first_child());
  std::string piece;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    piece += chars[i];
    // A run ends at the last character or where the flag changes: "H2O" with nFirst 2 and nLength
    // 1 becomes the runs "H", "2" as subscript, and "O".
    if (i + 1 == chars.size() || sub[i + 1] != sub[i]) {
      AppendRun(is, piece, sub[i]);
      piece.clear();
    }
  }
  return true;
}

std::string CXlsxWorkbook::GetCellText(const std::string& cell) const {
  pugi::xml_node c = FindCell(cell);
  if (!c) return {};
  const std::string type = c.attribute("t").value();
  if (type == "inlineStr") return ItemText(c.child("is"));
  if (type == "s") {
    // A shared cell stores an index into the list of si items, counted down here: index 2 reaches
    // zero at the third item. A missing number gives -1, which matches no item.
    int index = c.child("v").text().as_int(-1);
    for (pugi::xml_node si : m_shared.child("sst").children("si"))
      if (index-- == 0) return ItemText(si);
    return {};
  }
  return c.child("v").text().get();
}

std::vector<std::pair<int, int>> CXlsxWorkbook::GetSubscripts(const std::string& cell) const {
  std::vector<std::pair<int, int>> ranges;
  int pos = 1;
  for (pugi::xml_node n : FindCell(cell).child("is").children()) {
    const bool bRun = std::strcmp(n.name(), "r") == 0;
    const int len = static_cast<int>(SplitChars(bRun ? n.child("t").text().get() : n.text().get()).size());
    if (bRun && IsSubscriptRun(n)) ranges.emplace_back(pos, len);
    // Positions count characters across all runs, not bytes, as SetSubscript does: "H2O" with its
    // 2 lowered gives the pair (2, 1).
    pos += len;
  }
  return ranges;
}

void CXlsxWorkbook::StoreSheet() {
  if (!m_strSheetPart.empty()) m_package.WriteXml(m_strSheetPart, m_sheet);
}

bool CXlsxWorkbook::SaveAs(const std::string& bookName, const std::filesystem::path& path, int* pErrno) {
  if (pErrno) *pErrno = 0;
  // A refusal here leaves *pErrno at 0, so the caller can tell it from a failed write.
  if (!m_bOpen || bookName != m_strBookName) return false;
  StoreSheet();
  // The calculation chain names formula cells that may now hold texts: without it the reader
  // builds its own.
  m_package.Remove("xl/calcChain.xml");
  pugi::xml_node rels = m_rels.child("Relationships");
  for (pugi::xml_node rel = rels.first_child(); rel;) {
    // The next sibling is fetched first, because removing a node destroys it and its links.
    pugi::xml_node next = rel.next_sibling();
    if (EndsWith(rel.attribute("Type").value(), "/calcChain")) rels.remove_child(rel);
    rel = next;
  }
  m_package.WriteXml(kWorkbookRels, m_rels);
  pugi::xml_document types;
  // The list of content types names the removed part as well, and an entry for a part that is gone
  // would leave the package inconsistent.
  if (m_package.ReadXml(kContentTypes, types)) {
    pugi::xml_node root = types.child("Types");
    for (pugi::xml_node o = root.first_child(); o;) {
      pugi::xml_node next = o.next_sibling();
      if (std::strcmp(o.attribute("PartName").value(), "/xl/calcChain.xml") == 0) root.remove_child(o);
      o = next;
    }
    m_package.WriteXml(kContentTypes, types);
  }
  return m_package.Save(path, pErrno);
}

void CXlsxWorkbook::Close() {
  m_package = COoxmlPackage{};
  m_workbook.reset();
  m_rels.reset();
  m_sheet.reset();
  m_shared.reset();
  m_strSheetPart.clear();
  m_strBookName.clear();
  m_bOpen = false;
}
