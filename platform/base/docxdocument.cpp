/*
 * Loads the main part of a Word package into an XML tree, edits or reads what its bookmarks
 * enclose, and puts the tree back into the package on saving. The bookmark methods share
 * CollectRuns, which finds the runs between a start mark and its end. Edits stay in m_doc until
 * Save, so Load has to succeed first, and Close or another Load drops whatever was not saved.
 */
#include "docxdocument.h"

#include <cstring>

namespace {

constexpr const char* kDocumentPart = "word/document.xml";

bool Is(pugi::xml_node n, const char* name) { return std::strcmp(n.name(), name) == 0; }

// The search goes depth first, so of two bookmarks with the same name the first in the document is
// taken. The result is an empty node when there is none.
pugi::xml_node FindBookmarkStart(pugi::xml_node root, const std::string& name) {
  return root.find_node(
      [&](pugi::xml_node n) { return Is(n, "w:bookmarkStart") && name == n.attribute("w:name").value(); });
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again.
  for (std::size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
    s.replace(pos, from.size(), to);
}

}  // namespace

bool CDocxDocument::Load(const std::filesystem::path& path) {
  Close();
  // The package can load and still hold no Word document, hence the Close on failure: no
  // half-loaded package stays behind.
  if (!m_package.Load(path) || !m_package.ReadXml(kDocumentPart, m_doc) || !m_doc.child("w:document")) {
    Close();
    return false;
  }
  m_bLoaded = true;
  return true;
}

bool CDocxDocument::CollectRuns(const std::string& bookmark, pugi::xml_node& start,
                                std::vector<pugi::xml_node>& runs) const {
  runs.clear();
  start = FindBookmarkStart(m_doc, bookmark);
  if (!start) return false;
  // The end mark carries no name, only the id of its start, so the pair is matched by w:id.
  const std::string id = start.attribute("w:id").value();
  // Walks the document from the start to the end of the bookmark, taking every run on the way
  // (and nothing inside a run).
  struct Walker : pugi::xml_tree_walker {
    pugi::xml_node start;
    std::string id;
    std::vector<pugi::xml_node>* pRuns = nullptr;
    bool bInside = false;
    bool bDone = false;
    // Depth of the run being skipped, -1 outside a run. Deeper nodes belong to that run; the first
    // node at its depth or above ends the skipping.
    int nRunDepth = -1;
    bool for_each(pugi::xml_node& n) override {
      if (nRunDepth >= 0 && depth() > nRunDepth) return true;
      nRunDepth = -1;
      if (n == start) {
        bInside = true;
      } else if (bInside && Is(n, "w:bookmarkEnd") && id == n.attribute("w:id").value()) {
        bDone = true;
        return false;
      } else if (bInside && Is(n, "w:r")) {
        pRuns->push_back(n);
        nRunDepth = depth();
      }
      return true;
    }
  } walker;
  walker.start = start;
  walker.id = id;
  walker.pRuns = &runs;
  const_cast<pugi::xml_document&>(m_doc).traverse(walker);
  // A bookmark without its end takes nothing.
  if (!walker.bDone) {
    runs.clear();
    return false;
  }
  return true;
}

bool CDocxDocument::InsertText(const std::string& bookmark, const std::string& text) {
  pugi::xml_node start;
  std::vector<pugi::xml_node> runs;
  if (!m_bLoaded || !CollectRuns(bookmark, start, runs)) return false;
  // Only a handle into the first old run, so it must be copied before the old runs are removed.
  pugi::xml_node props = runs.empty() ? pugi::xml_node() : runs.front().child("w:rPr");
  pugi::xml_node run = start.parent().insert_child_after("w:r", start);
  if (props) run.append_copy(props);
  // Only the runs go. The paragraphs that held them stay, even when they are left empty.
  for (pugi::xml_node old : runs) old.parent().remove_child(old);
  std::size_t from = 0;
  // Each "\n" closes a piece: "a\nb" gives w:t, w:br, w:t, and "a\n" gives w:t, w:br. An empty
  // text leaves a run without content.
  while (true) {
    const std::size_t nl = text.find('\n', from);
    const std::string piece = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
    if (!piece.empty()) {
      pugi::xml_node t = run.append_child("w:t");
      // Without this attribute blanks at either end of the piece would be lost when Word reads it.
      t.append_attribute("xml:space") = "preserve";
      t.text() = piece.c_str();
    }
    if (nl == std::string::npos) break;
    run.append_child("w:br");
    from = nl + 1;
  }
  return true;
}

// True means that the bookmark was found, even if it encloses no box to turn.
bool CDocxDocument::MarkBookmark(const std::string& bookmark, bool bMark) {
  pugi::xml_node start;
  std::vector<pugi::xml_node> runs;
  if (!m_bLoaded || !CollectRuns(bookmark, start, runs)) return false;
  for (pugi::xml_node run : runs)
    for (pugi::xml_node t : run.children("w:t")) {
      std::string s = t.text().get();
      ReplaceAll(s, bMark ? kEmptyBox : kFilledBox, bMark ? kFilledBox : kEmptyBox);
      t.text() = s.c_str();
    }
  return true;
}

bool CDocxDocument::GetBookmarkText(const std::string& bookmark, std::string& text) const {
  text.clear();
  pugi::xml_node start;
  std::vector<pugi::xml_node> runs;
  if (!m_bLoaded || !CollectRuns(bookmark, start, runs)) return false;
  // Only direct children of a run count; anything but w:t and w:br adds nothing to the text.
  for (pugi::xml_node run : runs)
    for (pugi::xml_node n : run.children()) {
      if (Is(n, "w:t")) text += n.text().get();
      if (Is(n, "w:br")) text += "\n";
    }
  return true;
}

std::vector<std::string> CDocxDocument::GetBookmarkNames() const {
  std::vector<std::string> names;
  for (pugi::xpath_node n : m_doc.select_nodes("//w:bookmarkStart"))
    names.push_back(n.node().attribute("w:name").value());
  return names;
}

bool CDocxDocument::Save(const std::filesystem::path& path, int* pErrno) {
  if (pErrno) *pErrno = 0;
  if (!m_bLoaded) return false;
  // The edited tree must replace the package's part before the package is written, or the file
  // would hold the old text.
  m_package.WriteXml(kDocumentPart, m_doc);
  return m_package.Save(path, pErrno);
}

void CDocxDocument::Close() {
  m_package = COoxmlPackage{};
  m_doc.reset();
  m_bLoaded = false;
}
