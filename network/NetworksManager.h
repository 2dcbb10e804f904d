#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/RoomsClient.h"
#include "network/NetworkDataSerializer.h"
#include "network/NetworkFrontEnd.h"
#include "network/NetworkServiceSettings.h"

// The network manager: puts the device on the realtime rooms service, owns the service client and
// the persistent network object "N", and turns wire records into payload bytes and back.
class NetworksManager {
 public:
  // Given as the game version with every connect: clients of other versions never meet.
  static constexpr const char* NETWORK_VERSION = "QDM1.1";
  static constexpr const char* NETWORK_OBJECT = "N";

  static inline NetworkServiceSettings settings;
  static inline NetworkFrontEnd frontEnd;
  // Receives every remote call of the room (the in-room message set).
  static inline std::function<void(const engine::RoomsClient::Call&)> onCall;
  // The service named a new master client of the room (its player name).
  static inline std::function<void(const std::string&)> onMasterChanged;

  // Once at start-up, after the transport was set: creates "N" under the persistent root with the
  // region list, the lobby and the room components, and routes the service's callbacks to them.
  // Returns "N".
  static engine::SceneObject* InitNetworksManager(engine::SceneObject* persistentRoot);

  // The rooms service client of the process.
  static engine::RoomsClient& service();
  // "TCP" or "UDP" (anything else: TCP); the cloud account part calls it before any connect.
  static void SetTransport(const std::string& transport);
  // Lets the cloud account part set the transport from its stored "QRLProtocol"; before InitVECloud.
  static void BindTransport();

  // The directory's last answer; empty before the first one or when it could not be asked.
  static inline std::vector<engine::rooms::RegionEntry> regionEntries;
  static const engine::rooms::RegionEntry* FindRegionEntry(const std::string& code);
  // The port of an entry for the transport in use.
  static uint16_t PortOf(const engine::rooms::RegionEntry& entry);

  // The component of that type on the network object (the region list, the lobby, the room); null
  // before the start-up made it.
  template <class T>
  static T* GetNetworkComponent() {
    if (!engine::Engine::Exists()) return nullptr;
    engine::Engine& engine = engine::Engine::Current();
    for (int i = 0; i < engine.rootCount(); ++i)
      if (T* found = engine.GetRoot(i)->GetComponentInChildren<T>()) return found;
    return nullptr;
  }

  // Forgets the network object's statics and the service client (tests).
  static void Reset();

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
