#pragma once
// The ticket a connection to the game server carries as its password: the web backend gives
// one to the signed-in player just before connecting, and the game server learns from it who
// the connection's player is. Without a signed-in player, or when the backend gives none (it
// may hand out no tickets at all), the ticket is empty: a game server that checks tickets then
// refuses the connection, one that does not accepts it. A ticket is a secret for the short
// time it lives: it is never logged or kept.

#include <functional>
#include <optional>
#include <string>

namespace serverticket {

inline constexpr const char* kPath = "gameserver/ticket";

// Asks for a ticket; done runs once with it or with the empty text, on the main loop (at once
// when there is nobody signed in to ask for).
void Request(std::function<void(const std::string& ticket)> done);
// The ticket of the backend's answer; none when the answer carries none.
std::optional<std::string> Read(const std::string& body);

}  // namespace serverticket
