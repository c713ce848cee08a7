// The saved game's records: an input is one record (cut or padded with zeros to its size), then
// one byte choosing where the game runs (space, or the planet battle). The record is read as a
// saved game reads it, and a few frames of the game then work with what it holds.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "combat_fixture.h"

namespace fuzz {

inline std::vector<uint8_t> RecordBytes(const uint8_t* data, size_t size, size_t recordSize) {
    std::vector<uint8_t> record(recordSize, 0);
    std::memcpy(record.data(), data, size < recordSize ? size : recordSize);
    return record;
}

inline GameMode RecordMode(const uint8_t* data, size_t size, size_t recordSize) {
    return size > recordSize && (data[recordSize] & 1) ? kModePlanetBattle : kModeSpace;
}

}  // namespace fuzz
