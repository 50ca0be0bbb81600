/*
 * XORs a buffer in place with a repeating key.
 */
#include "player/Confuser.h"

namespace Confuser {

void run(char* data, std::size_t length, const char* key, std::size_t keyLength) {
    // Guards the modulo below against zero.
    if (keyLength == 0) return;
    for (std::size_t i = 0; i < length; ++i) data[i] = static_cast<char>(data[i] ^ key[i % keyLength]);
}

}  // namespace Confuser
