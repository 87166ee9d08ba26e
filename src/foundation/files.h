// The small file layer: paths, stream files with line reading, and binary descriptors.
#pragma once

#include <cstddef>
#include <cstdio>

constexpr char PATH_SEPARATOR[] = "/";
constexpr size_t RAW_CHUNK = 16384;

// Access modes of open_file_raw.
constexpr int FILE_READ = 0;
constexpr int FILE_WRITE = 1;
constexpr int FILE_READ_WRITE = 2;

// Lock kinds of lock_file_raw.
constexpr int FILE_UNLOCK = 0;
constexpr int FILE_LOCK_SHARED = 1;
constexpr int FILE_LOCK_EXCLUSIVE = 2;

int expand_path(char *buffer, size_t size, const char *user_path);
// The file is the game's text (Shift_JIS); the result is a path on disk, where names are UTF-8.
void join_path(char *buffer, size_t size, const char *directory, const char *file);
// A name that stays in the directory it is joined to: not empty, no separator, not hidden, not
// starting with '~' (which join_path would take as a path of its own).
bool is_plain_file_name(const char *name);
// The path of a file the player named in the user directory; false for a name that is not plain.
bool user_file_path(char *buffer, size_t size, const char *name);
// The path with its last part in Shift_JIS, as older versions named their files; false when that
// is the same path. Reading falls back to it by itself.
bool legacy_path(char *buffer, size_t size, const char *path);
// False only when nothing is there: a file that cannot be opened still exists.
bool path_exists(const char *path);

FILE *open_file(const char *user_path, const char *mode);
int close_file(FILE *stream);
int make_temp_name(char *buffer, size_t size);
FILE *open_temp_file(char *buffer, size_t size);
// Removes the temporary files not yet removed with remove_file; also run at exit.
void remove_temp_files();
int read_text_line(FILE *stream, char *buffer, size_t size);
// Text for people to read with other programs: Shift_JIS written to the stream reaches the file as
// UTF-8 (mode "w" or "a").
FILE *open_text_utf8(const char *user_path, const char *mode);
// Text the game reads back, which an editor may have saved in either encoding: each line that is
// UTF-8 is read as Shift_JIS, every other line as it is.
FILE *open_text_either(const char *user_path);
int remove_file(const char *user_path);
int rename_file(const char *old_path, const char *new_path);

int create_file_new(const char *user_path, int permission_mode);
int open_file_raw(const char *user_path, int access);
int lock_file_raw(int descriptor, int kind);
int seek_file_raw(int descriptor, long position);
int read_file_raw(int descriptor, void *block, size_t length);
int write_file_raw(int descriptor, const void *block, size_t length);
int close_file_raw(int descriptor);
// Waits until the file's data is on the disk: 0, or 1 when the disk reports a failure.
int sync_file_raw(int descriptor);
// The same for the directory holding the path, so that a rename or a new name in it lasts.
int sync_directory_of(const char *user_path);
// Gives the file a second name, a hard link or, where the file system has none, a copy that is
// synced: 0, -1 when there is no such file, 1 when neither could be made.
int link_or_copy_file(const char *user_path, const char *second_path);
int text_is_newer(int cache_descriptor, const char *text_file_name);
