#include "vzqxmldocument.h"

#include <exception>

#include "platform/base/filebase.h"
#include "platform/base/numformat.h"
#include "platform/base/xmlelements.h"
#include "src/neutral/hqvxmldocument.h"
#include "vzqdbconverter.h"

CVZQ_XmlDocument* g_pExportXmlDocument = nullptr;
BOOL g_bExportStiffness = FALSE;

BOOL IsStiffnessExport() { return g_bExportStiffness ? TRUE : FALSE; }

CVZQ_XmlDocument::CVZQ_XmlDocument() : CVZQ_XmlDocument(nullptr, nullptr) {}

CVZQ_XmlDocument::CVZQ_XmlDocument(std::unique_ptr<CFileBase> pFile, std::unique_ptr<CVZQ_DBConverter> pConverter) {
  m_pFile = pFile ? std::move(pFile) : std::make_unique<CFileBase>();
  m_pRootElements = std::make_unique<CXmlElements>(m_pFile.get());
  m_pConverter = pConverter ? std::move(pConverter) : std::make_unique<CVZQ_DBConverter>();
  g_pExportXmlDocument = this;
  g_bExportStiffness = FALSE;
  m_nStoryKey = 0;
  m_bConstructionStage = FALSE;
}

CVZQ_XmlDocument::~CVZQ_XmlDocument() {
  m_pRootElements.reset();
  m_pFile.reset();
  m_pConverter.reset();
  g_pExportXmlDocument = nullptr;
}

std::unique_ptr<CXmlElements> CVZQ_XmlDocument::MakeKeyElement(const std::string& strText) const {
  return MakeXmlKeyElement(m_pFile.get(), strText);
}

std::unique_ptr<CXmlElements> CVZQ_XmlDocument::MakeValueElement(const std::string& strType, int nVersion) const {
  return MakeXmlValueElement(m_pFile.get(), strType, nVersion);
}

int CVZQ_XmlDocument::BuildDatabase(CXmlElements* pGroup, const std::string& strName) {
  BuildXmlDatabase(m_pFile.get(), pGroup, strName, kVersion);
  return 1;
}

int CVZQ_XmlDocument::BuildModelDB(CXmlElements* pGroup) { return BuildDatabase(pGroup, "ModelDB"); }

int CVZQ_XmlDocument::BuildDesignDB(CXmlElements* pGroup) { return BuildDatabase(pGroup, "DesignDB"); }

int CVZQ_XmlDocument::BuildRootElement() {
  T_ELEMS_XML root;
  root.Initialize();
  root.strName = "DBPool";
  root.AddAttr("name", "velor Vodoreri ZQK File");
  root.AddAttr("xmlns:xsd", "http://www.w3.org/2001/XMLSchema");
  root.AddAttr("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
  m_pRootElements->SetElements(root);

  auto pPairs = MakeXmlNamedNode(m_pFile.get(), "Pairs");
  auto pModelPair = MakeXmlNamedNode(m_pFile.get(), "Pair");
  auto pModelGroup = std::make_unique<CXmlElements>(m_pFile.get());
  if (!BuildModelDB(pModelGroup.get())) return 0;
  pModelPair->AddChild(std::move(pModelGroup));
  pPairs->AddChild(std::move(pModelPair));

  auto pDesignPair = MakeXmlNamedNode(m_pFile.get(), "Pair");
  auto pDesignGroup = std::make_unique<CXmlElements>(m_pFile.get());
  if (!BuildDesignDB(pDesignGroup.get())) return 0;
  pDesignPair->AddChild(std::move(pDesignGroup));
  pPairs->AddChild(std::move(pDesignPair));
  m_pRootElements->AddChild(std::move(pPairs));
  return 1;
}

int CVZQ_XmlDocument::Export(const std::string& path, UINT storyKey, BOOL constructionStage, BOOL stiffness) {
  g_bExportStiffness = stiffness;
  m_pFile->Set_FileName(path);
  m_nStoryKey = storyKey;
  m_bConstructionStage = constructionStage;

  // The conversion and the whole tree first: nothing touches the disk before they are complete.
  try {
    if (!m_pConverter->Convert()) return 0;
    if (!m_pConverter->RefreshDocument()) return 0;
    if (!BuildRootElement()) return 0;
  } catch (...) {
    CHQV_XmlDocument::ReportBuildError(std::current_exception());
    return 0;
  }
  // The writing of the neutral file: a temporary file that replaces the target only when it is
  // complete.
  return CHQV_XmlDocument::WriteTreeToFile(*m_pFile, *m_pRootElements, path) ? 1 : 0;
}
