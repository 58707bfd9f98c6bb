// The foundation exchange file (".vqz"): the document that builds the file's element tree in
// memory (root "DBPool", the ModelDB and DesignDB database pairs) and writes it the way the
// building neutral file is written (docs/exchange-files.md). One document serves one export; while
// it lives it publishes itself, so that the converter can read the export's options.
#pragma once

#include <memory>
#include <string>

#include "platform/base/types.h"

class CFileBase;
class CXmlElements;
class CVZQ_DBConverter;
class CVZQ_XmlDocument;

// The live export document (one export at a time, on the UI thread), null when there is none.
extern CVZQ_XmlDocument* g_pExportXmlDocument;
// The stiffness option of the last export: cleared by each new document, set by Export, kept
// after the document is gone.
extern BOOL g_bExportStiffness;

// 1 when the last export asked for the stiffness data, else 0.
BOOL IsStiffnessExport();

class CVZQ_XmlDocument {
 public:
  static constexpr int kVersion = 100;

  // Creates the file object, the root node on it and the converter, in this order; then
  // publishes itself and clears the stiffness option.
  CVZQ_XmlDocument();
  // The same with a file object and a converter of the caller's; a null one is made as above.
  CVZQ_XmlDocument(std::unique_ptr<CFileBase> pFile, std::unique_ptr<CVZQ_DBConverter> pConverter);
  // Deletes the root node (and the tree), the file object, then the converter, and withdraws
  // the published document; the stiffness option stays.
  virtual ~CVZQ_XmlDocument();
  CVZQ_XmlDocument(const CVZQ_XmlDocument&) = delete;
  CVZQ_XmlDocument& operator=(const CVZQ_XmlDocument&) = delete;

  // Writes the file at path (UTF-8) for the story storyKey (0: none chosen), with or without
  // the construction-stage results and the stiffness data; 1 when it was written completely,
  // else 0. First the conversion and the whole tree, then the writing into a temporary file
  // beside the target that replaces it only when every byte was written: on any failure the
  // file that was there stays as it was and no temporary file is left. An error while the tree
  // is built, or a failure of the file, is reported once through a message box; a conversion
  // answering FALSE is not (the command shows its own failure text).
  int Export(const std::string& path, UINT storyKey, BOOL constructionStage, BOOL stiffness);

  // Builds the tree: the root "DBPool" with its attributes, "Pairs", the ModelDB pair, then the
  // DesignDB pair. 0 as soon as a database builder answers 0.
  int BuildRootElement();
  // Each fills a group node with its database's "Key" and "Value" holding one table pair a
  // record kind, in the file's order (docs/exchange-files.md); 1.
  int BuildModelDB(CXmlElements* pGroup);
  int BuildDesignDB(CXmlElements* pGroup);
  // "Key" with "xsi:type" = "xsd:string" and the text.
  std::unique_ptr<CXmlElements> MakeKeyElement(const std::string& strText) const;
  // "Value" with "xsi:type" = the type and "Version" = the version in "%d", no text.
  std::unique_ptr<CXmlElements> MakeValueElement(const std::string& strType, int nVersion) const;

  UINT GetStoryKey() const { return m_nStoryKey; }
  BOOL IsConstructionStage() const { return m_bConstructionStage; }
  CFileBase* GetFile() const { return m_pFile.get(); }
  CXmlElements* GetRoot() const { return m_pRootElements.get(); }
  CVZQ_DBConverter* GetConverter() const { return m_pConverter.get(); }

 private:
  UINT m_nStoryKey = 0;
  BOOL m_bConstructionStage = FALSE;
  std::unique_ptr<CVZQ_DBConverter> m_pConverter;
  std::unique_ptr<CFileBase> m_pFile;
  std::unique_ptr<CXmlElements> m_pRootElements;
};
