// A private copy of a lib tree for a test, as good as the original to the game.
#pragma once

#include <filesystem>

// Copies the tree and gives every copied file its original's modification time, so that a cache
// older than its text file stays older in the copy and is rebuilt there, as it would be in place.
// The tree may be in use by other processes while it is copied.
// (A plain recursive copy stamps each file with the moment it was copied, which can make a stale
// cache look newer than its text.)
void copy_lib_tree(const std::filesystem::path &from, const std::filesystem::path &to);
