#pragma once
#include <cstddef>

// The save files' scrambler: a repeating-key XOR. It keeps casual eyes and editors off the records;
// it is not encryption. Applying it twice with the same key restores the data.
namespace Confuser {

// data[i] ^= key[i % keyLength] for i < length. An empty key leaves the data as it is.
void run(char* data, std::size_t length, const char* key, std::size_t keyLength);

}  // namespace Confuser
