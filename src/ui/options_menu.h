// The options screens: the menu of pages, one page of boolean options, the window-flag matrix.
#pragma once

#include <array>
#include <cstdint>

constexpr int OPTION_PAGE_COUNT = 8, OPTION_PAGE_SLOTS = 20;
constexpr uint8_t OPTION_SLOT_EMPTY = 255;
constexpr int OPTION_PAGE_CHEAT = 6;

// Each page's options in the order they are listed; the rest of a page is empty slots.
extern const std::array<std::array<uint8_t, OPTION_PAGE_SLOTS>, OPTION_PAGE_COUNT> option_page;

void do_options_menu();
void do_option_page(int page, const char *title);
void do_window_flags_menu();
