#pragma once
// The window's creation tables, built once and kept for a test run: tests read them many
// times, where the window builds them for its construction and drops them.

#include "window/records.h"

namespace kestrin::records {

#define KESTRIN_KEPT(Type, name, build) \
    inline const Type& name() {          \
        static const Type kept = build(); \
        return kept;                      \
    }

KESTRIN_KEPT(Entries, windowRecord, buildWindowRecord)
KESTRIN_KEPT(Batch, batch0, buildBatch0)
KESTRIN_KEPT(Batch, batch1, buildBatch1)
KESTRIN_KEPT(Batch, batch2, buildBatch2)
KESTRIN_KEPT(Batch, batch3, buildBatch3)
KESTRIN_KEPT(Batch, batch4, buildBatch4)
KESTRIN_KEPT(Batch, batch5, buildBatch5)
KESTRIN_KEPT(Batch, batch6, buildBatch6)

#undef KESTRIN_KEPT

}  // namespace kestrin::records
