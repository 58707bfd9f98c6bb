// The print-capture manager: collects the files that the capturing printer produced.
#pragma once

#include <string>
#include <vector>

class I_BlackIcePrintMgr_LNKVLX {
 public:
  virtual ~I_BlackIcePrintMgr_LNKVLX();
  // The registered manager, null while none exists.
  static I_BlackIcePrintMgr_LNKVLX* Instance();

  void AddCapturedFileFirst(const std::string& file);
  void AddCapturedFileSecond(const std::string& file);
  const std::vector<std::string>& GetCapturedFilesFirst() const { return m_first; }
  const std::vector<std::string>& GetCapturedFilesSecond() const { return m_second; }
  bool IsCaptureChanged() const { return m_bChanged; }

 protected:
  I_BlackIcePrintMgr_LNKVLX();

 private:
  std::vector<std::string> m_first, m_second;
  bool m_bChanged = false;
};

class CBlackIcePrintMgr_VLX : public I_BlackIcePrintMgr_LNKVLX {
 public:
  // The process-wide manager, made on the first call.
  static CBlackIcePrintMgr_VLX* GetInstance();

 private:
  CBlackIcePrintMgr_VLX() = default;
};
