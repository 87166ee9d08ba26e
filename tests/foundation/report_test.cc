// Notes go to the hook or to standard error; quits and fatal errors end with the right status.
#include "foundation/report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Checks notes, quits and fatal errors by what reaches standard error and by the exit status.
// Notes are captured from standard error or gathered in noted by record_note. Quits and fatal
// errors end the process, so they run in the child that EXPECT_EXIT starts, where hook_to_stderr
// prints its text for the parent to match. Hooks and program name are globals, so the fixture
// resets them after each test.
std::string noted;
void record_note(const char *text) { noted += std::string(text) + "|"; }
void hook_to_stderr(const char *text) { std::fprintf(stderr, "[hook %s]", text); }

class Report : public testing::Test {
  protected:
    void TearDown() override {
        show_note_hook = quit_hook = fatal_error_hook = nullptr;
        program_name = "?";
        noted.clear();
    }
};
using ReportDeathTest = Report;

}  // namespace

TEST_F(Report, NoteGoesToHookOrStandardError) {
    testing::internal::CaptureStderr();
    show_note("巻物");
    program_name = "velmire";
    show_note("scroll");
    program_name = nullptr;
    show_note("x");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "?: 巻物\nvelmire: scroll\n?: x\n");

    show_note_hook = record_note;
    show_note("one");
    show_note_fmt("%d-%s", 7, "two");
    EXPECT_EQ(noted, "one|7-two|");
}

TEST_F(ReportDeathTest, QuitStatusFollowsTheText) {
    struct {
        const char *text;
        // The parent sees only the low eight bits of the exit value, so "-1" comes back as 255.
        int status;
        const char *output;
    } const cases[] = {
        {"", 0, "^$"}, {nullptr, 0, "^$"}, {"+3", 3, "^$"}, {"-1", 255, "^$"}, {"さらば", 1, "^\\?: さらば\n$"},
    };
    for (auto &c : cases) {
        EXPECT_EXIT(quit_program(c.text), testing::ExitedWithCode(c.status), c.output) << (c.text ? c.text : "null");
    }
    EXPECT_EXIT(quit_program_fmt("gone %d", 5), testing::ExitedWithCode(1), "\\?: gone 5");
}

TEST_F(ReportDeathTest, HooksRunFirst) {
    quit_hook = hook_to_stderr;
    EXPECT_EXIT(quit_program("bye"), testing::ExitedWithCode(1), "^\\[hook bye\\]\\?: bye\n$");

    fatal_error_hook = hook_to_stderr;
    quit_hook = nullptr;
    EXPECT_EXIT(fatal_error("broken"), testing::ExitedWithCode(1),
                "^\\[hook broken\\]\\?: broken\n\\?: core\\(\\) failed\n$");
    // An empty text loses its own line, but the hook still runs and the status stays 1.
    EXPECT_EXIT(fatal_error(""), testing::ExitedWithCode(1), "^\\[hook \\]\\?: core\\(\\) failed\n$");
}
