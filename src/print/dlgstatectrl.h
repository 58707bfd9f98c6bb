// The dialog-state store of an open model: a copy of every batch-print option record, kept
// between openings of the batch print for as long as the model is open. Set stores a copy, Get
// copies the stored record over the caller's. Three flags say what has been filled: every record
// (the dialog was closed once), the lists that depend on analysis results, and those that depend
// on design results; they start clear and stay set.
//
// One store per open document: ForDoc finds or makes it, ReleaseDoc drops it when the document
// goes away.
#pragma once

#include "src/print/batchprintrecords.h"

class CDBDoc;

class CDlgStateCtrl {
 public:
  static CDlgStateCtrl& ForDoc(const CDBDoc* pDoc);
  static void ReleaseDoc(const CDBDoc* pDoc);

  void SetBatchPrintFigure_Graphic(const T_CHK_GRAPHIC& rec) { m_Graphic = rec; }
  void GetBatchPrintFigure_Graphic(T_CHK_GRAPHIC& rec) const { rec = m_Graphic; }
  void SetBatchPrintFigure_Text(const T_CHECK_TEXT& rec) { m_Text = rec; }
  void GetBatchPrintFigure_Text(T_CHECK_TEXT& rec) const { rec = m_Text; }
  void SetBatchPrintFigure_Member(const T_CHK_PRINT_MEMBER& rec) { m_Member = rec; }
  void GetBatchPrintFigure_Member(T_CHK_PRINT_MEMBER& rec) const { rec = m_Member; }
  void SetBatchPrintFigure_Load(const T_CHK_PRINT_LOAD& rec) { m_Load = rec; }
  void GetBatchPrintFigure_Load(T_CHK_PRINT_LOAD& rec) const { rec = m_Load; }
  void SetBatchPrintFigure_Steel(const T_CHK_PRINT_STEEL& rec) { m_Steel = rec; }
  void GetBatchPrintFigure_Steel(T_CHK_PRINT_STEEL& rec) const { rec = m_Steel; }
  void SetBatchPrintFigure_Rebar(const T_CHK_PRINT_REBAR& rec) { m_Rebar = rec; }
  void GetBatchPrintFigure_Rebar(T_CHK_PRINT_REBAR& rec) const { rec = m_Rebar; }
  void SetBatchPrintFigure_Deform(const T_CHK_PRINT_DEFORM& rec) { m_Deform = rec; }
  void GetBatchPrintFigure_Deform(T_CHK_PRINT_DEFORM& rec) const { rec = m_Deform; }
  void SetBatchPrintFigure_Crack(const T_CHK_PRINT_CRACK& rec) { m_Crack = rec; }
  void GetBatchPrintFigure_Crack(T_CHK_PRINT_CRACK& rec) const { rec = m_Crack; }
  void SetBatchPrintFigure_Axial(const T_CHK_PRINT_AXIAL& rec) { m_Axial = rec; }
  void GetBatchPrintFigure_Axial(T_CHK_PRINT_AXIAL& rec) const { rec = m_Axial; }
  void SetBatchPrintFigure_MembForce(const T_CHK_PRINT_MEMBFORCE& rec) { m_MembForce = rec; }
  void GetBatchPrintFigure_MembForce(T_CHK_PRINT_MEMBFORCE& rec) const { rec = m_MembForce; }
  void SetBatchPrintFigure_DsgnForce(const T_CHK_PRINT_DSGNFORCE& rec) { m_DsgnForce = rec; }
  void GetBatchPrintFigure_DsgnForce(T_CHK_PRINT_DSGNFORCE& rec) const { rec = m_DsgnForce; }
  void SetBatchPrintFigure_Reaction(const T_CHK_PRINT_REACTION& rec) { m_Reaction = rec; }
  void GetBatchPrintFigure_Reaction(T_CHK_PRINT_REACTION& rec) const { rec = m_Reaction; }
  void SetBatchPrintFigure_Mode(const T_CHK_PRINT_MODE& rec) { m_Mode = rec; }
  void GetBatchPrintFigure_Mode(T_CHK_PRINT_MODE& rec) const { rec = m_Mode; }

  bool GetInit() const { return m_bInit; }
  void SetInit() { m_bInit = true; }
  bool GetInit_Analysis() const { return m_bInitAnalysis; }
  void SetInit_Analysis() { m_bInitAnalysis = true; }
  bool GetInit_Design() const { return m_bInitDesign; }
  void SetInit_Design() { m_bInitDesign = true; }

 private:
  T_CHK_GRAPHIC m_Graphic;
  T_CHECK_TEXT m_Text;
  T_CHK_PRINT_MEMBER m_Member;
  T_CHK_PRINT_LOAD m_Load;
  T_CHK_PRINT_STEEL m_Steel;
  T_CHK_PRINT_REBAR m_Rebar;
  T_CHK_PRINT_DEFORM m_Deform;
  T_CHK_PRINT_CRACK m_Crack;
  T_CHK_PRINT_AXIAL m_Axial;
  T_CHK_PRINT_MEMBFORCE m_MembForce;
  T_CHK_PRINT_DSGNFORCE m_DsgnForce;
  T_CHK_PRINT_REACTION m_Reaction;
  T_CHK_PRINT_MODE m_Mode;
  bool m_bInit = false;
  bool m_bInitAnalysis = false;
  bool m_bInitDesign = false;
};
