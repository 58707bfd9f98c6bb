/*
 * Defines the one pointer through which libraries find the program's IProductInfo.
 */
#include "productinfo.h"

IProductInfo* IProductInfo::m_pInstance = nullptr;
