/*
 * Holds an element tree and writes it out as indented lines of XML. Callers fill a T_ELEMS_XML,
 * hand a copy of it to a node and hang further nodes below that one. WriteElements starts a
 * CXmlTreeWriter, which walks the tree depth first, escapes texts and attribute values, encodes
 * each line and passes it to the node's file. The first failure ends the walk, and lines already
 * handed over are not taken back.
 */
#include "xmlelements.h"

#include <string_view>

#include "euckr.h"
#include "filebase.h"

void T_ATTR_XML::Initialize() {
  strName.clear();
  strValue.clear();
}

void T_ELEM_XML::Initialize() {
  strName.clear();
  strText.clear();
  arrAttr.clear();
}

void T_ELEMS_XML::Initialize() {
  strName.clear();
  strText.clear();
  arrAttr.clear();
  arrElem.clear();
}

void T_ELEMS_XML::AddAttr(std::string name, std::string value) {
  arrAttr.push_back(T_ATTR_XML{std::move(name), std::move(value)});
}

void T_ELEMS_XML::AddElem(std::string name, std::string text) {
  arrElem.push_back(T_ELEM_XML{std::move(name), std::move(text), {}});
}

namespace {

bool IsXmlChar(char32_t cp) {
  // Below the blank, XML 1.0 allows only tab, line feed and carriage return.
  if (cp < 0x20) return cp == 0x9 || cp == 0xA || cp == 0xD;
  return cp != 0xFFFE && cp != 0xFFFF;
}

}  // namespace

std::string EscapeXmlText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::string_view rest(text);
  while (!rest.empty()) {
    char32_t cp = 0;
    size_t n = DecodeUtf8Char(rest, cp);
    // Undecodable input is skipped one byte at a time, so a valid character after a bad byte
    // survives: "A", 0xFF, "B" becomes "A", U+FFFD, "B".
    if (n == 0) {
      cp = 0xFFFD;
      n = 1;
    } else if (!IsXmlChar(cp)) {
      cp = 0xFFFD;
    }
    switch (cp) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        AppendUtf8Char(out, cp);
    }
    rest.remove_prefix(n);
  }
  return out;
}

CXmlElements::CXmlElements(CFileBase* pFile) : m_pFile(pFile) {}

CXmlElements::~CXmlElements() = default;

void CXmlElements::SetElements(const T_ELEMS_XML& elems) { m_pElems = std::make_unique<T_ELEMS_XML>(elems); }

CXmlElements* CXmlElements::AddChild(std::unique_ptr<CXmlElements> pChild) {
  m_children.push_back(std::move(pChild));
  return m_children.back().get();
}

// Writes a tree line by line: each line is composed in UTF-8, turned into EUC-KR and handed
// to the file object.
class CXmlTreeWriter {
 public:
  explicit CXmlTreeWriter(CFileBase& file) : m_file(file) {}

  bool Write(const CXmlElements& root) {
    // Checked before anything is written, so a missing encoder leaves the file untouched.
    if (!m_enc.IsOpen()) return false;
    return m_file.Write_String("\r\n") && WriteNode(root, 0);
  }

 private:
  static void AppendAttrs(std::string& line, const std::vector<T_ATTR_XML>& attrs) {
    for (const T_ATTR_XML& a : attrs) {
      line += ' ';
      // Names go out unescaped here and in WriteNode, so they must already be valid XML names.
      line += a.strName;
      line += "=\"";
      line += EscapeXmlText(a.strValue);
      line += '"';
    }
  }

  bool Line(size_t depth, const std::string& utf8) {
    // The buffer is reused from line to line; assign drops the last line and leaves the
    // indentation, 4 blanks at depth 2.
    m_line.assign(2 * depth, ' ');
    if (!m_enc.Encode(utf8, m_line)) return false;
    m_line += "\r\n";
    return m_file.Write_String(m_line) != FALSE;
  }

  bool WriteNode(const CXmlElements& node, size_t depth) {
    const T_ELEMS_XML* e = node.m_pElems.get();
    if (!e) {
      // A group node adds no line and no depth: its children are written at the level where the
      // group stands.
      for (const auto& child : node.m_children)
        if (!WriteNode(*child, depth)) return false;
      return true;
    }
    std::string open = "<" + e->strName;
    AppendAttrs(open, e->arrAttr);
    open += '>';
    open += EscapeXmlText(e->strText);
    const std::string close = "</" + e->strName + ">";
    // An element with neither fields nor child nodes fits on one line. Otherwise its text follows
    // the opening tag, and the closing tag gets a line of its own at the same depth.
    if (e->arrElem.empty() && node.m_children.empty()) return Line(depth, open + close);
    if (!Line(depth, open)) return false;
    // Field elements come before child nodes, whatever the order in which the two kinds were
    // added.
    for (const T_ELEM_XML& leaf : e->arrElem) {
      std::string line = "<" + leaf.strName;
      AppendAttrs(line, leaf.arrAttr);
      line += '>';
      line += EscapeXmlText(leaf.strText);
      line += "</" + leaf.strName + ">";
      if (!Line(depth + 1, line)) return false;
    }
    for (const auto& child : node.m_children)
      if (!WriteNode(*child, depth + 1)) return false;
    return Line(depth, close);
  }

  CFileBase& m_file;
  CEucKrEncoder m_enc;
  std::string m_line;
};

int CXmlElements::WriteElements() {
  // A node made without a file can still hold a tree, but writing from it reports failure. The
  // file of the node called serves the whole subtree; those of its children are not used.
  if (!m_pFile) return 0;
  CXmlTreeWriter writer(*m_pFile);
  return writer.Write(*this) ? 1 : 0;
}
