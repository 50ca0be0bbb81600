#pragma once
// The request URL of an action: the base URL, the action's page, its wire name, then its
// parameters as "&key=value", each value percent-encoded UTF-8, read from the player's records.

#include <string>

// `value` is the gift id of "accept_gift" (-1 for all); the other actions ignore it.
std::string buildWwwUrl(const std::string& baseUrl, int action, int value);

// The profile message as it is sent: the stored message without the brackets it is kept in.
std::string messageForServer(const std::string& stored);

// Whether a base URL is one the client may use: http:// or https://, a host, a path ending in "/".
bool isUsableBaseUrl(const std::string& url);
