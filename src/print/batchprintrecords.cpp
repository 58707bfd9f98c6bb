/*
 * Returns option records to their starting state by assigning a newly built record over the old
 * one. The defaults therefore live in the member initialisers of the record types, and changing
 * one there changes the reset too.
 */
#include "batchprintrecords.h"

// The assignment replaces the whole record, so any lists in it become empty as well.
void T_CHK_GRAPHIC::Initialize() { *this = T_CHK_GRAPHIC{}; }
void T_CHECK_TEXT::Initialize() { *this = T_CHECK_TEXT{}; }
void T_CHK_PRINT_MEMBER::Initialize() { *this = T_CHK_PRINT_MEMBER{}; }
void T_CHK_PRINT_LOAD::Initialize() { *this = T_CHK_PRINT_LOAD{}; }
void T_CHK_PRINT_STEEL::Initialize() { *this = T_CHK_PRINT_STEEL{}; }
void T_CHK_PRINT_REBAR::Initialize() { *this = T_CHK_PRINT_REBAR{}; }
void T_CHK_PRINT_DEFORM::Initialize() { *this = T_CHK_PRINT_DEFORM{}; }
void T_CHK_PRINT_CRACK::Initialize() { *this = T_CHK_PRINT_CRACK{}; }
void T_CHK_PRINT_AXIAL::Initialize() { *this = T_CHK_PRINT_AXIAL{}; }
void T_CHK_PRINT_MEMBFORCE::Initialize() { *this = T_CHK_PRINT_MEMBFORCE{}; }
void T_CHK_PRINT_DSGNFORCE::Initialize() { *this = T_CHK_PRINT_DSGNFORCE{}; }
void T_CHK_PRINT_REACTION::Initialize() { *this = T_CHK_PRINT_REACTION{}; }
void T_CHK_PRINT_MODE::Initialize() { *this = T_CHK_PRINT_MODE{}; }
