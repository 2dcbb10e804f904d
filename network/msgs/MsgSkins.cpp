/*
 * Sends this player's new skins to the others and stores those that arrive. A received entry must
 * pass the kind, duplicate and content checks, then gets a name built from its sender and replaces
 * the skin that _stored records for that sender and kind.
 */
#include "network/msgs/MsgSkins.h"

#include <set>

#include "network/NetworksManager.h"
#include "network/msgs/MsgService.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/RemoteSkinName.h"

void MsgSkins::TriggerNetworkEvent(const NetworkUpdateSkins& skins) {
  MsgService::current().Send(CALL_SKINS, engine::rooms::CallTarget::Others,
                             NetworksManager::SerializeNetworkData(skins), {});
}

void MsgSkins::OnMsgSkins(const MsgTable::Call& call) {
  MsgService& service = MsgService::current();
  if (call.sender.empty() || call.sender == service.LocalIdentify()) return;
  const auto& bytes = std::get<std::vector<uint8_t>>(call.argument);
  const std::optional<NetworkUpdateSkins> update =
      NetworksManager::DeSerializeNetworkData<NetworkUpdateSkins>(bytes);
  if (!update) return;
  // The first entry of a kind claims it, even if its name or image then proves empty; a second
  // Cape in one update is skipped.
  std::set<std::string> taken;
  for (const auto& [kind, entry] : update->skins) {
    // One skin per kind a player wears, with a name and an image; anything else is not a skin of its.
    if (!IsSentKind(kind) || !entry || !taken.insert(kind).second) continue;
    const NetworkSkin& skin = *entry;
    if (!skin.name || skin.name->empty() || !skin.data || skin.data->empty()) continue;
    const std::string name = RemoteSkinName(call.sender, *skin.name);
    auto& stored = _stored[{call.sender, kind}];
    // An empty name means nothing was stored yet, and an unchanged name skips the removal.
    if (!stored.empty() && stored != name) {
      if (auto old = MobSkinsManager::GetSkinFromAllAvailable(kind, stored))
        MobSkinsManager::DelRemoteSkin(kind, old);
    }
    MobSkinsManager::AddRemoteSkin(kind, name, *skin.data);
    stored = name;
  }
}
