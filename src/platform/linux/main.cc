// Program entry: reads the command line, builds the lib paths, opens the chosen front end
// and starts the game, playing a named save file at once.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/savefile.h"
#include "foundation/dirs.h"
#include "foundation/encoding.h"
#include "foundation/files.h"
#include "foundation/report.h"
#include "foundation/strings.h"
#include "platform/linux/frontend.h"
#include "platform/linux/key_text.h"
#include "platform/linux/program_directory.h"
#include "platform/linux/record.h"
#include "term/inkey.h"
#include "term/message.h"
#include "term/prompt.h"
#include "term/term.h"

namespace {

// Turns the command line into a running game. The options are checked first, then a recording or
// key file is read, the directories are set, the front end is opened and the engine initialised;
// after that a named save is played at once, or the start menu waits for a choice. The steps share
// global state: the seed, the save directory and the path of the save file must be set before the
// game runs. A replay changes the save directory, so a save name has to be resolved before that.
constexpr char USAGE[] =
    "usage: velmire [--frontend=tty|window|headless] [--lib=DIR] [SAVEFILE]\n"
    "       velmire --frontend=headless --keys=FILE --screen=FILE [--size=WxH] [--seed=N] [--lib=DIR] [SAVEFILE]\n"
    "       velmire --frontend=window --screen=FILE [--seed=N] ...  (for tests: the main window's text at each key wait)\n"
    "       velmire ... --record=FILE  (keeps the game as its start and keys, for a bug report)\n"
    "       velmire --frontend=headless --replay=FILE [--screen=FILE] [--lib=DIR] [SAVEFILE]  (plays a recording back and checks it)\n";

// An empty string means that the option was not given. The seed has no field here, as it goes
// straight to forced_seed. The size is used only with a key file; a replay takes the size in its
// recording.
struct command_line {
    std::string frontend = "tty";
    std::string lib;
    std::string keys_file;
    std::string screen_file;
    std::string save_file;
    std::string record_file;
    std::string replay_file;
    int width = 80, height = 24;
};

// Exit status 2 marks a bad command line or an unusable input file; failures while setting up
// return 1.
[[noreturn]] void usage_error(const std::string &why) {
    std::fprintf(stderr, "velmire: %s\n%s", why.c_str(), USAGE);
    std::exit(2);
}

// Matches only the whole name followed by an equals sign: for "--lib=/a" the length is 5, arg[5]
// is '=' and the value is "/a". A bare "--lib" fails here and ends up as an unknown option. The
// read of arg[n] stays in bounds, because an equal prefix means that at least the terminator is
// there.
bool take_value(const char *arg, const char *name, std::string &value) {
    size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
    value = arg + n + 1;
    return true;
}

command_line parse_command_line(int argc, char **argv) {
    command_line cl;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        std::string value;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(USAGE, stdout);
            std::exit(0);
        } else if (take_value(arg, "--frontend", value)) {
            cl.frontend = value;
        } else if (take_value(arg, "--lib", value)) {
            cl.lib = value;
        } else if (take_value(arg, "--keys", value)) {
            cl.keys_file = value;
        } else if (take_value(arg, "--record", value)) {
            cl.record_file = value;
        } else if (take_value(arg, "--replay", value)) {
            cl.replay_file = value;
        } else if (take_value(arg, "--screen", value)) {
            cl.screen_file = value;
        } else if (take_value(arg, "--size", value)) {
            int w = 0, h = 0;
            char x = 0, extra = 0;
            // Exactly three conversions must succeed: "80x24" gives 3, "80x" gives 2, and "80x24a"
            // gives 4 because the extra character is read too.
            if (std::sscanf(value.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 1 ||
                h < 1 || w > 255 || h > 255)
                usage_error("--size takes WIDTHxHEIGHT, each 1 to 255");
            cl.width = w;
            cl.height = h;
        } else if (take_value(arg, "--seed", value)) {
            char *end = nullptr;
            unsigned long long seed = std::strtoull(value.c_str(), &end, 10);
            // An empty value needs its own test, since the end pointer then stands on the
            // terminator as it does after a good number. A number too big for the type comes back
            // as the largest value and fails the range test.
            if (value.empty() || *end || seed > 0xFFFFFFFFull) usage_error("--seed takes a number from 0 to 4294967295");
            forced_seed = static_cast<int64_t>(seed);
        } else if (arg[0] == '-' && arg[1]) {
            usage_error(std::string("unknown option ") + arg);
        } else if (cl.save_file.empty()) {
            // A lone "-" also gets here as a file name, since the option test wants a second
            // character.
            cl.save_file = arg;
        } else {
            usage_error("only one save file can be played");
        }
    }
    // These checks wait until all arguments are read, so the order of the options does not matter.
    if (cl.frontend != "tty" && cl.frontend != "headless" && cl.frontend != "window")
        usage_error("unknown front end " + cl.frontend);
    if (!cl.replay_file.empty()) {
        if (cl.frontend != "headless") usage_error("--replay needs --frontend=headless");
        // A seed of 0 or more means that --seed was given, as the parser stores no negative one.
        if (!cl.keys_file.empty() || !cl.record_file.empty() || forced_seed >= 0)
            usage_error("--replay takes its keys and seed from the recording");
    } else if (cl.frontend == "headless" && (cl.keys_file.empty() || cl.screen_file.empty())) {
        usage_error("the headless front end needs --keys=FILE and --screen=FILE");
    }
    return cl;
}

