#pragma once
// The stand-in's pickups in open rooms: every interval it places one in each room that has
// fighters (while fewer than kMaxPerRoom lie there), with the gadget ids taken in turn, as an
// object of its own in the room's group (initial data: the gadget id). The first
// "PegarGadget" on a pickup's view from a fighter of its room announces the taker to the room
// ("UpdateLogGadget", with the name, tag and colour from the server's own records) and
// removes the pickup on every client; a later claim finds no pickup and is dropped, and so is
// one from a spectator.
//
// What a pickup gives (life, energy, money, ...) is applied by the taker's own client; the
// server neither checks nor records it.

#include <map>
#include <vector>

#include "engine/core/Math.h"

namespace gameserver {

class GameServer;
class Rooms;

struct GadgetOptions {
  // Seconds between two placements; 0 or less places none by itself.
  double interval = 20;
};

class Gadgets {
 public:
  // The pickup's template, the same on every client.
  static constexpr const char* kTemplate = "Arena/Gadget";
  // Gadget ids placed, 0 to kKinds − 1.
  static constexpr int kKinds = 7;
  static constexpr int kMaxPerRoom = 3;

  Gadgets(GameServer& server, Rooms& rooms, GadgetOptions options = {});
  Gadgets(const Gadgets&) = delete;
  Gadgets& operator=(const Gadgets&) = delete;

  // Places a pickup of gadgetID in a room that has fighters; its view id, or 0.
  int Place(int groupID, int gadgetID);
  // The view ids of the pickups lying in a room.
  std::vector<int> PickupsIn(int groupID) const;
  // How many pickups have been taken, each counted once.
  int Taken() const { return taken_; }

 private:
  struct Pickup {
    int group = 0;
    int gadgetID = 0;
  };
  // One round of the interval: removes the pickups of rooms left without fighters, then places.
  void PlaceInEveryRoom();
  void Take(int player, int viewId);

  GameServer& server_;
  Rooms& rooms_;
  std::map<int, Pickup> pickups_;  // by view id
  int nextKind_ = 0;
  int nextPoint_ = 0;
  int taken_ = 0;
};

}  // namespace gameserver
