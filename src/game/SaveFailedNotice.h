#pragma once
// The player is told once that the progress cannot be saved, and why: a full disk, a read-only or
// missing data folder, a record that cannot be read, another copy of the game on the same folder.
// The game goes on; only the saves fail (the records' SaveHealth keeps the reason).

namespace engine {
class Node;
}

namespace SaveFailedNotice {

// Opens the notice over `screen` when a save has failed and the player has not been told yet.
// Returns whether it was opened.
bool showOnce(engine::Node& screen);

}  // namespace SaveFailedNotice
