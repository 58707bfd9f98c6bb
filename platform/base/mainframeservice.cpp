/*
 * Tracks the newest services object; once that is destroyed GetMySelf gives null, even if older
 * objects live.
 */
#include "mainframeservice.h"

namespace {
I_MainFrameBase*& Live() {
  static I_MainFrameBase* p = nullptr;
  return p;
}
}  // namespace

I_MainFrameBase::I_MainFrameBase() { Live() = this; }

I_MainFrameBase::~I_MainFrameBase() {
  if (Live() == this) Live() = nullptr;
}

I_MainFrameBase* I_MainFrameBase::GetMySelf() { return Live(); }
