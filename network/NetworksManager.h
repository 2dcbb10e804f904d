#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "network/NetworkDataSerializer.h"

// The network manager. For now it offers the turning of wire records into payload bytes and back.
class NetworksManager {
 public:
  // The protocol-buffers encoding of one wire record, with no envelope.
  template <class T>
  static std::vector<uint8_t> SerializeNetworkData(const T& record) {
    return NetworkDataSerializer::Serialize(record);
  }

  // A new record of type T read from the whole of bytes. Peer bytes that are malformed, exceed the
  // codec's bounds or hold non-finite floats give std::nullopt: the caller drops the payload and keeps
  // whatever state it had.
  template <class T>
  static std::optional<T> DeSerializeNetworkData(std::span<const uint8_t> bytes) {
    return NetworkDataSerializer::Deserialize<T>(bytes);
  }
};
