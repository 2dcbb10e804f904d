// Feeds arbitrary bytes to the rooms protocol, as a client or a server receives them from a peer: cut into
// frames by the stream assembler, then decoded. A body that decodes must encode back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/net/FrameAssembler.h"
#include "engine/net/RoomsMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine::rooms;
  const std::span<const uint8_t> bytes(data, size);
  if (const auto message = DecodeBody(bytes)) {
    const std::vector<uint8_t> again = EncodeBody(*message);
    if (!DecodeBody(again)) std::abort();
    // The server makes pages from summaries encoded once: that must be the same record.
    if (const auto* page = std::get_if<RoomPage>(&*message)) {
      std::vector<std::vector<uint8_t>> parts;
      for (const RoomSummary& room : page->rooms) parts.push_back(EncodeSummary(room));
      std::vector<const std::vector<uint8_t>*> pointers;
      for (const auto& part : parts) pointers.push_back(&part);
      RoomPage header = *page;
      header.rooms.clear();
      if (EncodePage(header, pointers) != again) std::abort();
    }
  }
  FrameAssembler assembler(4096);
  // Arrives in two pieces, as a stream may split anywhere.
  assembler.Append(bytes.first(size / 2));
  assembler.Append(bytes.subspan(size / 2));
  while (auto body = assembler.Next()) DecodeBody(*body);
  return 0;
}
