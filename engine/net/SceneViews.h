#pragma once
// The fixed ids of the scene views: the channels that exist in the client's scenes before any
// network instantiation, and by which the game server addresses them. The client's scenes and
// the server stand-in both read them from here, so the two sides never disagree.
//
// Views of instantiated objects get their ids from the server, from kFirstInstantiatedView on.

namespace engine::sceneviews {

// The connection's own channel, on the service locator's object (every scene).
inline constexpr int kNetworkClient = 1;
// The lobby channel, made in the main menu and kept across scene loads.
inline constexpr int kMenuServer = 2;
// The single-match channel, made in the main menu and kept across scene loads.
inline constexpr int kRoomSingle = 3;
// The open-room channel of the arena scene.
inline constexpr int kRoom = 4;

inline constexpr int kFirstInstantiatedView = 1000;

}  // namespace engine::sceneviews
