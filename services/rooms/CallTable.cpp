/*
 * Holds the table of permitted calls and checks an incoming call's name, target and argument kind
 * against it.
 */
#include "services/rooms/CallTable.h"

namespace rooms_server {

using engine::rooms::CallTarget;

// Names must be distinct, since Add replaces an earlier entry of the same name.
CallTable CallTable::Game() {
  CallTable t;
  // Anyone in the room: readiness, the answers to it, skins and the own state message.
  t.Add("OnMsgReady", {CallTarget::Others, Argument::Bytes, false});
  t.Add("OnMsgReadyResponse", {CallTarget::Player, Argument::Bytes, false});
  t.Add("OnMsgSkins", {CallTarget::Others, Argument::Bytes, false});
  t.Add("OnMsgUpdatePlayer", {CallTarget::Master, Argument::Bytes, false});
  // The master client's calls.
  t.Add("OnMsgResponse", {CallTarget::Player, Argument::Int, true});
  t.Add("OnMsgResponseStart", {CallTarget::Player, Argument::Text, true});
  t.Add("OnMsgCountingStart", {CallTarget::Master, Argument::None, true});
  t.Add("OnMsgCounting", {CallTarget::All, Argument::Int, true});
  t.Add("OnMsgStart", {CallTarget::All, Argument::Text, true});
  t.Add("OnMsgUpdatePlayers", {CallTarget::All, Argument::Bytes, true});
  t.Add("OnMsgFinished", {CallTarget::All, Argument::Text, true});
  return t;
}

// Returns null for an unknown name. The pointer stays valid while other names are added, as map
// nodes do not move.
const CallTable::Entry* CallTable::Find(const std::string& name) const {
  auto it = entries.find(name);
  return it == entries.end() ? nullptr : &it->second;
}

// OnMsgCounting fits with target All and argument index 1; index 2, a text, does not. masterOnly
// is not checked here: the caller reads it through entry, which is null for unknown names and set
// even when the call does not fit.
bool CallTable::Fits(const engine::rooms::SendCall& call, const Entry*& entry) const {
  entry = Find(call.name);
  return entry != nullptr && entry->target == call.target &&
         static_cast<size_t>(entry->argument) == call.argument.index();
}

}  // namespace rooms_server
