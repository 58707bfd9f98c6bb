/*
 * Turns CSV tables of materials, sections or thicknesses into binary reference files for the
 * program. PackFolder collects the tables and hands them one by one to PackFile, which reads a
 * title and kind line, skips a header row and sends the remaining rows through SplitRow and AddRow
 * into an in-memory model database. The filled database is written out only after the last row was
 * accepted, so a bad row leaves no file written for its table. Errors travel back as text, and an
 * empty string means success.
 */
#include "refdbstarterpack.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/db/classmatl.h"
#include "platform/db/classrefd.h"
#include "platform/db/classsect.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/refdbfile.h"
#include "refdbkinds.h"

namespace fs = std::filesystem;

namespace {

// The database's units are the millimetre and the kilonewton (a fresh model's settings).
constexpr double kMPaToKNmm2 = 1.0e-3;
// A cubic metre is 1e9 cubic millimetres, so a unit weight of 24 kN/m3 is stored as 2.4e-8 kN/mm3.
constexpr double kKNm3ToKNmm3 = 1.0e-9;

// There is no quoting, so a comma inside a name starts a new cell. Blanks around a cell are
// trimmed, and an empty cell is kept so that later cells hold their positions: "a, ,b" gives "a",
// "" and "b".
std::vector<std::string> SplitRow(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    std::string cell = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const size_t b = cell.find_first_not_of(" \t");
    const size_t e = cell.find_last_not_of(" \t\r");
    cells.push_back(b == std::string::npos ? std::string() : cell.substr(b, e - b + 1));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return cells;
}

// The whole cell must be consumed, so "12mm" and an empty cell both fail. from_chars ignores the
// locale, which keeps the point as decimal sign on any build machine.
bool ToDouble(const std::string& s, double& v) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  return ec == std::errc() && p == end;
}

bool ToInt(const std::string& s, int& v) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  return ec == std::errc() && p == end;
}

// Adds the record of one row to the database; empty on success, else why not.
std::string AddRow(DB_CDataBase& db, const std::string& kind, const std::vector<std::string>& c, UINT nKey,
                   int nID) {
  // The modulus comes in MPa and is scaled after the checks: 30000 becomes 30 kN/mm2. Materials
  // make no use of nID.
  if (kind == "MATL") {
    T_MATL_D m;
    if (c.size() != 5 || c[0].empty() || (c[1] != "C" && c[1] != "S") || !ToDouble(c[2], m.dElastic) ||
        !ToDouble(c[3], m.dPoisson) || !ToDouble(c[4], m.dUnitWeight))
      return "a material row is name, C or S, elastic modulus, Poisson's ratio, unit weight";
    m.strName = c[0];
    m.strKind = c[1];
    m.dElastic *= kMPaToKNmm2;
    m.dUnitWeight *= kKNm3ToKNmm3;
    return db.GetTable<CClassMatl>()->TR_Add(nKey, m) ? "" : "the material was refused";
  }
  if (kind == "SECT") {
    T_SECT_D s;
    // The upper bound keeps the index i - 3 inside dSize in the loop below, and the lower one asks
    // for at least one size.
    if (c.size() < 4 || c.size() > 3 + static_cast<size_t>(T_SECT_D::kSizeCount) || c[0].empty() ||
        !ToInt(c[1], s.nMembType))
      return "a section row is name, member type, shape and its sizes";
    s.strName = c[0];
    s.strShape = c[2];
    s.nID = nID;
    // The concrete or steel kind is not in the CSV. It follows from the shape alone, and a shape
    // other than these two counts as steel.
    s.nKind = s.strShape == "SB" || s.strShape == "SR" ? T_SECT_D::KIND_CONCRETE : T_SECT_D::KIND_STEEL;
    for (size_t i = 3; i < c.size(); ++i)
      if (!ToDouble(c[i], s.dSize[i - 3])) return "a size is not a number";
    if (!CSectUtil::CalcSectData(s)) return "the sizes make no section of the shape";
    return db.GetTable<CClassSect>()->TR_Add(nKey, s) ? "" : "the section was refused";
  }
  if (kind == "THIK") {
    T_THIK_D t;
    // Written as a negated comparison so that a NaN, which from_chars can read, is refused along
    // with zero and negatives.
    if (c.size() != 3 || c[0].empty() || !ToInt(c[1], t.nMembType) || !ToDouble(c[2], t.dThickness) ||
        !(t.dThickness > 0))
      return "a thickness row is name, member type, thickness";
    t.strName = c[0];
    t.nID = nID;
    return db.GetTable<CClassThik>()->TR_Add(nKey, t) ? "" : "the thickness was refused";
  }
  return "the starter data hold materials, sections and thicknesses only";
}

}  // namespace

