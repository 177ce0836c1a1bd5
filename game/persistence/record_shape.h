#pragma once
// A look over saved-record bytes before they are decoded into a record. Damaged or foreign
// bytes may claim a list or a map far larger than the file, or nest lists inside lists
// without end; decoding those would exhaust memory or the stack. The look walks the bytes
// once, keeping no values, and stops at the first claim that the bytes cannot hold.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace piecewise {

// Answers what is wrong with `bytes` as one CBOR item, and where: a size larger than the
// bytes themselves, lists or maps nested more than `maxNesting` deep, or malformed input.
// Empty when the bytes can be decoded safely.
std::string CheckRecordShape(const std::vector<std::uint8_t>& bytes, std::size_t maxNesting);

}  // namespace piecewise
