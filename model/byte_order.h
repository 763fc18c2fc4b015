#pragma once
// Every number inside a record image is big-endian, in memory as on disk. These helpers are the
// only way the code reads or writes one.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr uint16_t swap16(uint16_t value) { return static_cast<uint16_t>((value >> 8) | (value << 8)); }

constexpr uint32_t swap32(uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

inline uint16_t load_be16(const uint8_t* at) {
    uint16_t value;
    std::memcpy(&value, at, 2);
    return std::endian::native == std::endian::little ? swap16(value) : value;
}

inline uint32_t load_be32(const uint8_t* at) {
    uint32_t value;
    std::memcpy(&value, at, 4);
    return std::endian::native == std::endian::little ? swap32(value) : value;
}

inline void store_be16(uint8_t* at, uint16_t value) {
    if (std::endian::native == std::endian::little) value = swap16(value);
    std::memcpy(at, &value, 2);
}

inline void store_be32(uint8_t* at, uint32_t value) {
    if (std::endian::native == std::endian::little) value = swap32(value);
    std::memcpy(at, &value, 4);
}
