// The small file layer: paths, stream files with line reading, and binary descriptors.
#include "foundation/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/dirs.h"
#include "foundation/encoding.h"
#include "foundation/format.h"
#include "foundation/jp_text.h"
#include "foundation/strings.h"

namespace {

// Wraps the C stream and POSIX descriptor calls behind functions that take game paths and answer
// with small status numbers. Opening for reading first tries the path as given, then its Shift_JIS
// name through try_legacy. The descriptor calls from lock_file_raw to sync_file_raw answer -1 for
// a negative descriptor, 1 when the system call fails and 0 on success. Files from open_temp_file
// are listed in temp_paths until remove_file or remove_temp_files takes them off.
constexpr size_t PATH_BUFFER = 1024;
constexpr size_t LINE_MAX_BYTES = 1024;
constexpr int TAB_WIDTH = 8;

// Builds the template that mkstemp fills in; false when it does not fit.
bool temp_template(char *buffer, size_t size) {
    const char *dir = std::getenv("TMPDIR");
    if (!dir || !*dir) dir = "/tmp";
    char name[PATH_BUFFER];
    join_path(name, sizeof(name), dir, "velmire-XXXXXX");
    // A path cut to fit would have lost its XXXXXX ending, which mkstemp requires.
    if (!text_ends_with(name, "XXXXXX")) return false;
    return copy_bounded(buffer, name, size) < size;
}

int status_of(int result) { return result == 0 ? 0 : 1; }

// Names handed out by open_temp_file and not yet removed; whatever is left goes at exit.
constexpr int TEMP_FILES_MAX = 8;
char temp_paths[TEMP_FILES_MAX][PATH_BUFFER];

void remember_temp(const char *path) {
    static bool hooked = false;
    // The exit hook is registered once; if atexit fails, the next temporary file tries again.
    if (!hooked) hooked = std::atexit(remove_temp_files) == 0;
    for (char *slot : temp_paths) {
        if (slot[0]) continue;
        copy_bounded(slot, path, PATH_BUFFER);
        return;
    }
}

void forget_temp(const char *path) {
    for (char *slot : temp_paths)
        if (text_equal(slot, path)) slot[0] = '\0';
}

// Whether an open that failed may find the file under the Shift_JIS name of older versions.
bool try_legacy(const char *path, char *legacy, size_t size) {
    // Reads errno, so it has to follow the failed open directly, with no call between that could
    // change it.
    return errno == ENOENT && legacy_path(legacy, size, path);
}

}  // namespace

int expand_path(char *buffer, size_t size, const char *user_path) {
    copy_bounded(buffer, user_path ? user_path : "", size);
    return 0;
}

void join_path(char *buffer, size_t size, const char *directory, const char *file) {
    if (!file) file = "";
    std::string on_disk = sjis_to_utf8(file, std::strlen(file));
    file = on_disk.c_str();
    // A file part starting with ~ or / is a path of its own and the directory is dropped;
    // user_file_path refuses such names beforehand.
    if (!directory || !*directory || file[0] == '~' || text_begins_with(file, PATH_SEPARATOR)) {
        copy_bounded(buffer, file, size);
        return;
    }
    if (size == 0) return;
    format_into(buffer, size, "%s%s%s", directory, PATH_SEPARATOR, file);
}

bool is_plain_file_name(const char *name) {
    if (!name || !name[0] || name[0] == '.' || name[0] == '~') return false;
    return !std::strchr(name, '/');  // never a trail byte, so a plain search is safe
}

bool user_file_path(char *buffer, size_t size, const char *name) {
    if (!is_plain_file_name(name)) return false;
    join_path(buffer, size, dir_user, name);
    return true;
}

bool legacy_path(char *buffer, size_t size, const char *path) {
    if (!buffer || !path || size == 0) return false;
    const char *slash = std::strrchr(path, '/');
    const char *name = slash ? slash + 1 : path;
    size_t length = std::strlen(name);
    if (!is_utf8(name, length)) return false;
    std::string old = utf8_to_sjis(name);
    // An ASCII name converts to itself; false then spares the caller a second try at the same
    // path.
    if (old == name) return false;
    std::string whole = std::string(path, name) + old;
    return copy_bounded(buffer, whole.c_str(), size) < size;
}

