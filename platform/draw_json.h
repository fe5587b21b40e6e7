// Recorded drawing calls as JSON, one object a call, for the probe tool's JSON Lines.
#pragma once

#include "platform/device_context.h"

#include <string>
#include <string_view>

namespace kr::gfx {

// One JSON object on one line (no newline at the end), keys in this order:
//   {"call":"MoveTo","to":[x,y],"clip":[l,t,r,b]}
//   {"call":"LineTo","from":[x,y],"to":[x,y],"pen":{"style":"solid","width":3,
//    "color":[r,g,b]},"clip":[l,t,r,b]}
//     a dotted pen of width 1 adds "bkColor":[r,g,b],"bkMode":"opaque"|"transparent"
//     after the pen, as they paint its gaps
//   {"call":"Rectangle","rect":[l,t,r,b],"pen":{...},"brush":{"color":[r,g,b]},"clip":[...]}
//   {"call":"TextOut","at":[x,y],"text":"...","textColor":[r,g,b],"bkColor":[r,g,b],
//    "bkMode":"opaque","clip":[...]}
//   {"call":"BitBlt","to":[x,y],"source":[l,t,r,b],"clip":[...]}
//   {"call":"FillRect","rect":[l,t,r,b],"brush":{"color":[r,g,b]},"clip":[...]}
// Texts keep every character, spaces included, quoted by JsonQuote (core/json_quote.h).
std::string ToJson(const DrawEntry& entry);

} // namespace kr::gfx
