#pragma once
// Whether this device has registered its profile on a given server. Kept apart from
// Prefs::isFirstPlay, which the title clears at the very first start (long before any profile is
// sent): the profile editor asks this mark instead, so the first registration is really sent, and
// to each server the game is pointed at. One line per server and device in "server_registrations" in
// the data folder: the base URL and a hash of the device id (the id itself is kept nowhere new).

#include <string>

namespace ServerRegistration {

bool isRegistered(const std::string& baseUrl, const std::string& device);
// Records (or forgets) the mark; false when the file cannot be written.
bool setRegistered(const std::string& baseUrl, const std::string& device, bool registered);

}  // namespace ServerRegistration
