#include "platform/desktop/SimulatedStore.h"

#include "player/ShopCatalogue.h"

namespace SimulatedStore {

std::optional<Product> find(const std::string& id) {
    // The main menu's pack is the shop's second package under an id of its own.
    const std::string productId =
        id == kPackId ? ShopCatalogue::productId(ShopCatalogue::ITEM_PACKAGE, 1) : id;
    const auto p = ShopCatalogue::findStoreProduct(productId);
    if (!p) return std::nullopt;
    return Product{p->name, p->priceWon};
}

}  // namespace SimulatedStore
