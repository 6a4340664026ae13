// Little-endian integers into byte buffers, for the files the tests write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Writes 16-bit and 32-bit integers low byte first, either growing a buffer or overwriting bytes
// in place. The 32-bit forms send the low half and then the high half through the 16-bit ones, so
// 0x04034b50 becomes 50 4B 03 04.
inline void Append16(std::vector<unsigned char>& out, uint16_t v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

inline void Append32(std::vector<unsigned char>& out, uint32_t v)
{
    Append16(out, static_cast<uint16_t>(v));
    Append16(out, static_cast<uint16_t>(v >> 16));
}

// The buffer does not grow here: offset + 1 must already lie inside it.
inline void PutU16(std::vector<unsigned char>& bytes, size_t offset, uint16_t value)
{
    bytes[offset] = static_cast<unsigned char>(value);
    bytes[offset + 1] = static_cast<unsigned char>(value >> 8);
}

inline void PutU32(std::vector<unsigned char>& bytes, size_t offset, uint32_t value)
{
    PutU16(bytes, offset, static_cast<uint16_t>(value));
    PutU16(bytes, offset + 2, static_cast<uint16_t>(value >> 16));
}