std::string CRefDBStarterPack::PackFile(const fs::path& csv, const fs::path& targetWithoutExt, fs::path* pWritten) {
  std::ifstream in(csv);
  if (!in) return csv.string() + ": cannot be read";
  std::string line;
  if (!std::getline(in, line)) return csv.string() + ": empty";
  const std::vector<std::string> head = SplitRow(line);
  if (head.size() != 2 || head[0].empty()) return csv.string() + ":1: the first line is the title and the kind";
  const T_REFDB_KIND* kind = nullptr;
  for (const T_REFDB_KIND& k : CRefDBKinds::All())
    if (head[1] == k.szWord) kind = &k;
  if (!kind) return csv.string() + ":1: unknown kind " + head[1];
  if (!std::getline(in, line)) return csv.string() + ":2: the header row is missing";

  DB_CDataBase db(DBKIND_MODEL);
  DB_CDataBase post(DBKIND_POST);
  db.GetTable<CClassRefd>()->TR_Add(1, T_REFD_D{head[0], kind->szWord});
  int nLine = 2;
  UINT nKey = 1;
  // Numbers run separately per member type: rows of types 1, 1, 3, 1 get 1, 2, 1, 3. Record keys
  // run straight through instead.
  std::vector<std::pair<int, int>> ids;  // the next number per member type
  while (std::getline(in, line)) {
    // Counted before blank lines are skipped, so the number in an error message matches the line
    // in the CSV.
    ++nLine;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::vector<std::string> cells = SplitRow(line);
    int nType = 0;
    // A failed read is ignored on purpose here: material rows hold a letter in this cell and stay
    // on type 0, while AddRow reports a bad number for the other kinds.
    if (cells.size() > 1) ToInt(cells[1], nType);
    auto it = std::find_if(ids.begin(), ids.end(), [&](const auto& p) { return p.first == nType; });
    if (it == ids.end()) it = ids.insert(ids.end(), {nType, 0});
    const std::string why = AddRow(db, kind->szWord, cells, nKey++, ++it->second);
    if (!why.empty()) return csv.string() + ":" + std::to_string(nLine) + ": " + why;
  }
  fs::path target = targetWithoutExt;
  // Appends to the name as it stands, so a dot already in the stem survives, which
  // replace_extension would cut at.
  target += kind->szExt;
  if (CRefDBFile::WriteTables(target, db, post, {CClassRefd::m_nClassID, kind->classIds.front()}) !=
      EModelFileStatus::Ok)
    return target.string() + ": cannot be written";
  if (pWritten) *pWritten = target;
  return {};
}

std::string CRefDBStarterPack::PackFolder(const fs::path& csvFolder, const fs::path& outFolder) {
  std::error_code ec;
  fs::create_directories(outFolder, ec);
  if (ec) return outFolder.string() + ": cannot be made";
  std::vector<fs::path> csvs;
  for (fs::directory_iterator it(csvFolder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".csv") csvs.push_back(it->path());
  if (ec) return csvFolder.string() + ": cannot be read";
  // Directory order is unspecified. Sorting makes the packing order, and so the first failure
  // reported, the same on each run.
  std::sort(csvs.begin(), csvs.end());
  for (const fs::path& csv : csvs)
    if (std::string why = PackFile(csv, outFolder / csv.stem()); !why.empty()) return why;
  return {};
}
