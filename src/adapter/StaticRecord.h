#pragma once
// Driver records that live in the image's static data for the whole run, one per use.
//
// The request record of the access library carries a 4-byte buffer address. Static data lies
// below 4 GB in every build (the 64-bit test build links the image there), whereas the stack
// and the heap may lie higher; a record kept here also keeps its contents between requests and
// costs no allocation in the poll tick. Every such buffer of the program is declared through
// this one type: StaticRecord<ConfigRecord, struct StatusQuery>::get().
#include <array>
#include <cstdint>

#include "adapter/Oids.h"

namespace wlan {

template <typename Record, typename Use>
struct StaticRecord {
    static Record& get() {
        static Record record{};
        return record;
    }
};

// Data for the requests whose data means nothing to the driver: the probe, scan start and stop,
// and the counter reset. Replies landing here are never read.
inline std::array<std::uint8_t, record_size::kScratch>& scratchRequestBuffer() {
    return StaticRecord<std::array<std::uint8_t, record_size::kScratch>, struct Scratch>::get();
}

}  // namespace wlan
