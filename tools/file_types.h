#pragma once
// The program's fixed set of fourteen file types, built once at start-up. The dump's open
// dialog offers eight of them.

#include "framework/services/filetype.h"

#include <memory>
#include <vector>

namespace kestrin::FileTypes {

void initialize();

using TypePtr = fw::FileTypePtr;
TypePtr Text();
TypePtr acceptall();
TypePtr jpegType();
TypePtr pngType();
TypePtr pictType();
TypePtr gifType();
TypePtr tiffType();
TypePtr aiffType();
TypePtr midiType();
TypePtr mpeg3Type();
TypePtr wavType();
TypePtr quicktimeType();
TypePtr mpeg4Type();
TypePtr Any();

// Every type in creation order.
const std::vector<TypePtr>& all();

}  // namespace kestrin::FileTypes
