// The script menu of debug mode: running a command or a file, running init.lua again in the same
// state, and tracing lines into the windows that ask for them.
#include "script/script_fixture.h"

#include <fstream>

#include "script/debug_menu.h"
#include "script/script.h"

namespace {

using debug_menu_test = script_test;

TEST_F(debug_menu_test, ACommandAndAFileRunInTheState) {
    start_with("runs = (runs or 0) + 1\n");
    std::ofstream(folder + "/test.lua") << "from_file = 7\n";
    key_terminal::later = "2made = runs * 10\r";
    do_cmd_debug_scripts();
    EXPECT_EQ(number("made"), 10);
    key_terminal::later = "1\r";  // the file offered is test.lua
    do_cmd_debug_scripts();
    EXPECT_EQ(number("from_file"), 7);
}

TEST_F(debug_menu_test, ReinitialisingRunsInitAgainAndKeepsTheGlobals) {
    start_with("runs = (runs or 0) + 1\n");
    ASSERT_EQ(run("kept = 'yes'"), "");
    key_terminal::later = "5";
    do_cmd_debug_scripts();
    EXPECT_EQ(number("runs"), 2);
    EXPECT_EQ(text("kept"), "yes");
    key_terminal::later = "x";  // any other key does nothing
    do_cmd_debug_scripts();
    EXPECT_EQ(number("runs"), 2);
}

TEST_F(debug_menu_test, TracingRunsTheVariablesScriptInTheWindowsThatAskForIt) {
    start_with("traced = 0\n");
    std::ofstream(folder + "/trace.lua") << "traced = traced + 1\n";
    term sub{};
    term_open(&sub, 80, 24, 64);
    term_list[1] = &sub;
    op_ptr->window_flag[1] = PW_SCRIPT_VARS;
    key_terminal::later = "3";
    do_cmd_debug_scripts();
    ASSERT_EQ(run("local a = 1\nlocal b = 2\n"), "");
    key_terminal::later = "4";
    do_cmd_debug_scripts();
    double counted = number("traced");
    EXPECT_GE(counted, 2);
    ASSERT_EQ(run("local c = 3\n"), "");
    EXPECT_EQ(number("traced"), counted);  // stopped
    EXPECT_EQ(current_term, &screen.t);
    term_list[1] = nullptr;
    term_close(&sub);
    op_ptr->window_flag[1] = 0;
}

}  // namespace
