// The PNG encoding of a surface, in memory. Writing the bytes to a file is left to
// WriteFileAtomically (core/atomic_file.h); Surface::WritePng does both.
#pragma once

#include "core/status.h"
#include "platform/surface.h"

#include <cstdint>
#include <vector>

namespace kr::gfx {

// surface as a PNG that decodes to exactly its 8-bit RGB pixels (no alpha, no gamma or text
// chunks), the whole file's bytes: a palette image when the surface has at most 256 colours,
// else RGB. An empty surface is a failure ("the surface is empty"); so is one libpng refuses,
// with its reason.
Result<std::vector<std::uint8_t>> EncodePng(const Surface& surface);

} // namespace kr::gfx