bool path_exists(const char *path) {
    if (!path) return false;
    struct stat st;
    // lstat does not follow links, so a dangling link exists too. Other errors, such as a
    // directory that may not be searched, also count as existing.
    return lstat(path, &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

FILE *open_file(const char *user_path, const char *mode) {
    if (!user_path || !mode) return nullptr;
    char path[PATH_BUFFER], legacy[PATH_BUFFER];
    expand_path(path, sizeof(path), user_path);
    FILE *stream = std::fopen(path, mode);
    // Only modes beginning with r fall back, so writing and appending do not touch a file under
    // the old name.
    if (!stream && mode[0] == 'r' && try_legacy(path, legacy, sizeof(legacy))) stream = std::fopen(legacy, mode);
    return stream;
}

int close_file(FILE *stream) {
    if (!stream) return -1;
    // fclose flushes what is still buffered, so a full disk may first show here, as 1.
    return status_of(std::fclose(stream));
}

// The name is unpredictable and free when returned; create it with create_file_new.
int make_temp_name(char *buffer, size_t size) {
    if (!buffer || !temp_template(buffer, size)) return -1;
    int fd = mkstemp(buffer);
    if (fd < 0) return -1;
    close(fd);
    unlink(buffer);
    return 0;
}

FILE *open_temp_file(char *buffer, size_t size) {
    if (!buffer || !temp_template(buffer, size)) return nullptr;
    int fd = mkstemp(buffer);
    if (fd < 0) return nullptr;
    FILE *stream = fdopen(fd, "w");
    if (!stream) {
        close(fd);
        unlink(buffer);
    } else {
        remember_temp(buffer);
    }
    return stream;
}

// Only unlink: safe in a signal handler.
void remove_temp_files() {
    for (char *slot : temp_paths) {
        if (slot[0]) unlink(slot);
        slot[0] = '\0';
    }
}

// Reads one line and answers 0, with the newline removed, or answers 1 with an empty buffer at the
// end of the file or when the line does not fit. Tabs become blanks and two-byte characters are
// kept whole. Control bytes are skipped, so a line ending in CR LF reads like one ending in LF.
int read_text_line(FILE *stream, char *buffer, size_t size) {
    if (size == 0) return 1;
    if (!stream) {
        buffer[0] = '\0';
        return 1;
    }
    // The newline too must be met below the limit: with a 1024-byte buffer the limit is 1023, and
    // the longest line returned has 1022 bytes.
    size_t limit = (size < LINE_MAX_BYTES ? size : LINE_MAX_BYTES) - 1;
    size_t n = 0, dropped = 0;  // dropped bytes count too: a file that never ends a line must end the read
    bool taken = false;
    while (n + dropped < limit) {
        int c = std::getc(stream);
        if (c == EOF) {
            // A last line without a newline still counts; only an end with nothing read before it
            // gives 1.
            if (!taken) break;
            buffer[n] = '\0';
            return 0;
        }
        taken = true;
        if (c == '\n') {
            buffer[n] = '\0';
            return 0;
        }
        if (c == '\t') {
            // Goes to the next multiple of 8: from n = 3, five blanks lead to 8; from n = 8, eight
            // lead to 16.
            size_t next = (n / TAB_WIDTH + 1) * TAB_WIDTH;
            if (next >= limit) break;
            while (n < next) buffer[n++] = ' ';
        } else if (is_lead_byte(static_cast<unsigned char>(c))) {
            if (n + 1 >= limit) {
                std::ungetc(c, stream);  // the whole character stays for the next read
                break;
            }
            // Read here and not by the loop, which could take a trail byte for a lead byte or drop
            // it as a control byte.
            int trail = std::getc(stream);
            if (trail == EOF) break;
            buffer[n++] = static_cast<char>(c);
            buffer[n++] = static_cast<char>(trail);
        } else if ((c >= 0xA0 && c <= 0xDF) || (c >= 0x20 && c < 0x7F)) {
            buffer[n++] = static_cast<char>(c);
        } else {
            ++dropped;  // control bytes vanish
        }
    }
    buffer[0] = '\0';
    return 1;
}

int remove_file(const char *user_path) {
    if (!user_path) return -1;
    char path[PATH_BUFFER];
    expand_path(path, sizeof(path), user_path);
    // Taken off the list so that the exit hook does not delete a later file that gets the same
    // name.
    forget_temp(path);
    return status_of(std::remove(path));
}

int rename_file(const char *old_path, const char *new_path) {
    if (!old_path || !new_path) return -1;
    char from[PATH_BUFFER], to[PATH_BUFFER];
    expand_path(from, sizeof(from), old_path);
    expand_path(to, sizeof(to), new_path);
    return status_of(std::rename(from, to));
}

int create_file_new(const char *user_path, int permission_mode) {
    if (!user_path) return -1;
    char path[PATH_BUFFER];
    expand_path(path, sizeof(path), user_path);
    // O_EXCL makes this fail when the name is taken, even by a dangling link, so an existing file
    // is never opened or emptied.
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permission_mode);
}

int open_file_raw(const char *user_path, int access) {
    constexpr int FLAGS[] = {O_RDONLY, O_WRONLY, O_RDWR};
    // The access value is the index into FLAGS, so these constants and the order of the array
    // belong together.
    static_assert(FILE_READ == 0 && FILE_WRITE == 1 && FILE_READ_WRITE == 2);
    if (!user_path || access < FILE_READ || access > FILE_READ_WRITE) return -1;
    char path[PATH_BUFFER], legacy[PATH_BUFFER];
    expand_path(path, sizeof(path), user_path);
    int fd = open(path, FLAGS[access] | O_CLOEXEC);
    if (fd < 0 && try_legacy(path, legacy, sizeof(legacy))) fd = open(legacy, FLAGS[access] | O_CLOEXEC);
    return fd;
}

int lock_file_raw(int descriptor, int kind) {
    constexpr int OPERATIONS[] = {LOCK_UN, LOCK_SH, LOCK_EX};
    static_assert(FILE_UNLOCK == 0 && FILE_LOCK_SHARED == 1 && FILE_LOCK_EXCLUSIVE == 2);
    if (descriptor < 0 || kind < FILE_UNLOCK || kind > FILE_LOCK_EXCLUSIVE) return -1;
    int result;
    do {
        // Without LOCK_NB the call waits for the lock. A signal during the wait gives EINTR, which
        // is no refusal, so the call is repeated.
        result = flock(descriptor, OPERATIONS[kind]);
    } while (result != 0 && errno == EINTR);
    return status_of(result);
}

int seek_file_raw(int descriptor, long position) {
    if (descriptor < 0) return -1;
    if (position < 0) return 1;  // lseek's failure value would look like success
    return lseek(descriptor, position, SEEK_SET) == position ? 0 : 1;
}

int read_file_raw(int descriptor, void *block, size_t length) {
    if (descriptor < 0 || (!block && length)) return -1;
    char *p = static_cast<char *>(block);
    while (length > 0) {
        size_t part = length >= RAW_CHUNK ? RAW_CHUNK : length;
        ssize_t moved = read(descriptor, p, part);
        if (moved < 0 && errno == EINTR) continue;
        // Anything short of the full part is a failure, the end of the file included, so 0 means
        // the block is wholly filled; after 1 it may be partly filled.
        if (moved != static_cast<ssize_t>(part)) return 1;
        p += part;
        length -= part;
    }
    return 0;
}

int write_file_raw(int descriptor, const void *block, size_t length) {
    if (descriptor < 0 || (!block && length)) return -1;
    const char *p = static_cast<const char *>(block);
    while (length > 0) {
        size_t part = length >= RAW_CHUNK ? RAW_CHUNK : length;
        ssize_t moved = write(descriptor, p, part);
        if (moved < 0 && errno == EINTR) continue;
        // A short write counts as a failure too, and the bytes already written stay in the file.
        if (moved != static_cast<ssize_t>(part)) return 1;
        p += part;
        length -= part;
    }
    return 0;
}

int close_file_raw(int descriptor) {
    if (descriptor < 0) return -1;
    return status_of(close(descriptor));
}

// Syncing is a promise kept where the file system can keep it; some (pipes, a few network and
// virtual file systems) cannot, and say so with these.
static int sync_status(int result) {
    // errno means something only straight after the failed fsync, so the callers pass its result
    // in directly.
    return result == 0 || errno == EINVAL || errno == ENOTSUP || errno == EROFS ? 0 : 1;
}

int sync_file_raw(int descriptor) {
    if (descriptor < 0) return -1;
    return sync_status(fsync(descriptor));
}

int sync_directory_of(const char *user_path) {
    if (!user_path) return -1;
    char path[PATH_BUFFER];
    expand_path(path, sizeof(path), user_path);
    char *slash = std::strrchr(path, '/');
    // Keeps the slash for a file in the root: /a gives /, while user/a gives user and a plain a
    // gives the current directory.
    if (slash == path) slash[1] = '\0';
    else if (slash) *slash = '\0';
    else copy_bounded(path, ".", sizeof(path));
    int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 1;
    int status = sync_status(fsync(fd));
    close(fd);
    return status;
}

// The copy is written beside the file and then synced; it never replaces a file of that name.
static int copy_file(const char *from, const char *to) {
    int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno == ENOENT ? -1 : 1;
    struct stat st;
    // The copy gets the source's read, write and execute bits, less the umask.
    int out = fstat(in, &st) == 0 ? open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777) : -1;
    bool ok = out >= 0;
    char block[RAW_CHUNK];
    while (ok) {
        ssize_t got = read(in, block, sizeof(block));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        ok = write_file_raw(out, block, static_cast<size_t>(got)) == 0;
    }
    ok = ok && sync_file_raw(out) == 0;
    // close stands before ok in the test, so the descriptor is closed even after an earlier
    // failure, and an error from close still counts.
    if (out >= 0) ok = close(out) == 0 && ok;
    close(in);
    // out >= 0 means this call created the file. If the name was already taken, the open failed
    // and the file there stays.
    if (!ok && out >= 0) unlink(to);
    return ok ? 0 : 1;
}

