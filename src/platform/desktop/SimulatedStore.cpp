#include "platform/desktop/SimulatedStore.h"

#include <array>
#include <utility>

namespace SimulatedStore {

std::optional<Product> find(const std::string& id) {
    // The store listing as the shop shows it: skill packs, then ruby packs, largest first.
    static const std::array<std::pair<const char*, Product>, 9> listing{{
        {"0910006599", {"스킬팩 500", 77000}},
        {"0910006598", {"스킬팩 250", 55000}},
        {"0910006597", {"스킬팩 100", 33000}},
        {"0910006596", {"스킬팩 25", 11000}},
        {"0910006603", {"루비 20000", 99000}},
        {"0910006602", {"루비 7000", 55000}},
        {"0910006601", {"루비3500", 33000}},
        {"0910006600", {"루비1000", 11000}},
        {kPackId, {"스킬팩 250", 55000}},
    }};
    for (const auto& [pid, product] : listing)
        if (id == pid) return product;
    return std::nullopt;
}

}  // namespace SimulatedStore
