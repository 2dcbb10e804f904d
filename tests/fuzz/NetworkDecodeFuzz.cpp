// Feeds arbitrary bytes to the decoders of every payload a peer can send. A payload that is taken must
// come back unchanged through a re-encoding; anything else must be refused without a fault.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "network/NetworksManager.h"

namespace {

template <class T>
void Check(std::span<const uint8_t> bytes) {
  const std::optional<T> record = NetworksManager::DeSerializeNetworkData<T>(bytes);
  if (!record) return;
  const std::optional<T> again =
      NetworksManager::DeSerializeNetworkData<T>(NetworksManager::SerializeNetworkData(*record));
  if (!again || !(*again == *record)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  Check<NetworkMsg>(bytes);
  Check<NetworkMsgs>(bytes);
  Check<NetworkPlayerData>(bytes);
  Check<NetworkUpdateSkins>(bytes);
  return 0;
}
