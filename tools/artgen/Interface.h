#pragma once
// The interface's pictures: the money kinds and currencies, the menu entries, the rewards and
// items, the upgrades, abilities and techniques, the clans and friends, the wheels and their
// pointer, the pickups, the team marks, the flags and the match banners. Every picture the
// data or the client names under Icons/, Gadgets/, Teams/, Banners/ and UI/ is drawn here.

namespace artgen {

void InterfaceArt();

}  // namespace artgen
