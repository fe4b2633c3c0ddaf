/*
 * Keeps a few pickups lying in each room with fighters and settles who gets each one. The timer
 * round and the claim handler both run from the server's Poll and share pickups_, which maps a
 * view id to its room and gadget id. Place creates the network object first and records it under
 * the view id it gets back, and Take honours a claim while that record exists. The server keeps
 * the network object itself, so a pickup's removal takes both an erase here and a DestroyObject
 * there.
 */
#include "tools/gameserver/Gadgets.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Rooms.h"

namespace gameserver {

namespace log = engine::log;

namespace {
// Where pickups lie: on the sample maps' ground, away from the spawn points.
const engine::Vector3 kPoints[] = {
    {-10, 0.5f, 0}, {-4.5f, 0.5f, 0}, {0, 0.5f, 0}, {4.5f, 0.5f, 0}, {10, 0.5f, 0}};
}  // namespace

// The handler and the timer capture this and stay registered with the server, so the Gadgets
// object has to stay alive for as long as the server is polled.
Gadgets::Gadgets(GameServer& server, Rooms& rooms, GadgetOptions options)
    : server_(server), rooms_(rooms) {
  server_.OnObjectCall("PegarGadget", {}, [this](int player, int viewId, const engine::NetValues&) {
    Take(player, viewId);
  });
  if (options.interval > 0) server_.Every(options.interval, [this] { PlaceInEveryRoom(); });
}

std::vector<int> Gadgets::PickupsIn(int groupID) const {
  std::vector<int> out;
  for (const auto& [view, pickup] : pickups_)
    if (pickup.group == groupID) out.push_back(view);
  return out;
}

int Gadgets::Place(int groupID, int gadgetID) {
  if (rooms_.MembersOf(groupID).empty()) return 0;
  Spawn spawn;
  spawn.owner = 0;
  spawn.group = groupID;
  spawn.ownerTemplate = spawn.remoteTemplate = kTemplate;
  spawn.fighter = false;
  // The counter runs on across rooms and wraps over the five points: a count of 7 gives index 2,
  // the point at x 0.
  spawn.position = kPoints[size_t(nextPoint_++) % std::size(kPoints)];
  spawn.initialData = {int32_t(gadgetID)};
  const int view = server_.Instantiate(spawn);
  if (view == 0) return 0;
  pickups_[view] = {groupID, gadgetID};
  log::Info(log::Cat("room ", groupID, ": gadget ", gadgetID, " placed"));
  return view;
}

void Gadgets::PlaceInEveryRoom() {
  for (auto it = pickups_.begin(); it != pickups_.end();) {
    if (!rooms_.MembersOf(it->second.group).empty()) {
      ++it;
      continue;
    }
    // The view id is read from the entry, so the object is destroyed before the entry is erased.
    // The erase returns the next iterator, which is why this branch does not advance it.
    server_.DestroyObject(it->first);
    it = pickups_.erase(it);
  }
  for (int group : rooms_.GroupIds()) {
    if (rooms_.MembersOf(group).empty() || PickupsIn(group).size() >= size_t(kMaxPerRoom)) continue;
    Place(group, nextKind_);
    // The kind moves on with every attempt, whatever the room: with nextKind_ at 6, the first room
    // gets gadget 6 and the next one gadget 0.
    nextKind_ = (nextKind_ + 1) % kKinds;
  }
}

void Gadgets::Take(int player, int viewId) {
  auto it = pickups_.find(viewId);
  if (it == pickups_.end()) {
    log::Info(log::Cat("gadget ", viewId, ": claimed by player ", player, " once gone; dropped"));
    return;
  }
  const int group = it->second.group;
  const std::vector<int> fighters = rooms_.MembersOf(group);
  if (std::find(fighters.begin(), fighters.end(), player) == fighters.end()) {
    log::Info(log::Cat("gadget ", viewId, ": player ", player, " is no fighter of room ", group,
                       "; dropped"));
    return;
  }
  const int gadgetID = it->second.gadgetID;
  // The group and gadget id are copied out beforehand because the erase invalidates the iterator.
  // With the record gone, a second claim on this view ends at the lookup above, so taken_ rises
  // once per pickup.
  pickups_.erase(it);
  ++taken_;
  const Rooms::Identity who = rooms_.IdentityOf(player);
  rooms_.SendToRoom(group, "UpdateLogGadget",
                    {who.name, who.tag, int32_t(who.colour), int32_t(gadgetID)});
  server_.DestroyObject(viewId);
  log::Info(log::Cat("room ", group, ": player ", player, " took gadget ", gadgetID));
}

}  // namespace gameserver
