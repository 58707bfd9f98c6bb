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
  // Lets go of a driver-settings handle that the printer driver handed over.
  void ReleaseDevModeHandle(long long hDevMode) { m_released.push_back(hDevMode); }
  const std::vector<long long>& GetReleasedDevModeHandles() const { return m_released; }
  bool IsCaptureChanged() const { return m_bChanged; }

 protected:
  I_BlackIcePrintMgr_LNKVLX();

 private:
  std::vector<std::string> m_first, m_second;
  std::vector<long long> m_released;
  bool m_bChanged = false;
};

class CBlackIcePrintMgr_VLX : public I_BlackIcePrintMgr_LNKVLX {
 public:
  // The process-wide manager, made on the first call.
  static CBlackIcePrintMgr_VLX* GetInstance();

 private:
  CBlackIcePrintMgr_VLX() = default;
};
