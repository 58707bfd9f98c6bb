// The figure generator as the batch figure print reaches it: every call goes to the newest live
// generator (CWQMFigure::m_pMyself), so the print dialog below the graphic subsystem never names
// it. The generator draws its page pictures on a canvas of its own; no figure window is needed.
#pragma once

#include "src/print/batchprintfiguredlg.h"

class CWQMFigure;

class CWQMBatchFigureMaker : public IBatchFigureMaker {
 public:
  // The process's one maker, installed for the batch print dialog.
  static void Install();

  bool Exists() const override;
  bool PrepareFigureWindow() override;
  void SetInitPrint(int nInit) override;
  void SetPrintMode(int nMode) override;
  void SetFigureMode() override;
  void SetDrawMode(int nMode) override;
  int MakeKind(int nKind, const CBatchPrintFigureDlg& dlg, const std::string& strMode) override;
  void TakePages(int nKind, std::vector<std::vector<unsigned char>>& pictures,
                 std::vector<std::string>& captions) override;
  void RemoveDWGArray() override;
  void ReadFontSizeFromRegistryForFigure() override;
  std::string GetQuasiPermanantLcomName() const override;
  IDWGFileTarget* GetDWGFileTarget() override;
};
