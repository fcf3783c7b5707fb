// Reads rich text files (RTF) into runs of formatted text.
//
// What it understands: paragraphs and line breaks, tabs, \uN with its
// fallback count \ucN, \'hh bytes in the document's code page (\ansicpgN;
// GBK when the file names none) or in the code page of the current font
// (\fcharsetN, \cpgN), raw 8-bit bytes the same way, the colour table and
// \cf, \b, \i, \ul, \strike, \fs, \f with the font table, \plain. Groups
// it cannot show are skipped whole: \* destinations, pictures, objects,
// headers and footers, the style sheet, document information, field
// instructions (the field's result is kept) and the like; \binN data is
// stepped over.
//
// Damaged input never crashes or hangs: the reader goes once through the
// bytes, keeps what it could read from a truncated file or one with
// unbalanced braces, and fails only when the bytes are not RTF at all.
//
//   Result<RtfDocument> doc = ReadRtf(bytes);
//   if (!doc) Show(doc.message());
#pragma once

#include <string_view>

#include "platform/RtfDocument.h"
#include "platform/Status.h"

namespace chengyao {

// True when the bytes start as an RTF file ("{\rtf", after an optional
// UTF-8 byte order mark and white space).
bool LooksLikeRtf(std::string_view bytes);

Result<RtfDocument> ReadRtf(std::string_view bytes);

}  // namespace chengyao
