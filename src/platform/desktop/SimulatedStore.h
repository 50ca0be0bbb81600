#pragma once
// SimulatedStore: what the desktop host's pretend store knows about the products the game sells:
// a name and a price to show before the player confirms, read from the shop's own catalogue. No
// money ever changes hands.

#include <optional>
#include <string>

namespace SimulatedStore {

struct Product {
    std::string name;
    int priceWon = 0;
};

// The skill pack of the main menu (purchasePack1).
inline constexpr const char* kPackId = "pack1";

// Null for an id the store does not list.
std::optional<Product> find(const std::string& productId);

}  // namespace SimulatedStore
