#include "dgntextmgr.h"

namespace {

std::string DgnTrim(const std::string& s) {
  const char* ws = " \t\r\n\v\f";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

const char* DgnJoiner(int nKind) {
  switch (nKind) {
    case 1:
      return ", ";
    case 3:
      return ",";
    default:
      return " ";
  }
}

}  // namespace

BOOL CDgnTextMgr::ReadLine(FILE* pFile, std::vector<std::string>& fields, int nKind) {
  fields.clear();
  if (!pFile || nKind < 1 || nKind > 4) return FALSE;
  // The end is seen only after a read ran into it, so a file ending in a line end has one more
  // line, without fields.
  if (std::feof(pFile)) return FALSE;
  int c = std::fgetc(pFile);
  std::string buf;
  bool bAfterComma = true;  // nothing but skipped spaces since the line start or the last comma
  bool bLastComma = false;  // the last byte read was a comma
  auto endField = [&] {
    if (!buf.empty()) fields.push_back(nKind == 3 ? DgnTrim(buf) : buf);
    buf.clear();
  };
  for (; c != EOF; c = std::fgetc(pFile)) {
    if (c == '\r') {
      const int next = std::fgetc(pFile);
      if (next != '\n' && next != EOF) std::ungetc(next, pFile);
      c = '\n';
    }
    if (c == '\n') {
      endField();
      if (bLastComma && (nKind == 1 || nKind == 3)) fields.emplace_back();
      return TRUE;
    }
    bLastComma = false;
    if (c == ',' && (nKind == 1 || nKind == 3)) {
      // A comma right after another one (or at the line start) stands for an empty field.
      if (buf.empty() && bAfterComma) fields.emplace_back();
      endField();
      bAfterComma = true;
      bLastComma = true;
      continue;
    }
    if (c == ' ' && (nKind == 1 || nKind == 2)) {
      endField();
      continue;
    }
    buf.push_back(static_cast<char>(c));
    bAfterComma = false;
  }
  endField();
  if (bLastComma && (nKind == 1 || nKind == 3)) fields.emplace_back();
  return TRUE;
}

BOOL CDgnTextMgr::ReadFile(const std::string& path, CDgnTextTable& table, int nKind) {
  table.clear();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return FALSE;
  std::vector<std::string> fields;
  for (UINT nLine = 1; ReadLine(f, fields, nKind); ++nLine) table[nLine].fields = fields;
  std::fclose(f);
  return TRUE;
}

BOOL CDgnTextMgr::WriteFile(const std::string& path, const CDgnTextTable& table, int nKind, BOOL bDoubleSpace) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return FALSE;
  if (table.empty() || nKind < 1 || nKind > 4) {
    std::fclose(f);
    return FALSE;
  }
  std::string out;
  UINT nExpected = 1;
  for (const auto& [nLine, line] : table) {
    for (; nExpected < nLine; ++nExpected) out += "\r\n";
    for (size_t i = 0; i < line.fields.size(); ++i) {
      if (i) out += DgnJoiner(nKind);
      out += line.fields[i];
    }
    out += "\r\n";
    if (bDoubleSpace && nKind != 4) out += "\r\n";
    nExpected = nLine + 1;
  }
  const bool bOk = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && bOk ? TRUE : FALSE;
}
