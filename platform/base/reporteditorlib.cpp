/*
 * Keeps a getter, not an object, so each lookup calls it again.
 */
#include "reporteditorlib.h"

namespace {
IReportEditorLib::Getter g_getter = nullptr;
}  // namespace

IReportEditorLib* IReportEditorLib::GetInstance() { return g_getter ? &g_getter() : nullptr; }

void IReportEditorLib::SetGetter(Getter fn) { g_getter = fn; }