int link_or_copy_file(const char *user_path, const char *second_path) {
    if (!user_path || !second_path) return -1;
    char from[PATH_BUFFER], to[PATH_BUFFER];
    expand_path(from, sizeof(from), user_path);
    expand_path(to, sizeof(to), second_path);
    if (link(from, to) == 0) return 0;
    if (errno == ENOENT) return -1;
    if (errno == EEXIST) return 1;
    // Reached on other errors, such as a file system without hard links. link does not replace an
    // existing name, and copy_file keeps to that with O_EXCL.
    return copy_file(from, to);
}

// Answers -1 when the text file in dir_edit was modified after the cache, otherwise 0: also for
// equal times, a missing text file or a bad descriptor. init_directories must have filled
// dir_edit.
int text_is_newer(int cache_descriptor, const char *text_file_name) {
    if (cache_descriptor < 0 || !text_file_name) return 0;
    char path[PATH_BUFFER];
    join_path(path, sizeof(path), dir_edit, text_file_name);
    struct stat text, cache;
    if (stat(path, &text) != 0 || fstat(cache_descriptor, &cache) != 0) return 0;
    const timespec &t = text.st_mtim, &c = cache.st_mtim;
    bool newer = t.tv_sec > c.tv_sec || (t.tv_sec == c.tv_sec && t.tv_nsec > c.tv_nsec);
    return newer ? -1 : 0;
}
