/*
 * Instantiates the table macro for member states, whose layout and change codes are inline in the
 * header.
 */
#include "platform/db/classmstt.h"

DB_DEFINE_TABLE(CClassMstt)