// The lib tree beside the program file.
std::string default_lib() { return program_directory() + "/lib"; }

// Notes go to standard error in the platform's own encoding.
void note_to_stderr(const char *text) {
    std::fprintf(stderr, "%s: %s\n", program_name, sjis_to_utf8(text, std::strlen(text)).c_str());
}

// Follows symbolic links and accepts regular files only, so a directory of the same name does not
// count.
bool file_exists(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The name a file on disk has in the game: UTF-8 names are converted, the Shift_JIS names of older
// versions kept; empty for a name the game cannot write back.
std::string game_file_name(const char *on_disk) {
    size_t n = std::strlen(on_disk);
    if (!is_utf8(on_disk, n)) return on_disk;
    std::string name = utf8_to_sjis(on_disk);
    // The conversion must survive the way back to the same bytes. A name with a character that
    // Shift_JIS lacks does not, and the empty result makes the list leave it out.
    return sjis_to_utf8(name.data(), name.size()) == on_disk ? name : std::string();
}

// The characters saved in the save directory by their names in the game, sorted. The copies a
// save keeps beside its file stand for their character, which is listed once.
std::vector<std::string> list_save_files() {
    std::vector<std::string> names;
    // A directory that cannot be opened gives an empty list, the same as one without saves.
    if (DIR *d = opendir(dir_save)) {
        while (dirent *e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            std::string path = std::string(dir_save) + "/" + e->d_name;
            std::string name = game_file_name(e->d_name);
            for (const char *suffix : {".new", ".old"}) {
                // "Hero.old" becomes "Hero". The length test keeps a name that is nothing but the
                // suffix from shrinking to an empty one.
                if (name.size() > 4 && name.compare(name.size() - 4, 4, suffix) == 0) name.resize(name.size() - 4);
            }
            // The test uses the name as it is on disk, because the converted one may have other
            // bytes and no suffix.
            if (file_exists(path) && !name.empty()) names.push_back(name);
        }
        closedir(d);
    }
    // Sorting must come first, since unique drops only neighbours that are equal: "Hero" and
    // "Hero.old" have both become "Hero" by now.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// A text of the command line in the game's own encoding; Shift_JIS typed by hand stays as it is.
std::string game_text(const std::string &arg) { return is_utf8(arg.data(), arg.size()) ? utf8_to_sjis(arg) : arg; }

// The save file named on the command line: a path as it stands, or a character's name (UTF-8 or,
// as older versions wrote them, Shift_JIS) in the save directory.
std::string named_save_path(const std::string &arg) {
    // An existing file relative to the current directory wins over a character of the same name.
    // Anything with a slash is taken as a path even if it does not exist, and main reports it.
    if (file_exists(arg) || arg.find('/') != std::string::npos) return arg;
    char path[DIR_PATH_MAX];
    join_path(path, sizeof(path), dir_save, game_text(arg).c_str());
    return path;
}

// Lets the player pick one of the saved characters; false when he changes his mind.
bool choose_save_file() {
    std::vector<std::string> names = list_save_files();
    Term_clear();
    if (names.empty()) {
        put_str("セーブファイルがありません。", 2, 2);
        put_str("[ 何かキーを押して下さい ]", 4, 2);
        inkey();
        return false;
    }
    // Twenty names fill rows 3 to 22 and take the letters a to t; later ones in the sorted list
    // cannot be picked here.
    if (names.size() > 20) names.resize(20);
    put_str("どのセーブファイルを開きますか？ (ESCで戻る)", 1, 2);
    for (size_t i = 0; i < names.size(); ++i) {
        char line[300];
        format_into(line, sizeof(line), "%c) %s", static_cast<int>('a' + i), names[i].c_str());
        put_str(line, 3 + static_cast<int>(i), 4);
    }
    for (;;) {
        char key = inkey();
        if (key == '\033') return false;
        // With three names only a, b and c are accepted; other keys except Escape are ignored and
        // the loop waits again.
        if (key >= 'a' && key < static_cast<char>('a' + names.size())) {
            join_path(savefile_path, sizeof(savefile_path), dir_save, names[key - 'a'].c_str());
            return true;
        }
    }
}

// Without a save file on the command line the player starts a new character or opens a saved one,
// with these keys or, in the window, from the menu.
[[noreturn]] void start_menu(const char *prompt) {
    for (;;) {
        prt(prompt, 23, 8);
        Term_refresh();
        char key = inkey();
        if (key == 'n' || key == 'N') {
            // Set before the game runs, here as on the other two ways into run_game. The argument
            // true starts a new character, false loads the file in savefile_path.
            game_in_progress = true;
            run_game(true);
            quit_program("");
        }
        if (key == 'o' || key == 'O') {
            if (choose_save_file()) {
                game_in_progress = true;
                run_game(false);
                quit_program("");
            }
            // Wipes the list after a cancelled choice; the loop then draws the prompt again.
            Term_clear();
        }
        if (key == 'q' || key == 'Q' || key == '\033') quit_program("");
    }
}

// A replay writes the files of the game it plays (saves, scores) into a directory of its own, so
// that the player's own are never touched; a save file it starts from is copied there first.
std::string use_replay_directory(const std::string &save_path, const recording &replay) {
    const char *tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmire-replay-XXXXXX";
    // mkdtemp replaces the six X in place, so dir holds the real name afterwards.
    if (!mkdtemp(dir.data())) {
        std::fprintf(stderr, "velmire: cannot make a directory for the replay in %s\n", tmp && *tmp ? tmp : "/tmp");
        std::exit(1);
    }
    // From here on saves and scores go to the new directory, so save_path must already have been
    // resolved against the old one.
    copy_bounded(dir_save, dir.c_str(), sizeof(dir_save));
    copy_bounded(dir_apex, dir.c_str(), sizeof(dir_apex));
    if (replay.has_scores && !(std::ofstream(dir + "/scores.raw", std::ios::binary) << replay.scores)) {
        std::fprintf(stderr, "velmire: cannot write the score file into %s\n", dir.c_str());
        std::exit(1);
    }
    std::printf("the replay writes its files in %s\n", dir.c_str());
    std::fflush(stdout);
    // A replay that starts without a save file has nothing to copy, and the empty path later leads
    // main to the start menu.
    if (save_path.empty()) return save_path;
    // Keeps the part after the last slash. Without a slash rfind gives npos, and adding 1 wraps to
    // 0, so the whole name is used.
    std::string copy = dir + "/" + save_path.substr(save_path.rfind('/') + 1);
    std::ifstream in(save_path, std::ios::binary);
    std::ofstream out(copy, std::ios::binary);
    out << in.rdbuf();
    // Flushing brings out write errors such as a full disk before the copy is used. A source that
    // is empty or cannot be read also fails here, as inserting no characters sets the stream's
    // fail bit.
    if (!out.flush()) {
        std::fprintf(stderr, "velmire: cannot copy the save file into %s\n", dir.c_str());
        std::exit(1);
    }
    return copy;
}

}  // namespace

int main(int argc, char **argv) {
    program_name = "velmire";
    // Installed before anything else can raise a note, while no front end is open to show one.
    show_note_hook = note_to_stderr;
    command_line cl = parse_command_line(argc, argv);

    headless_settings headless;
    recording replay;
    if (!cl.replay_file.empty()) {
        std::ifstream in(cl.replay_file, std::ios::binary);
        if (!in) usage_error("cannot read the recording " + cl.replay_file);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!recording_read(text.str(), replay, error)) usage_error(cl.replay_file + ": " + error);
        // The recording holds only the name of its save file, so the player has to supply the file
        // itself.
        if (!replay.save_file.empty() && cl.save_file.empty())
            usage_error("the recording starts from the save file " + replay.save_file + ": name that file too");
        headless.screen_path = cl.screen_file;
        headless.width = replay.width;
        headless.height = replay.height;
        // The recorded seed replaces the unset one before the engine is initialised.
        forced_seed = replay.seed;
    } else if (cl.frontend == "headless") {
        std::ifstream in(cl.keys_file, std::ios::binary);
        if (!in) usage_error("cannot read the key file " + cl.keys_file);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!decode_key_text(text.str(), headless.keys, error)) usage_error(cl.keys_file + ": " + error);
        headless.screen_path = cl.screen_file;
        headless.width = cl.width;
        headless.height = cl.height;
    }

    std::string lib = cl.lib.empty() ? default_lib() : cl.lib;
    // Must come before the save name is resolved, which reads dir_save.
    init_directories(lib.c_str());
    check_directories();

    std::string save_path;
    if (!cl.save_file.empty()) {
        save_path = named_save_path(cl.save_file);
        if (!save_file_exists(save_path.c_str()))
            quit_program_fmt("必要なファイル[%s]が見あたりません。", game_text(cl.save_file).c_str());
    }
    // Comes after the existence test, so that the copy is made from a file known to be there, and
    // save_path then names the copy.
    if (!cl.replay_file.empty()) save_path = use_replay_directory(save_path, replay);

    // Opened ahead of the front end, so a failure can be printed while the terminal is still in
    // its normal state.
    if (!cl.record_file.empty()) {
        std::string error;
        if (!record_open(cl.record_file, error)) {
            std::fprintf(stderr, "velmire: %s\n", error.c_str());
            return 1;
        }
    }

    if (cl.frontend == "headless") {
        headless_open(headless);
        if (!cl.replay_file.empty()) replay_begin(replay);
    } else if (cl.frontend == "window") {
        std::string error;
        if (!window_open(cl.screen_file, error)) {
            std::fprintf(stderr, "velmire: %s\n", error.c_str());
            return 1;
        }
    } else {
        std::string error;
        if (!tty_open(error)) {
            std::fprintf(stderr, "velmire: %s\n", error.c_str());
            return 1;
        }
    }

    // Begins once the front end is open but before the engine is initialised; it gets the save
    // name as typed, not the resolved path.
    if (!cl.record_file.empty()) record_begin(cl.frontend, cl.save_file);

    initialise_game();
    // The options are recorded or replayed between initialising the engine and marking it ready,
    // before any game starts.
    if (!cl.record_file.empty()) record_options();
    if (!cl.replay_file.empty()) replay_options();
    engine_ready = true;

    if (!save_path.empty()) {
        copy_bounded(savefile_path, save_path.c_str(), sizeof(savefile_path));
        game_in_progress = true;
        Term_refresh();
        run_game(false);
        quit_program("");
    }
    // Does not return, so main needs no result after it.
    start_menu(cl.frontend == "window" ? "[ファイル] メニューの [新規] または [開く] を選択してください。"
                                       : "[n] 新規  [o] 開く  [q] 終了 のいずれかを選択してください。");
}
