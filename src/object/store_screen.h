// The store screen: its heading, the gold line and the page of stock.
#pragma once

void show_store_screen();
void show_store_gold();
void show_stock_page();
void show_stock_entry(int index);
