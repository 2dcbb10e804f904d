#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// One field of a record in a codec's field table: its number on the wire, the member holding it, and
// for texts, byte arrays and repeated fields an upper bound on what the reader takes (0: the codec's
// default bound).
template <class Record, class Member>
struct ProtoField {
  uint32_t number;
  Member Record::*member;
  size_t limit;
};

template <class Record, class Member>
constexpr ProtoField<Record, Member> Field(uint32_t number, Member Record::*member, size_t limit = 0) {
  return {number, member, limit};
}

}  // namespace engine
