// The window front end's sounds: each message type's sound name and the files "sound.cfg" lists
// for it in the sound directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int SOUND_FILES_MAX = 16;  // files one name may list

struct sound_list {
    std::vector<std::vector<std::string>> files;  // by message type: the paths that exist
};

// The name "sound.cfg" knows the message type's sound by; "" for none.
const char *sound_name(int type);
// Reads dir/sound.cfg; false when it cannot be read.
bool read_sound_list(const std::string &dir, sound_list &list);
// One of the type's files, chosen by the number; nullptr when it has none.
const std::string *pick_sound(const sound_list &list, int type, uint32_t choice);
